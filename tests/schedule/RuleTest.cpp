// When the occurrences of a rule fall, in local calendar days.
#include "schedule/Rule.h"
#include "Days.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace brindlet::schedule;
using namespace brindlet::schedule::test;
using std::chrono::days;

namespace {

// One row of the table test: the rule, the window asked for, with both of its ends included, and
// the days it must give, in order. The text in what is printed when the row fails.
struct Case {
    const char* what;
    Rule rule;
    const char* from;
    const char* to;
    std::vector<std::string> expected;
};

} // namespace

// Each row compares the whole list, so an extra, missing or misplaced day fails it. The monthly
// rows pin down that a short month shortens only its own occurrence: from Jan 31 the rule gives
// Feb 28 and then Mar 31, because each day is worked out from the day of the month asked for and
// not from the occurrence before it.
TEST(Rule, OccurrencesFallOnTheirCalendarDays) {
    const Case cases[] = {
        {"monthly on the 31st is clamped per month, never drifting",
         Rule::everyMonths(1, day("2026-01-31"), 31),
         "2026-01-01",
         "2026-07-31",
         {"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31", "2026-06-30", "2026-07-31"}},
        {"monthly on the 31st in a leap year",
         Rule::everyMonths(1, day("2028-01-31"), 31),
         "2028-01-01",
         "2028-03-31",
         {"2028-01-31", "2028-02-29", "2028-03-31"}},
        {"monthly on the 30th comes back to the 30th after February",
         Rule::everyMonths(1, day("2026-01-30"), 30),
         "2026-01-01",
         "2026-04-30",
         {"2026-01-30", "2026-02-28", "2026-03-30", "2026-04-30"}},
        {"the last day of each month, from the middle of one",
         Rule::everyMonths(1, day("2026-01-15"), kLastDay),
         "2026-01-01",
         "2026-04-30",
         {"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30"}},
        {"the last day of February in a leap year",
         Rule::everyMonths(1, day("2024-01-31"), kLastDay),
         "2024-02-01",
         "2024-03-31",
         {"2024-02-29", "2024-03-31"}},
        {"a start after the month's day begins the next month",
         Rule::everyMonths(1, day("2026-01-20"), 15),
         "2026-01-01",
         "2026-03-31",
         {"2026-02-15", "2026-03-15"}},
        {"every 2 months on the 31st",
         Rule::everyMonths(2, day("2026-01-31"), 31),
         "2026-01-01",
         "2026-09-30",
         {"2026-01-31", "2026-03-31", "2026-05-31", "2026-07-31", "2026-09-30"}},
        {"every 3 months across a year's end",
         Rule::everyMonths(3, day("2025-11-30"), 30),
         "2025-11-01",
         "2026-08-31",
         {"2025-11-30", "2026-02-28", "2026-05-30", "2026-08-30"}},
        {"weekly keeps its weekday across Europe's and America's DST changes",
         Rule::everyWeeks(1, day("2026-03-03")),
         "2026-03-01",
         "2026-04-07",
         {"2026-03-03", "2026-03-10", "2026-03-17", "2026-03-24", "2026-03-31", "2026-04-07"}},
        {"every 2 weeks across the autumn change",
         Rule::everyWeeks(2, day("2026-10-20")),
         "2026-10-01",
         "2026-11-30",
         {"2026-10-20", "2026-11-03", "2026-11-17"}},
        {"every 10 days over a year boundary",
         Rule::everyDays(10, day("2025-12-15")),
         "2025-12-01",
         "2026-01-20",
         {"2025-12-15", "2025-12-25", "2026-01-04", "2026-01-14"}},
        {"daily from New Year's Eve",
         Rule::everyDays(1, day("2025-12-30")),
         "2025-12-29",
         "2026-01-02",
         {"2025-12-30", "2025-12-31", "2026-01-01", "2026-01-02"}},
        {"an end count stops after that many",
         Rule::everyMonths(1, day("2026-01-31"), 31).endingAfter(3),
         "2026-01-01",
         "2026-12-31",
         {"2026-01-31", "2026-02-28", "2026-03-31"}},
        {"an end day is the last that may have one",
         Rule::everyWeeks(1, day("2026-01-01")).endingOn(day("2026-01-29")),
         "2026-01-01",
         "2026-12-31",
         {"2026-01-01", "2026-01-08", "2026-01-15", "2026-01-22", "2026-01-29"}},
        {"an end the day before an occurrence leaves it out",
         Rule::everyWeeks(1, day("2026-01-01")).endingOn(day("2026-01-28")),
         "2026-01-01",
         "2026-12-31",
         {"2026-01-01", "2026-01-08", "2026-01-15", "2026-01-22"}},
        {"yearly on Feb 29 is Feb 28 in other years and Feb 29 again in leap years",
         Rule::everyYears(1, day("2024-02-29")),
         "2024-01-01",
         "2028-12-31",
         {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
        {"every 4 years from a Feb 28 stays on the 28th",
         Rule::everyYears(4, day("2023-02-28")),
         "2023-01-01",
         "2031-12-31",
         {"2023-02-28", "2027-02-28", "2031-02-28"}},
        {"a window in the middle of a monthly rule",
         Rule::everyMonths(1, day("2026-01-31"), 31),
         "2026-04-01",
         "2026-05-31",
         {"2026-04-30", "2026-05-31"}},
        {"a window between two occurrences holds none",
         Rule::everyMonths(1, day("2026-01-31"), 31),
         "2026-04-01",
         "2026-04-29",
         {}},
        {"a window before the start holds none", Rule::everyDays(1, day("2026-05-01")), "2026-01-01", "2026-04-30", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(c.rule.between(day(c.from), day(c.to))), c.expected) << c.what;
}

TEST(Rule, WeeklyStaysOnItsWeekday) {
    // 2026-03-03 is a Tuesday. The window opens two months before the rule starts and runs through
    // 2027, so it spans several clock changes and a year's end.
    const Rule weekly = Rule::everyWeeks(1, day("2026-03-03"));
    const std::chrono::weekday tuesday{day("2026-03-03")};
    for (const Day d : weekly.between(day("2026-01-01"), day("2027-12-31")))
        EXPECT_EQ(std::chrono::weekday(d), tuesday) << dayText(d);
}

// The n-th occurrence, the first on or after a day and the next after one agree with the window
// for every kind of rule, day by day over years, so no step is off by one anywhere.
TEST(Rule, EveryWayOfAskingGivesTheSameOccurrences) {
    // Days, weeks, months and years, with steps of one and more, some open and some ended by a
    // count or a day, and with month days that have to be clamped.
    const Rule rules[] = {
        Rule::everyDays(1, day("2025-12-30")),
        Rule::everyDays(10, day("2025-12-15")),
        Rule::everyWeeks(1, day("2026-03-03")),
        Rule::everyWeeks(3, day("2026-01-01")).endingAfter(7),
        Rule::everyMonths(1, day("2026-01-31"), 31),
        Rule::everyMonths(1, day("2026-01-20"), 15).endingOn(day("2027-06-14")),
        Rule::everyMonths(5, day("2025-11-30"), kLastDay),
        Rule::everyYears(1, day("2024-02-29")),
        Rule::everyYears(2, day("2025-03-31")).endingAfter(3),
    };
    for (const Rule& rule : rules) {
        // The window opens before the earliest start, 2024-02-29, so no rule has an occurrence
        // ahead of it and all[n] is the rule's n-th occurrence, counted from 0. Starting the
        // window later would break that match.
        const auto all = rule.between(day("2024-01-01"), day("2030-12-31"));
        ASSERT_FALSE(all.empty());
        for (std::size_t n = 0; n < all.size(); ++n) EXPECT_EQ(rule.occurrence(static_cast<int64_t>(n)), all[n]);
        // Index of the first occurrence not before d. It only moves forward, as d does, so one
        // pass over the list serves the whole walk.
        std::size_t next = 0;
        for (Day d = day("2024-01-01"); d <= day("2030-12-31"); d += days(1)) {
            while (next < all.size() && all[next] < d) ++next;
            // Empty once the list is used up, which is right only for a rule that has ended. The
            // yearly rule from 2024-02-29 has seven occurrences here, the last on 2030-02-28; for
            // 2030-03-01 its real answer is 2031-02-28, outside the window, so the check below
            // skips such days.
            const std::optional<Day> expected = next < all.size() ? std::optional<Day>(all[next]) : std::nullopt;
            // Past the window's last occurrence only an ended rule's answer is known here.
            if (d <= all.back() || !rule.occurrence(static_cast<int64_t>(all.size()))) {
                // An assertion that stops the test at the first wrong day, since one slip could
                // otherwise be reported for many of the 2557 days.
                ASSERT_EQ(rule.firstOnOrAfter(d), expected) << dayText(d) << " of a rule from " << dayText(rule.start);
            }
        }
        // The last occurrence is left out because what follows it may lie beyond the window.
        for (std::size_t n = 0; n + 1 < all.size(); ++n) EXPECT_EQ(rule.nextAfter(all[n]), all[n + 1]);
    }
}

// Occurrences are numbered from 0, so an end count of 2 leaves numbers 0 and 1, Jan 1 and Jan 8.
// Asking outside that range, even with a negative number, gives an empty answer, and nextAfter
// looks strictly after the day it is given.
TEST(Rule, AnEndedRuleHasNoMoreOccurrences) {
    const Rule counted = Rule::everyWeeks(1, day("2026-01-01")).endingAfter(2);
    EXPECT_EQ(counted.occurrence(1), day("2026-01-08"));
    EXPECT_EQ(counted.occurrence(2), std::nullopt);
    EXPECT_EQ(counted.nextAfter(day("2026-01-08")), std::nullopt);
    EXPECT_EQ(counted.occurrence(-1), std::nullopt);
    const Rule dated = Rule::everyDays(1, day("2026-01-01")).endingOn(day("2026-01-03"));
    EXPECT_EQ(dated.firstOnOrAfter(day("2026-01-04")), std::nullopt);
}

TEST(Rule, FromADayKeepsThePhaseAndCountsWhatIsLeft) {
    // Three of the twelve occurrences, Jan 31, Feb 28 and Mar 31, fall before Apr 10. The rest
    // therefore starts on Apr 30 with a count of 12 - 3 = 9.
    const Rule monthly = Rule::everyMonths(1, day("2026-01-31"), 31).endingAfter(12);
    const auto rest = monthly.from(day("2026-04-10"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->start, day("2026-04-30"));
    EXPECT_EQ(rest->endCount, 9);
    // The new start is a 30th, yet the rest must go on to May 31 as the whole rule does. The day
    // of the month asked for has to survive apart from the start.
    EXPECT_EQ(texts(rest->between(day("2026-01-01"), day("2027-12-31"))),
              texts(monthly.between(day("2026-04-10"), day("2027-12-31"))));

    const Rule fortnightly = Rule::everyWeeks(2, day("2026-01-01"));
    // The fortnights fall on Jan 1, 15 and 29. The rest begins on the next of these and not on Jan
    // 20 itself, which would shift all later ones.
    EXPECT_EQ(fortnightly.from(day("2026-01-20"))->start, day("2026-01-29"));

    // The rest of a Feb 29 rule starts on a Feb 28 and still finds Feb 29 in leap years.
    const auto leap = Rule::everyYears(1, day("2024-02-29")).from(day("2025-03-01"));
    ASSERT_TRUE(leap);
    EXPECT_EQ(texts(leap->between(day("2026-01-01"), day("2028-12-31"))),
              (std::vector<std::string>{"2026-02-28", "2027-02-28", "2028-02-29"}));

    // The twelfth and last occurrence is 2026-12-31, so nothing is left, and the answer is empty
    // instead of a rule without occurrences.
    EXPECT_EQ(monthly.from(day("2027-01-01")), std::nullopt);
}

TEST(Rule, UntilADayKeepsOnlyTheOccurrencesBeforeIt) {
    const Rule monthly = Rule::everyMonths(1, day("2026-01-31"), 31);
    // The day given is itself excluded: Apr 30 is an occurrence, and the last one kept is Mar 31.
    const auto before = monthly.until(day("2026-04-30"));
    ASSERT_TRUE(before);
    EXPECT_EQ(texts(before->between(day("2026-01-01"), day("2030-12-31"))),
              (std::vector<std::string>{"2026-01-31", "2026-02-28", "2026-03-31"}));
    // A counted rule stays counted. Only Jan 31 and Feb 28 come before Mar 1, so the count drops
    // from 12 to 2 and no end day is added, as a rule with both ends is a problem of its own.
    const auto counted = monthly.endingAfter(12).until(day("2026-03-01"));
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->endCount, 2);
    EXPECT_EQ(counted->endDay, std::nullopt);
    // Cutting at the very first occurrence leaves nothing, which is an empty answer.
    EXPECT_EQ(monthly.until(day("2026-01-31")), std::nullopt);
}

TEST(Rule, ProblemsAreNamed) {
    const Day start = day("2026-01-01");
    struct ProblemCase {
        Rule rule;
        std::optional<RuleProblem> problem;
    };
    // The functions that build a rule take these values as they are; it is problemOf that reports
    // them. Code that builds a rule from outside values has to ask it.
    Rule noEvery = Rule::everyDays(0, start);
    Rule tooOften = Rule::everyWeeks(kMostEvery + 1, start);
    Rule badDay = Rule::everyMonths(1, start, 32);
    Rule negativeDay = Rule::everyMonths(1, start, -1);
    Rule twoEnds = Rule::everyDays(1, start).endingAfter(3);
    // Set on the field directly, so that the count from endingAfter stays and the rule really
    // carries both ends.
    twoEnds.endDay = day("2026-02-01");
    // An empty problem means the rule is valid. An end day equal to the start is allowed, as the
    // start itself can still occur; one day earlier is EndBeforeStart.
    const ProblemCase cases[] = {
        {Rule::everyMonths(1, start, 31), std::nullopt},
        {Rule::everyMonths(1, start, kLastDay), std::nullopt},
        {Rule::everyDays(1, start).endingOn(start), std::nullopt},
        {noEvery, RuleProblem::EveryOutOfRange},
        {tooOften, RuleProblem::EveryOutOfRange},
        {badDay, RuleProblem::MonthDayOutOfRange},
        {negativeDay, RuleProblem::MonthDayOutOfRange},
        {Rule::everyDays(1, day("1899-12-31")), RuleProblem::StartOutOfRange},
        {Rule::everyDays(1, start).endingOn(day("2025-12-31")), RuleProblem::EndBeforeStart},
        {Rule::everyDays(1, start).endingAfter(0), RuleProblem::CountOutOfRange},
        {twoEnds, RuleProblem::TwoEnds},
    };
    for (const ProblemCase& c : cases)
        EXPECT_EQ(problemOf(c.rule), c.problem) << dayText(c.rule.start) << " every " << c.rule.every;
}

// Even a rule without an end stops at 9999-12-31. The yearly one reaches 9999-06-01 as number 1,
// and number 2 would fall in the year 10000, so it is empty.
TEST(Rule, NoOccurrenceFallsAfterTheLastYear) {
    const Rule yearly = Rule::everyYears(1, day("9998-06-01"));
    EXPECT_EQ(yearly.occurrence(1), day("9999-06-01"));
    EXPECT_EQ(yearly.occurrence(2), std::nullopt);
    EXPECT_EQ(Rule::everyDays(1, day("9999-12-31")).occurrence(1), std::nullopt);
}

TEST(CalendarDay, TextsAndNumbers) {
    EXPECT_EQ(dayText(day("2026-03-31")), "2026-03-31");
    EXPECT_EQ(dayNumber(day("1970-01-01")), 0);
    // From 1970 to 2026 there are 56 years of 365 days, 20440, plus 14 leap days from 1972 to
    // 2024.
    EXPECT_EQ(dayNumber(day("2026-01-01")), 20454);
    EXPECT_EQ(dayFromNumber(20454), day("2026-01-01"));
    // Besides days that don't exist, the reader refuses anything but the exact form: a missing
    // zero, other or no separators, empty text, a stray letter and a trailing space.
    for (const char* bad :
         {"2026-02-29", "2026-13-01", "2026-1-01", "2026/01/01", "20260101", "", "2026-01-0x", "2026-01-01 "})
        EXPECT_EQ(dayFromText(bad), std::nullopt) << bad;
    // A leap February and a December, where the next month lies in another year.
    EXPECT_EQ(lastDayOfMonth(day("2028-02-10")), day("2028-02-29"));
    EXPECT_EQ(lastDayOfMonth(day("2026-12-31")), day("2026-12-31"));
}
