/*
 * Computes the days of a repeating rule by number instead of stepping from one day to the next.
 * unended turns a number into a day, and countBefore turns a day into the number of the first
 * occurrence on or after it; the public queries combine the two and apply the end through
 * occurrence. Rules should pass problemOf first, since countBefore divides by a step made from
 * `every`.
 */
#include "Rule.h"

#include <algorithm>

namespace brindlet::schedule {

using namespace std::chrono;

namespace {

// Counts months from year 0 so that adding months is plain addition: March 2026 is 2026 * 12 + 3 -
// 1 = 24314, and dayInMonth gets back 2026 and March by dividing by 12.
int64_t monthIndexOf(Day day) {
    const year_month_day date(day);
    return static_cast<int64_t>(static_cast<int>(date.year())) * 12 + static_cast<unsigned>(date.month()) - 1;
}

// The rule's day in a month given by its index (year * 12 + month - 1), clamped to the month's length.
std::optional<Day> dayInMonth(int64_t monthIndex, int monthDay) {
    // The clamp is worked out afresh for each month, so the 31st gives Apr 30 and then May 31
    // again.
    const int64_t yearNumber = monthIndex / 12;
    if (yearNumber > kLastYear) return std::nullopt;
    const year_month month{year(static_cast<int>(yearNumber)), std::chrono::month(monthIndex % 12 + 1)};
    const year_month_day_last last{month / std::chrono::last};
    if (monthDay == kLastDay || static_cast<unsigned>(monthDay) > static_cast<unsigned>(last.day())) return Day(last);
    return Day(month / day(static_cast<unsigned>(monthDay)));
}

} // namespace

namespace {

Rule made(Unit unit, int every, Day start, int monthDay) {
    Rule rule;
    rule.unit = unit;
    rule.every = every;
    rule.start = start;
    rule.monthDay = monthDay;
    return rule;
}

} // namespace

// Day and week rules don't use monthDay, but equality compares it; a fixed 1 keeps otherwise equal
// rules equal.
Rule Rule::everyDays(int every, Day start) { return made(Unit::Days, every, start, 1); }
Rule Rule::everyWeeks(int every, Day start) { return made(Unit::Weeks, every, start, 1); }
Rule Rule::everyMonths(int every, Day start, int monthDay) { return made(Unit::Months, every, start, monthDay); }
Rule Rule::everyYears(int every, Day start) {
    return made(Unit::Years, every, start, static_cast<int>(static_cast<unsigned>(year_month_day(start).day())));
}

// Setting either kind of end clears the other, as a rule with both is refused by problemOf.
Rule Rule::endingOn(Day day) const {
    Rule ending = *this;
    ending.endDay = day;
    ending.endCount.reset();
    return ending;
}

Rule Rule::endingAfter(int count) const {
    Rule ending = *this;
    ending.endCount = count;
    ending.endDay.reset();
    return ending;
}

// Month rules step through month indexes; the first month's day is left out when it comes before the start.
std::optional<Day> Rule::unended(int64_t n) const {
    switch (unit) {
    case Unit::Days:
    case Unit::Weeks: {
        const int64_t step = unit == Unit::Days ? every : every * int64_t{7};
        const Day day = start + days(n * step);
        return isWithinYears(day) ? std::optional<Day>(day) : std::nullopt;
    }
    case Unit::Months:
    case Unit::Years: {
        const int64_t step = unit == Unit::Months ? every : every * int64_t{12};
        const int64_t first = monthIndexOf(start);
        // From Jan 20 on the 15th, Jan 15 is too early, so occurrence 0 moves one whole step on:
        // Feb 15 for every month, Mar 15 for every second month.
        const int64_t skip = dayInMonth(first, monthDay) < start ? 1 : 0;
        return dayInMonth(first + (n + skip) * step, monthDay);
    }
    }
    return std::nullopt;
}

int64_t Rule::countBefore(Day day) const {
    if (day <= start) return 0;
    switch (unit) {
    case Unit::Days:
    case Unit::Weeks: {
        const int64_t step = unit == Unit::Days ? every : every * int64_t{7};
        // Division rounded up: for a weekly rule, a day 8 days after the start gives (8 + 6) / 7 =
        // 2, since days 0 and 7 come before it; 7 days after gives 1.
        return ((day - start).count() + step - 1) / step;
    }
    case Unit::Months:
    case Unit::Years: {
        const int64_t step = unit == Unit::Months ? every : every * int64_t{12};
        const int64_t first = monthIndexOf(start);
        // The rule's month at or before the day's month, then on while its day is still before it.
        int64_t k = (monthIndexOf(day) - first) / step;
        // Goes up by one at most, because the following step already lies in a later month than
        // `day`. Past kLastYear there is no candidate and the count stops.
        while (true) {
            const auto candidate = dayInMonth(first + k * step, monthDay);
            if (!candidate || *candidate >= day) break;
            ++k;
        }
        // Takes off the start month when unended leaves it out too. From Jan 20 on the 15th, Mar 1
        // gives k = 2 and a count of 1, which is Feb 15.
        const int64_t skip = dayInMonth(first, monthDay) < start ? 1 : 0;
        return k - skip;
    }
    }
    return 0;
}

bool Rule::withinEnd(int64_t n, Day day) const {
    // Numbers begin at 0, so a count of 3 allows 0, 1 and 2.
    if (endCount && n >= *endCount) return false;
    return !endDay || day <= *endDay;
}

std::optional<Day> Rule::occurrence(int64_t n) const {
    if (n < 0) return std::nullopt;
    const auto day = unended(n);
    if (!day || !withinEnd(n, *day)) return std::nullopt;
    return day;
}

// The number of occurrences before a day is also the number of the first one not before it.
std::optional<Day> Rule::firstOnOrAfter(Day day) const { return occurrence(countBefore(day)); }

std::vector<Day> Rule::between(Day from, Day to) const {
    std::vector<Day> found;
    // Ends at the first number without a day, which the rule's end or kLastYear brings about even
    // when `to` is far off.
    for (int64_t n = countBefore(from);; ++n) {
        const auto day = occurrence(n);
        if (!day || *day > to) break;
        found.push_back(*day);
    }
    return found;
}

std::optional<Rule> Rule::from(Day day) const {
    const int64_t n = countBefore(day);
    const auto first = occurrence(n);
    if (!first) return std::nullopt;
    Rule rest = *this;
    // monthDay stays as it was, so a rule for the 31st that now starts on Feb 28 still goes on to
    // Mar 31.
    rest.start = *first;
    // With 12 times in all and 5 before the day, 7 are left.
    if (endCount) rest.endCount = static_cast<int>(*endCount - n);
    return rest;
}

std::optional<Rule> Rule::until(Day day) const {
    const auto first = occurrence(0);
    if (!first || *first >= day) return std::nullopt;
    Rule before = *this;
    // A count stays a count, cut to what comes before the day, so the result never has two ends.
    if (endCount) {
        before.endCount = static_cast<int>(std::min<int64_t>(*endCount, countBefore(day)));
    } else {
        const Day last = day - days(1);
        before.endDay = endDay ? std::min(*endDay, last) : last;
    }
    return before;
}

std::optional<RuleProblem> problemOf(const Rule& rule) {
    if (rule.every < 1 || rule.every > kMostEvery) return RuleProblem::EveryOutOfRange;
    const bool byMonth = rule.unit == Unit::Months || rule.unit == Unit::Years;
    // kLastDay is 0, just below the 1st, so it serves as the lower bound.
    if (byMonth && (rule.monthDay < kLastDay || rule.monthDay > 31)) return RuleProblem::MonthDayOutOfRange;
    if (!isWithinYears(rule.start)) return RuleProblem::StartOutOfRange;
    if (rule.endDay && rule.endCount) return RuleProblem::TwoEnds;
    // A rule that passes may still have no occurrence: from Jan 20 on the 15th, ending Jan 31.
    if (rule.endDay && *rule.endDay < rule.start) return RuleProblem::EndBeforeStart;
    if (rule.endCount && *rule.endCount < 1) return RuleProblem::CountOutOfRange;
    return std::nullopt;
}

} // namespace brindlet::schedule
