#pragma once

#include "CalendarDay.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace brindlet::schedule {

enum class Unit { Days, Weeks, Months, Years };

// For Months and Years: the month's last day, whatever its length.
inline constexpr int kLastDay = 0;

// When a schedule's occurrences fall: every `every` days, weeks, months or years from `start`.
// Everything is counted in local calendar days, never in seconds, so a weekly rule keeps its
// weekday across DST and every N days steps over a year's end like any other day.
//
// - Days and Weeks: `start`, then every N days or N*7 days.
// - Months: in the start's month, then every N months, on `monthDay`; a day the month lacks is its
//   last day, for that month only: the 31st gives Jan 31, Feb 28 (29 in leap years), Mar 31,
//   Apr 30. kLastDay is each month's last day. A start after the start month's day begins in the
//   next month of the rule (from Jan 20 on the 15th: Feb 15 first).
// - Years: the same, every N*12 months, in the start's month: a Feb 29 rule gives Feb 28 in
//   other years and Feb 29 again in leap years.
//
// An end is never (both empty), the last day that may have an occurrence, or a number of
// occurrences. Occurrence 0 is the first on or after `start`.
struct Rule {
    Unit unit = Unit::Months;
    int every = 1;
    Day start{};
    int monthDay = 1; // Months and Years only: 1 to 31, or kLastDay
    std::optional<Day> endDay;
    std::optional<int> endCount;

    bool operator==(const Rule&) const = default;

    // The rules as the editor and the command line make them ("--every 2 weeks --from ...").
    static Rule everyDays(int every, Day start);
    static Rule everyWeeks(int every, Day start);
    static Rule everyMonths(int every, Day start, int monthDay);
    static Rule everyYears(int every, Day start); // on the start's day of the month
    // The same rule ending on a day, or after a number of occurrences.
    Rule endingOn(Day day) const;
    Rule endingAfter(int count) const;

    // The n-th occurrence (from 0); nothing past the end.
    std::optional<Day> occurrence(int64_t n) const;
    // The first occurrence on or after a day, or strictly after it; nothing when the rule has ended.
    std::optional<Day> firstOnOrAfter(Day day) const;
    std::optional<Day> nextAfter(Day day) const { return firstOnOrAfter(day + std::chrono::days(1)); }
    // Every occurrence from `from` to `to`, both included, in order.
    std::vector<Day> between(Day from, Day to) const;

    // The same occurrences from a day on, as a rule that starts at the first of them (its count, if
    // it has one, is what is left); nothing when none is left. What an editor shows, so that
    // "after 12 times" means the times still to come.
    std::optional<Rule> from(Day day) const;
    // The same occurrences before a day only; nothing when there is none before it.
    std::optional<Rule> until(Day day) const;

private:
    // How many occurrences, the end left aside, come before `day`.
    int64_t countBefore(Day day) const;
    // The n-th occurrence with the end left aside; nothing past kLastYear.
    std::optional<Day> unended(int64_t n) const;
    bool withinEnd(int64_t n, Day day) const;
};

// What makes a rule unusable, for the editor and the command line to say in words.
enum class RuleProblem {
    EveryOutOfRange,    // `every` is not 1 to kMostEvery
    MonthDayOutOfRange, // `monthDay` is not 1 to 31 or kLastDay
    StartOutOfRange,    // the start is not within kFirstYear to kLastYear
    EndBeforeStart,     // the end day is before the start
    CountOutOfRange,    // the count is below 1
    TwoEnds,            // both an end day and a count
};
inline constexpr int kMostEvery = 999;
std::optional<RuleProblem> problemOf(const Rule& rule);

} // namespace brindlet::schedule
