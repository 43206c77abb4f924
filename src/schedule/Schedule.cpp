/*
 * Keeps track of which occurrences of a schedule have been dealt with. The state is nextDue, the
 * first unhandled occurrence, and handledAhead, the sorted days handled beyond it. started sets it
 * up, handled advances it, and resumed and edited carry it over a pause or a change of rule, while
 * dueDays and firstUnhandled only read it. The functions return new values and leave the caller's
 * schedule as it was.
 */
#include "Schedule.h"

#include <algorithm>
#include <set>

namespace brindlet::schedule {

std::optional<ScheduleProblem> problemOf(const Schedule& schedule) {
    if (problemOf(schedule.rule)) return ScheduleProblem::Rule;
    if (schedule.amount.empty()) return ScheduleProblem::NoAmount;
    if (schedule.isTransfer() &&
        (schedule.accountID <= 0 || schedule.toAccountID <= 0 || schedule.accountID == schedule.toAccountID))
        return ScheduleProblem::TransferAccounts;
    // Minutes run from 0 to 1439, the last minute of the day.
    if (schedule.minuteOfDay < 0 || schedule.minuteOfDay >= 24 * 60) return ScheduleProblem::TimeOfDay;
    return std::nullopt;
}

Schedule started(Schedule schedule, std::optional<Day> madeFrom) {
    schedule.nextDue = schedule.rule.occurrence(0);
    schedule.handledAhead.clear();
    // The day of an entry that already exists counts as handled, so it isn't due again; a day the
    // rule doesn't fall on changes nothing.
    if (madeFrom) schedule = handled(std::move(schedule), {*madeFrom});
    return schedule;
}

std::vector<Day> dueDays(const Schedule& schedule, Day today) {
    if (schedule.paused || !schedule.nextDue) return {};
    std::vector<Day> due = schedule.rule.between(*schedule.nextDue, today);
    // Binary search needs handledAhead in ascending order, which handled ensures by writing it
    // back from a set.
    std::erase_if(due, [&](Day day) {
        return std::binary_search(schedule.handledAhead.begin(), schedule.handledAhead.end(), day);
    });
    return due;
}

std::optional<Day> firstUnhandled(const Schedule& schedule, Day from) {
    if (!schedule.nextDue) return std::nullopt;
    const auto& ahead = schedule.handledAhead;
    // Never looks before nextDue, since everything earlier is already behind the state.
    auto day = schedule.rule.firstOnOrAfter(std::max(from, *schedule.nextDue));
    while (day && std::binary_search(ahead.begin(), ahead.end(), *day)) day = schedule.rule.nextAfter(*day);
    return day;
}

Schedule handled(Schedule schedule, const std::vector<Day>& days) {
    if (!schedule.nextDue) return schedule;
    // The set drops duplicates and keeps the days in order, whatever order they are passed in.
    std::set<Day> ahead(schedule.handledAhead.begin(), schedule.handledAhead.end());
    for (const Day day : days)
        if (day >= *schedule.nextDue && schedule.rule.firstOnOrAfter(day) == day) ahead.insert(day);
    // Past every handled occurrence at the front; the handled ones further on wait for it.
    while (schedule.nextDue && ahead.erase(*schedule.nextDue))
        schedule.nextDue = schedule.rule.nextAfter(*schedule.nextDue);
    // With the 5th, 12th and 19th due, handling the 12th first leaves nextDue on the 5th and the
    // 12th waiting here; handling the 5th then moves nextDue to the 19th.
    schedule.handledAhead.assign(ahead.begin(), ahead.end());
    if (!schedule.nextDue) schedule.handledAhead.clear();
    return schedule;
}

namespace {

// The state moved on to the first unhandled occurrence on or after a day.
Schedule movedTo(Schedule schedule, Day from) {
    // Has to run before the trimming below, as it skips the days still held in handledAhead.
    schedule.nextDue = firstUnhandled(schedule, from);
    std::erase_if(schedule.handledAhead, [&](Day day) { return !schedule.nextDue || day <= *schedule.nextDue; });
    return schedule;
}

} // namespace

// Occurrences missed during the pause are passed over, not made up; a nextDue after today stays
// where it is.
Schedule resumed(Schedule schedule, Day today) {
    schedule.paused = false;
    return movedTo(std::move(schedule), today);
}

Edit edited(const Schedule& current, Schedule changed, Day today) {
    changed.key = current.key;
    changed.paused = current.paused;
    // With the same rule the state carries over whole, so a new amount or category also applies to
    // days still open.
    if (changed.rule == current.rule) {
        changed.nextDue = current.nextDue;
        changed.handledAhead = current.handledAhead;
        return {std::nullopt, std::move(changed)};
    }
    changed.nextDue = changed.rule.firstOnOrAfter(today);
    changed.handledAhead.clear();
    // A paused schedule's open days are passed over when it goes on: nothing to keep for them.
    const bool openBefore = !current.paused && current.nextDue && *current.nextDue < today;
    if (!openBefore) {
        // The old rule's days from today on that are behind its state, or ahead of it, were handled.
        const Day end =
            current.nextDue ? *current.nextDue - std::chrono::days(1) : Day(std::chrono::year(kLastYear) / 12 / 31);
        // If the old state stands at the 17th and today is the 10th, old occurrences from the 10th
        // to the 16th were handled. Those the new rule shares are marked in it too, so they don't
        // come due twice; handled ignores the rest.
        std::vector<Day> handledDays = current.rule.between(today, end);
        handledDays.insert(handledDays.end(), current.handledAhead.begin(), current.handledAhead.end());
        return {std::nullopt, handled(std::move(changed), handledDays)};
    }

    Schedule ending = current;
    // There is a rule to take here, because nextDue is itself an occurrence before today.
    ending.rule = *current.rule.until(today);
    std::erase_if(ending.handledAhead, [&](Day day) { return day >= today; });
    // The ending schedule keeps the old key for its open days, so the changed one can't carry it
    // as well.
    changed.key = 0;
    return {std::move(ending), std::move(changed)};
}

} // namespace brindlet::schedule
