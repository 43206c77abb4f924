// Which occurrences are due and how handling, pausing and editing move a schedule's state, as pure
// logic: the days a process would see are fed in by hand.
#include "schedule/Schedule.h"
#include "Days.h"

#include <gtest/gtest.h>

#include <map>

using namespace brindlet::schedule;
using namespace brindlet::schedule::test;

namespace {

Schedule monthlyRent(const char* start = "2026-01-31") {
    Schedule rent;
    rent.key = 7;
    rent.category = "Rent";
    rent.amount = "850.00";
    rent.accountID = 1;
    rent.rule = Rule::everyMonths(1, day(start), 31);
    return started(rent);
}

// What a process does at each start: enter what is due, then move past it. Answers every day entered.
std::vector<Day> runOn(Schedule& schedule, const std::vector<const char*>& todays) {
    std::vector<Day> entered;
    for (const char* today : todays) {
        const auto due = dueDays(schedule, day(today));
        entered.insert(entered.end(), due.begin(), due.end());
        schedule = handled(schedule, due);
    }
    return entered;
}

} // namespace

TEST(Schedule, ACatchUpAfterMonthsClosedEntersEveryMonthOnce) {
    Schedule rent = monthlyRent();
    EXPECT_EQ(texts(dueDays(rent, day("2026-01-30"))), std::vector<std::string>{});
    EXPECT_EQ(texts(runOn(rent, {"2026-06-15"})),
              (std::vector<std::string>{"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31"}));
    EXPECT_EQ(rent.nextDue, day("2026-06-30"));
    EXPECT_EQ(texts(dueDays(rent, day("2026-06-29"))), std::vector<std::string>{});
}

// The clock set back and forward again, and days seen twice: each occurrence up to the latest
// day seen is entered exactly once, and none after it.
TEST(Schedule, AClockSetBackThenForwardGivesNoDuplicateAndNoGap) {
    struct Run {
        std::vector<const char*> todays;
        const char* latest;
    };
    const Run runs[] = {
        {{"2026-03-05", "2026-03-31", "2026-02-10", "2026-02-28", "2026-04-30", "2026-01-01", "2026-07-01"},
         "2026-07-01"},
        {{"2026-02-28", "2026-02-28", "2026-02-27", "2026-02-28", "2026-03-01"}, "2026-03-01"},
        {{"2026-12-31", "2026-01-31", "2026-12-31"}, "2026-12-31"},
        {{"2025-12-31", "2026-01-30", "2026-01-31"}, "2026-01-31"},
    };
    for (const Run& run : runs) {
        Schedule rent = monthlyRent();
        const auto entered = runOn(rent, run.todays);
        EXPECT_EQ(texts(entered), texts(rent.rule.between(rent.rule.start, day(run.latest)))) << run.latest;
    }
}

// A day seen in two zones is two different todays; the occurrence is still entered once.
TEST(Schedule, AZoneChangeAcrossMidnightEntersNothingTwice) {
    const Zone berlin = *Zone::named("Europe/Berlin");
    const Zone newYork = *Zone::named("America/New_York");
    Schedule daily = monthlyRent("2026-03-10");
    daily.rule = Rule::everyDays(1, day("2026-03-10"));
    daily = started(daily);
    const double lateEvening = 1773185400; // 2026-03-10 23:30 UTC: Mar 11 in Berlin, Mar 10 in New York
    std::vector<Day> entered;
    for (const Day today : {berlin.dayOf(lateEvening), newYork.dayOf(lateEvening), berlin.dayOf(lateEvening)}) {
        const auto due = dueDays(daily, today);
        entered.insert(entered.end(), due.begin(), due.end());
        daily = handled(daily, due);
    }
    EXPECT_EQ(texts(entered), (std::vector<std::string>{"2026-03-10", "2026-03-11"}));
}

TEST(Schedule, TheEntryItWasMadeFromIsNotEnteredAgain) {
    Schedule rent = monthlyRent();
    rent = started(rent, day("2026-01-31"));
    EXPECT_EQ(rent.nextDue, day("2026-02-28"));
    // A day that is no occurrence of the rule changes nothing.
    EXPECT_EQ(started(rent, day("2026-01-15")).nextDue, day("2026-01-31"));
}

TEST(Schedule, RemindersAnsweredOutOfOrderAreEachHandledOnce) {
    Schedule rent = monthlyRent();
    rent.autoEnter = false;
    EXPECT_EQ(texts(dueDays(rent, day("2026-03-31"))),
              (std::vector<std::string>{"2026-01-31", "2026-02-28", "2026-03-31"}));
    rent = handled(rent, {day("2026-02-28")});
    EXPECT_EQ(rent.nextDue, day("2026-01-31"));
    EXPECT_EQ(texts(rent.handledAhead), std::vector<std::string>{"2026-02-28"});
    EXPECT_EQ(texts(dueDays(rent, day("2026-03-31"))), (std::vector<std::string>{"2026-01-31", "2026-03-31"}));
    rent = handled(rent, {day("2026-01-31")});
    EXPECT_EQ(rent.nextDue, day("2026-03-31"));
    EXPECT_TRUE(rent.handledAhead.empty());
    // Handling again, or a day that is none of the rule's, changes nothing.
    EXPECT_EQ(handled(rent, {day("2026-01-31"), day("2026-03-30")}), rent);
}

TEST(Schedule, SkippingTheNextAheadOfItsDay) {
    Schedule rent = handled(monthlyRent(), {day("2026-01-31")});
    rent = handled(rent, {*rent.nextDue});
    EXPECT_EQ(rent.nextDue, day("2026-03-31"));
    EXPECT_TRUE(dueDays(rent, day("2026-03-30")).empty());
}

TEST(Schedule, AnEndedRuleHasNoNextDue) {
    Schedule twice = monthlyRent();
    twice.rule = twice.rule.endingAfter(2);
    twice = started(twice);
    twice = handled(twice, dueDays(twice, day("2027-01-01")));
    EXPECT_EQ(twice.nextDue, std::nullopt);
    EXPECT_TRUE(dueDays(twice, day("2030-01-01")).empty());
    EXPECT_EQ(firstUnhandled(twice, day("2026-01-01")), std::nullopt);
}

TEST(Schedule, APausedScheduleIsNeverDueAndPassesOverThePausedDaysWhenItGoesOn) {
    Schedule rent = handled(monthlyRent(), {day("2026-01-31")});
    rent.paused = true;
    EXPECT_TRUE(dueDays(rent, day("2026-06-15")).empty());
    rent = resumed(rent, day("2026-06-15"));
    EXPECT_FALSE(rent.paused);
    EXPECT_EQ(rent.nextDue, day("2026-06-30"));
    // Going on on an occurrence's own day keeps that day due.
    Schedule onTheDay = monthlyRent();
    onTheDay.paused = true;
    EXPECT_EQ(resumed(onTheDay, day("2026-03-31")).nextDue, day("2026-03-31"));
    // Going on before the next occurrence changes nothing but the flag, a skip ahead included.
    Schedule early = handled(handled(monthlyRent(), {day("2026-01-31")}), {day("2026-03-31")});
    early.paused = true;
    const Schedule goneOn = resumed(early, day("2026-02-01"));
    EXPECT_EQ(goneOn.nextDue, day("2026-02-28"));
    EXPECT_EQ(texts(dueDays(goneOn, day("2026-04-30"))), (std::vector<std::string>{"2026-02-28", "2026-04-30"}));
}

TEST(Schedule, AnEditOfTheAmountKeepsTheState) {
    const Schedule rent = handled(monthlyRent(), {day("2026-01-31"), day("2026-02-28")});
    Schedule changed = rent;
    changed.amount = "900.00";
    changed.nextDue = day("2020-01-01"); // what a screen hands in is not taken as state
    changed.paused = true;
    const Edit edit = edited(rent, changed, day("2026-03-10"));
    EXPECT_EQ(edit.ending, std::nullopt);
    EXPECT_EQ(edit.saved.amount, "900.00");
    EXPECT_EQ(edit.saved.nextDue, day("2026-03-31"));
    EXPECT_FALSE(edit.saved.paused);
    EXPECT_EQ(edit.saved.key, rent.key);
}

TEST(Schedule, ANewRuleAppliesFromTodayOnly) {
    const Schedule rent = handled(monthlyRent(), {day("2026-01-31"), day("2026-02-28")});
    Schedule changed = rent;
    changed.rule = Rule::everyMonths(1, day("2026-01-15"), 15);
    const Edit edit = edited(rent, changed, day("2026-03-10"));
    EXPECT_EQ(edit.ending, std::nullopt);
    EXPECT_EQ(edit.saved.key, rent.key);
    EXPECT_EQ(edit.saved.nextDue, day("2026-03-15"));
    // A rule edited on its own occurrence's day keeps that day; one handled already stays handled.
    Schedule lastDay = rent;
    lastDay.rule = Rule::everyMonths(1, day("2026-01-31"), kLastDay);
    const Schedule skippedAhead = handled(rent, {day("2026-03-31")});
    EXPECT_EQ(edited(skippedAhead, lastDay, day("2026-03-10")).saved.nextDue, day("2026-04-30"));
}

TEST(Schedule, ANewRuleWithRemindersStillOpenSplitsTheSchedule) {
    Schedule rent = monthlyRent();
    rent.autoEnter = false;
    rent = handled(rent, {day("2026-01-31")}); // Feb 28 and Mar 31 are still open on Apr 10
    Schedule changed = rent;
    changed.rule = Rule::everyWeeks(1, day("2026-04-13"));
    const Edit edit = edited(rent, changed, day("2026-04-10"));
    ASSERT_TRUE(edit.ending);
    EXPECT_EQ(edit.ending->key, rent.key);
    EXPECT_EQ(texts(dueDays(*edit.ending, day("2027-01-01"))), (std::vector<std::string>{"2026-02-28", "2026-03-31"}));
    EXPECT_EQ(edit.saved.key, 0);
    EXPECT_EQ(edit.saved.nextDue, day("2026-04-13"));
    // Once its reminders are answered the old part has ended.
    EXPECT_EQ(handled(*edit.ending, dueDays(*edit.ending, day("2026-04-10"))).nextDue, std::nullopt);
}

TEST(Schedule, ProblemsAreNamed) {
    Schedule fine = monthlyRent();
    EXPECT_EQ(problemOf(fine), std::nullopt);
    Schedule noAmount = fine;
    noAmount.amount = "";
    Schedule badRule = fine;
    badRule.rule.every = 0;
    Schedule toItself = fine;
    toItself.kind = Kind::Transfer;
    toItself.toAccountID = 1;
    Schedule late = fine;
    late.minuteOfDay = 24 * 60;
    EXPECT_EQ(problemOf(noAmount), ScheduleProblem::NoAmount);
    EXPECT_EQ(problemOf(badRule), ScheduleProblem::Rule);
    EXPECT_EQ(problemOf(toItself), ScheduleProblem::TransferAccounts);
    EXPECT_EQ(problemOf(late), ScheduleProblem::TimeOfDay);
    toItself.toAccountID = 2;
    EXPECT_EQ(problemOf(toItself), std::nullopt);
}
