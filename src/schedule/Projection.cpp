/*
 * Works out what unhandled schedule occurrences will do to a balance or a budget. Both project and
 * scheduledSpendLeft take their days from dueDays, which leaves out paused schedules and handled
 * days, and then turn each day into cents. budgetPeriodEnd supplies a last day that can be passed
 * on as the period's end.
 */
#include "Projection.h"

#include "db/SqlFunctions.h"

#include <algorithm>

namespace brindlet::schedule {
namespace {

// An amount text that can't be read counts as 0, so its occurrences are still listed but change
// nothing.
int64_t amountCents(const Schedule& schedule) { return centsOf(schedule.amount).value_or(0); }

// What one occurrence does to the balance of an account, or of all (empty); nothing when it does
// not touch that account.
std::optional<int64_t> effectOn(const Schedule& schedule, std::optional<int64_t> accountID) {
    const int64_t cents = amountCents(schedule);
    switch (schedule.kind) {
    case Kind::Spend:
    case Kind::Earn:
        if (accountID && *accountID != schedule.accountID) return std::nullopt;
        return schedule.kind == Kind::Spend ? -cents : cents;
    case Kind::Transfer:
        // Over all accounts the two sides cancel out; 0 rather than nothing keeps the transfer in
        // the list.
        if (!accountID) return 0;
        if (*accountID == schedule.accountID) return -cents;
        if (*accountID == schedule.toAccountID) return cents;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Projection project(const std::vector<Schedule>& schedules, int64_t balanceNow, Day today, Day horizon,
                   std::optional<int64_t> accountID, const Zone& zone) {
    Projection projection;
    projection.balance = balanceNow;
    for (const Schedule& schedule : schedules) {
        const auto cents = effectOn(schedule, accountID);
        if (!cents) continue;
        for (const Day day : dueDays(schedule, horizon)) {
            // Keeps a pointer into the caller's vector, which must outlive the projection and not
            // be resized meanwhile.
            projection.occurrences.push_back({&schedule, day, schedule.dateValueOf(day, zone), *cents, day <= today});
            projection.balance += *cents;
        }
    }
    // Occurrences were gathered schedule by schedule, so they need sorting by date; the key gives
    // those at the same moment a fixed order.
    std::sort(projection.occurrences.begin(), projection.occurrences.end(), [](const Upcoming& a, const Upcoming& b) {
        if (a.dateValue != b.dateValue) return a.dateValue < b.dateValue;
        return a.schedule->key < b.schedule->key;
    });
    return projection;
}

Day budgetPeriodEnd(std::optional<double> periodStart, Day today, const Zone& zone) {
    if (!periodStart) return lastDayOfMonth(today);
    const Day start = zone.dayOf(*periodStart);
    const int startDay = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(start).day()));
    // Strictly after today, so an anniversary falling today opens a new period. From Jan 31 with
    // today Feb 28, 2026, the next is Mar 31 and the period ends Mar 30.
    const auto next = Rule::everyMonths(1, start, startDay).nextAfter(today);
    // No next anniversary is left once the rule passes kLastYear.
    return next ? *next - std::chrono::days(1) : lastDayOfMonth(today);
}

std::map<std::string, int64_t> scheduledSpendLeft(const std::vector<Schedule>& schedules,
                                                  std::optional<double> periodStart, Day periodEnd,
                                                  std::optional<int64_t> accountID, const Zone& zone) {
    std::map<std::string, int64_t> left;
    for (const Schedule& schedule : schedules) {
        if (schedule.kind != Kind::Spend || (accountID && *accountID != schedule.accountID)) continue;
        for (const Day day : dueDays(schedule, periodEnd)) {
            // Compares moments, not days: an occurrence later on the start's own day still counts.
            // Overdue ones from before the period drop out here.
            if (periodStart && schedule.dateValueOf(day, zone) <= *periodStart) continue;
            // A category gets its entry at its first counted occurrence, so one with nothing left
            // is absent rather than 0.
            left[schedule.category] += amountCents(schedule);
        }
    }
    return left;
}

} // namespace brindlet::schedule
