#pragma once

#include "records/Transaction.h"
#include "schedule/Schedule.h"

#include <QString>

#include <cstdint>

namespace brindlet {

// What a schedule's rows are called: its category (and subcategory) as the history names
// entries, or "Transfer".
QString scheduleName(const schedule::Schedule& scheduled);
// What one occurrence does to its account's balance, in cents: an earning up, the rest down.
int64_t scheduleCents(const schedule::Schedule& scheduled);
// A rule as the user reads it: "monthly", "every 2 weeks", "monthly, last day".
QString ruleWords(const schedule::Rule& rule);
// A local day in the medium date style.
QString dayWords(schedule::Day day);

// A monthly schedule of an entry, from its date, at its time of day, in `accountID`: what
// "Repeat…" starts from.
schedule::Schedule scheduleOfEntry(const Transaction& entry, int64_t accountID);

} // namespace brindlet
