#pragma once

#include "Schedule.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::schedule {

// What the schedules will do to a balance and to a budget, in exact cents, from the schedules as
// loaded (ScheduleStore.h) and nothing else: no file, no clock. Amount texts are read as the
// ledger reads them (centsOf); a paused schedule counts nowhere; only occurrences not handled yet
// count, so an entered one is in the ledger's own figures and never counted twice.
//
// The home screen:
//
//     const Day today = zone.today();
//     const auto rows = project(schedules, balance, today, today + std::chrono::days(30), account, zone);
//     const auto month = project(schedules, balance, today, lastDayOfMonth(today), account, zone);
//     // rows.occurrences: the dimmed rows above today's entries; month.balance: "projected" at month end

// One occurrence still to come (or due and not yet handled).
struct Upcoming {
    const Schedule* schedule = nullptr; // points into the schedules given
    Day day;
    double dateValue = 0; // the date its entry will get
    int64_t cents = 0;    // what it does to the balance: negative for a spending or a transfer out
    bool due = false;     // on or before today: a reminder waiting, or an entry the catch-up has yet to make
};

struct Projection {
    std::vector<Upcoming> occurrences; // by date, then by schedule key
    int64_t balance = 0;               // the balance now with every listed occurrence
};

// The occurrences up to `horizon` (included) that touch an account (`accountID`), or every
// account (empty: a transfer then counts 0 but is listed), and the balance they leave:
// `balanceNow` plus each one's cents. Unhandled occurrences on or before today are listed as due
// and counted too: they are payments still to be entered.
Projection project(const std::vector<Schedule>& schedules, int64_t balanceNow, Day today, Day horizon,
                   std::optional<int64_t> accountID, const Zone& zone);

// The last day of the budget period that holds today: the day before the start's next monthly
// anniversary after today (a period from Jan 31 runs to Feb 27, then Mar 30: the anniversary keeps
// the start's day as monthly rules do); without a start, the end of today's month.
Day budgetPeriodEnd(std::optional<double> periodStart, Day today, const Zone& zone);

// The scheduled spending still to come in a budget period, by category name, in cents: every
// spend schedule's unhandled occurrences dated after the period's start (a date value, excluded,
// as the spent figures count) and on or before its last day. `accountID` as the category scope
// has it: the current account's, or empty for every account.
std::map<std::string, int64_t> scheduledSpendLeft(const std::vector<Schedule>& schedules,
                                                  std::optional<double> periodStart, Day periodEnd,
                                                  std::optional<int64_t> accountID, const Zone& zone);

} // namespace brindlet::schedule
