/*
 * Puts schedules, rules and days into the words and signed amounts that rows show, and builds a
 * monthly schedule out of an existing entry. The functions keep no state and can be called in any
 * order. Fixed words are localized, while category names appear as they are stored.
 */
#include "ScheduleWords.h"

#include "db/SqlFunctions.h"
#include "format/Formatters.h"
#include "records/LedgerContext.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace schedule;
using toolkit::localizedString;
using toolkit::toQString;

QString scheduleName(const Schedule& scheduled) {
    if (scheduled.isTransfer()) return localizedString("Transfer");
    return scheduled.subcategory.empty() ? toQString(scheduled.category)
                                         : toQString(scheduled.category + "  (" + scheduled.subcategory + ")");
}

int64_t scheduleCents(const Schedule& scheduled) {
    // An amount that cannot be read counts as 0.
    const int64_t cents = centsOf(scheduled.amount).value_or(0);
    return scheduled.kind == Kind::Earn ? cents : -cents;
}

QString ruleWords(const Rule& rule) {
    constexpr const char* kOnce[] = {QT_TRANSLATE_NOOP("Brindlet", "every day"), QT_TRANSLATE_NOOP("Brindlet", "every week"),
                                     QT_TRANSLATE_NOOP("Brindlet", "every month"), QT_TRANSLATE_NOOP("Brindlet", "every year")};
    constexpr const char* kMore[] = {
        QT_TRANSLATE_NOOP("Brindlet", "every %1 days"), QT_TRANSLATE_NOOP("Brindlet", "every %1 weeks"),
        QT_TRANSLATE_NOOP("Brindlet", "every %1 months"), QT_TRANSLATE_NOOP("Brindlet", "every %1 years")};
    // The unit's value indexes both tables, so their order has to be that of the Unit enumeration.
    // An interval of 1 takes the wording without a number.
    const int unit = static_cast<int>(rule.unit);
    QString words = rule.every == 1 ? localizedString(kOnce[unit]) : localizedString(kMore[unit]).arg(rule.every);
    if ((rule.unit == Unit::Months || rule.unit == Unit::Years) && rule.monthDay == kLastDay)
        words += QStringLiteral(", ") + localizedString("last day");
    return words;
}

QString dayWords(Day day) {
    // Noon stands for the day, well clear of midnight on either side; the time is left out of the
    // text.
    return toQString(format::dateText(Zone::system().dateValueAt(day, 12 * 60), format::DateStyle::Medium,
                                      format::DateStyle::None));
}

Schedule scheduleOfEntry(const Transaction& entry, int64_t accountID) {
    const Zone& zone = Zone::system();
    // An entry without a date is taken as made now.
    const double date = entry.createdate().value_or(currentDateValue());
    const Day day = zone.dayOf(date);
    Schedule made;
    // The flag is a text, and anything other than "1" makes a spending.
    made.kind = entry.income() == "1" ? Kind::Earn : Kind::Spend;
    made.category = entry.category();
    made.subcategory = entry.subcategory();
    made.amount = entry.amount();
    made.payee = entry.payee();
    made.memo = entry.memo();
    made.accountID = accountID;
    made.minuteOfDay = zone.minuteOfDayOf(date);
    // An entry of 15 March gives every month on day 15, with 15 March as the start.
    made.rule = Rule::everyMonths(1, day, static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(day).day())));
    return made;
}

} // namespace brindlet
