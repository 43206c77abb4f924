// The projected balance, the upcoming rows and the budget panel's scheduled spend, against figures
// worked out by hand.
#include "schedule/Projection.h"
#include "Days.h"

#include <gtest/gtest.h>

using namespace brindlet::schedule;
using namespace brindlet::schedule::test;
using std::chrono::days;

namespace {

Schedule make(int64_t key, Kind kind, const char* category, const char* amount, int64_t account, Rule rule,
              const char* nextDue) {
    Schedule schedule;
    schedule.key = key;
    schedule.kind = kind;
    schedule.category = category;
    schedule.amount = amount;
    schedule.accountID = account;
    schedule.rule = rule;
    schedule.nextDue = day(nextDue);
    return schedule;
}

// Today is Tuesday 2026-03-10, in Berlin. Account 1 holds 1000.00.
//   1 Rent      spend  850.00  monthly on the 1st          Jan-Mar entered     next Apr 1
//   2 Salary    earn  2500,00  monthly on the last day     Jan-Feb entered     next Mar 31
//   3 Streaming spend   12.99  monthly on the 15th                             next Mar 15
//   4 Savings   transfer 200.00 weekly (Fridays) 1 -> 2                         next Mar 13
//   5 Lunch     spend   40.00  weekly (Wednesdays), account 2                   next Mar 11
//   6 Club      spend   99.00  weekly, paused                                   next Mar 11
//   7 Gym       spend   30.00  monthly on the 5th, reminder not answered       next Mar 5 (due)
//   8 Lunch     spend   10.00  weekly from Mar 2, 3 times, 2 entered           next Mar 16 (last)
//   9 Books     spend    7,50  monthly on the 20th, reminder, 08:00, open since Feb 20
class ProjectionTest : public ::testing::Test {
protected:
    ProjectionTest() {
        schedules = {
            make(1, Kind::Spend, "Rent", "850.00", 1, Rule::everyMonths(1, day("2026-01-01"), 1), "2026-04-01"),
            make(2, Kind::Earn, "Salary", "2500,00", 1, Rule::everyMonths(1, day("2026-01-31"), kLastDay),
                 "2026-03-31"),
            make(3, Kind::Spend, "Streaming", "12.99", 1, Rule::everyMonths(1, day("2026-01-15"), 15), "2026-03-15"),
            make(4, Kind::Transfer, "", "200.00", 1, Rule::everyWeeks(1, day("2026-03-06")), "2026-03-13"),
            make(5, Kind::Spend, "Lunch", "40.00", 2, Rule::everyWeeks(1, day("2026-03-04")), "2026-03-11"),
            make(6, Kind::Spend, "Club", "99.00", 1, Rule::everyWeeks(1, day("2026-03-04")), "2026-03-11"),
            make(7, Kind::Spend, "Gym", "30.00", 1, Rule::everyMonths(1, day("2026-01-05"), 5), "2026-03-05"),
            make(8, Kind::Spend, "Lunch", "10.00", 1, Rule::everyWeeks(1, day("2026-03-02")).endingAfter(3),
                 "2026-03-16"),
            make(9, Kind::Spend, "Books", "7,50", 1, Rule::everyMonths(1, day("2026-01-20"), 20), "2026-02-20"),
        };
        schedules[3].toAccountID = 2;
        schedules[5].paused = true;
        schedules[6].autoEnter = false;
        schedules[8].autoEnter = false;
        schedules[8].minuteOfDay = 8 * 60;
    }

    std::vector<std::pair<int64_t, std::string>> rows(const Projection& projection) {
        std::vector<std::pair<int64_t, std::string>> listed;
        for (const Upcoming& u : projection.occurrences) listed.push_back({u.schedule->key, dayText(u.day)});
        return listed;
    }

    std::vector<Schedule> schedules;
    const Zone berlin = *Zone::named("Europe/Berlin");
    const Day today = day("2026-03-10");
};

} // namespace

// 1000.00 - 7.50 (Feb 20) - 30.00 - 3 * 200.00 - 12.99 - 10.00 - 7.50 (Mar 20) + 2500.00 = 2832.01
TEST_F(ProjectionTest, TheBalanceOfAnAccountAtTheEndOfTheMonth) {
    const Projection month = project(schedules, 100000, today, lastDayOfMonth(today), 1, berlin);
    EXPECT_EQ(month.balance, 283201);
    EXPECT_EQ(rows(month), (std::vector<std::pair<int64_t, std::string>>{{9, "2026-02-20"},
                                                                         {7, "2026-03-05"},
                                                                         {4, "2026-03-13"},
                                                                         {3, "2026-03-15"},
                                                                         {8, "2026-03-16"},
                                                                         {9, "2026-03-20"},
                                                                         {4, "2026-03-20"},
                                                                         {4, "2026-03-27"},
                                                                         {2, "2026-03-31"}}));
    std::vector<int64_t> cents;
    std::vector<bool> due;
    for (const Upcoming& u : month.occurrences) cents.push_back(u.cents), due.push_back(u.due);
    EXPECT_EQ(cents, (std::vector<int64_t>{-750, -3000, -20000, -1299, -1000, -750, -20000, -20000, 250000}));
    EXPECT_EQ(due, (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
    EXPECT_DOUBLE_EQ(month.occurrences[2].dateValue, berlin.dateValueAt(day("2026-03-13"), 12 * 60));
}

// The next 30 days run to Apr 9: also Rent on Apr 1, the transfer on Apr 3 and the Gym on Apr 5.
TEST_F(ProjectionTest, TheNextThirtyDays) {
    const Projection next = project(schedules, 100000, today, today + days(30), 1, berlin);
    EXPECT_EQ(next.balance, 283201 - 85000 - 20000 - 3000);
    ASSERT_EQ(next.occurrences.size(), 12u);
    EXPECT_EQ(rows(next).back(), (std::pair<int64_t, std::string>{7, "2026-04-05"}));
    EXPECT_EQ(rows(next)[9], (std::pair<int64_t, std::string>{1, "2026-04-01"}));
    EXPECT_EQ(rows(next)[10], (std::pair<int64_t, std::string>{4, "2026-04-03"}));
}

// All accounts: the transfers count 0, account 2's lunches count: 1500.00 - 7.50 - 30.00 - 12.99
// - 10.00 - 7.50 + 2500.00 - 3 * 40.00 = 3812.01
TEST_F(ProjectionTest, TheBalanceOfAllAccounts) {
    const Projection all = project(schedules, 150000, today, lastDayOfMonth(today), std::nullopt, berlin);
    EXPECT_EQ(all.balance, 381201);
    int transfers = 0;
    for (const Upcoming& u : all.occurrences) {
        if (!u.schedule->isTransfer()) continue;
        ++transfers;
        EXPECT_EQ(u.cents, 0);
    }
    EXPECT_EQ(transfers, 3);
}

// Account 2 gets the three transfers and pays its three lunches: 3 * 200.00 - 3 * 40.00 = 480.00
TEST_F(ProjectionTest, TheOtherSideOfATransfer) {
    const Projection second = project(schedules, 0, today, lastDayOfMonth(today), 2, berlin);
    EXPECT_EQ(second.balance, 48000);
    EXPECT_EQ(second.occurrences.size(), 6u);
}

TEST_F(ProjectionTest, NothingScheduledLeavesTheBalance) {
    const Projection none = project({}, -1234, today, lastDayOfMonth(today), 1, berlin);
    EXPECT_EQ(none.balance, -1234);
    EXPECT_TRUE(none.occurrences.empty());
}

// A period that began Mar 1 at 12:00 runs to Mar 31. Books' open Feb 20 falls before it.
TEST_F(ProjectionTest, TheScheduledSpendLeftInTheBudgetPeriod) {
    const double periodStart = berlin.dateValueAt(day("2026-03-01"), 12 * 60);
    const Day periodEnd = budgetPeriodEnd(periodStart, today, berlin);
    EXPECT_EQ(periodEnd, day("2026-03-31"));
    const auto ofAccount = scheduledSpendLeft(schedules, periodStart, periodEnd, 1, berlin);
    EXPECT_EQ(ofAccount,
              (std::map<std::string, int64_t>{{"Books", 750}, {"Gym", 3000}, {"Lunch", 1000}, {"Streaming", 1299}}));
    // Shared categories: account 2's lunches on Mar 11, 18 and 25 join them.
    const auto shared = scheduledSpendLeft(schedules, periodStart, periodEnd, std::nullopt, berlin);
    EXPECT_EQ(shared.at("Lunch"), 1000 + 3 * 4000);
    // Without a start every open occurrence up to the end counts, Books' Feb 20 too.
    EXPECT_EQ(scheduledSpendLeft(schedules, std::nullopt, periodEnd, 1, berlin).at("Books"), 1500);
}

// An occurrence dated exactly at the period's start is before it, as the spent figures count.
TEST_F(ProjectionTest, AnOccurrenceAtThePeriodStartIsNotInThePeriod) {
    const double atStreaming = berlin.dateValueAt(day("2026-03-15"), 12 * 60);
    const auto left = scheduledSpendLeft(schedules, atStreaming, day("2026-03-31"), 1, berlin);
    EXPECT_EQ(left.count("Streaming"), 0u);
    EXPECT_EQ(left.at("Lunch"), 1000);
    EXPECT_EQ(left.count("Gym"), 0u);
}

TEST(BudgetPeriod, EndsTheDayBeforeTheStartsNextAnniversary) {
    const Zone berlin = *Zone::named("Europe/Berlin");
    auto startOn = [&](const char* d) { return berlin.dateValueAt(day(d), 9 * 60); };
    struct Case {
        std::optional<double> start;
        const char* today;
        const char* end;
    };
    const Case cases[] = {
        {startOn("2026-01-31"), "2026-02-10", "2026-02-27"}, {startOn("2026-01-31"), "2026-02-28", "2026-03-30"},
        {startOn("2026-03-01"), "2026-04-01", "2026-04-30"}, {startOn("2026-03-01"), "2026-03-01", "2026-03-31"},
        {startOn("2026-03-15"), "2026-06-20", "2026-07-14"}, {std::nullopt, "2026-02-10", "2026-02-28"},
        {std::nullopt, "2028-02-10", "2028-02-29"},
    };
    for (const Case& c : cases) EXPECT_EQ(dayText(budgetPeriodEnd(c.start, day(c.today), berlin)), c.end) << c.today;
}
