// Scheduled entries through the application object: the catch-up of a start, reminders, the
// projection and the budget's scheduled spending, on a real working file.
#include "format/Formatters.h"
#include "support/TestLedger.h"

#include <QCoreApplication>
#include <QTranslator>

#include <chrono>

using namespace brindlet;
using namespace brindlet::test;
using namespace brindlet::schedule;
using std::chrono::days;

namespace {

Schedule rent(const Rule& rule, bool autoEnter = true) {
    Schedule made;
    made.category = "Rent";
    made.amount = "900.00";
    made.accountID = 1;
    made.rule = rule;
    made.autoEnter = autoEnter;
    return made;
}

class SchedulesTest : public LedgerTest {
protected:
    SchedulesTest() { format::setDeviceLocale("en_US"); }

    Day today() const { return Zone::system().today(); }
    // The dates of the ledger's Rent entries, oldest first, as local days.
    std::vector<Day> rentDays() {
        std::vector<Day> found;
        for (const auto& row : ledger.rows("SELECT date FROM tblTransactions WHERE category='Rent' ORDER BY date"))
            found.push_back(Zone::system().dayOf(std::stod(row[0])));
        return found;
    }
    std::string newestAction() {
        const auto entries = journal::history(*db(), 1);
        return entries.empty() ? "" : entries.front().name;
    }
    std::vector<Day> daysFrom(Day first, int count, int step = 1) {
        std::vector<Day> list;
        for (int i = 0; i < count; ++i) list.push_back(first + days(i * step));
        return list;
    }
};

// A program closed for five days enters each of them at its start, as one action, and never
// again: not at the next start, and not after the action was undone.
TEST_F(SchedulesTest, AStartCatchesUpEveryDueDayAsOneActionAndNeverTwice) {
    ASSERT_TRUE(app().addSchedule(rent(Rule::everyDays(1, today() - days(4)))));
    ledger.restart();
    EXPECT_EQ(rentDays(), daysFrom(today() - days(4), 5));
    EXPECT_EQ(newestAction(), "Enter 5 scheduled entries");
    ASSERT_EQ(app().transactions().size(), 5u); // the history shows them
    const std::string file = ledger.scalar("SELECT COUNT(*) FROM tblJournal");

    ledger.restart();
    EXPECT_EQ(rentDays().size(), 5u);
    EXPECT_EQ(ledger.scalar("SELECT COUNT(*) FROM tblJournal"), file);

    EXPECT_EQ(app().undo().outcome, journal::Replay::Outcome::Done);
    EXPECT_TRUE(rentDays().empty());
    ledger.restart();
    EXPECT_TRUE(rentDays().empty()); // the claims stay: undone entries do not come back as due
    EXPECT_EQ(app().redo().outcome, journal::Replay::Outcome::Done);
    EXPECT_EQ(rentDays().size(), 5u);
}

TEST_F(SchedulesTest, TheCatchUpIsNamedInTheUsersLanguage) {
    int argc = 1;
    char name[] = "core_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv); // the translators need one
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    QCoreApplication::installTranslator(&german);
    const std::pair<int, const char*> cases[] = {{1, "1 geplante Buchung eintragen"},
                                                 {3, "3 geplante Buchungen eintragen"}};
    for (const auto& [count, name] : cases) {
        ledger.exec("DELETE FROM tblSchedules; DELETE FROM tblScheduleOccurrences");
        ASSERT_TRUE(app().addSchedule(rent(Rule::everyDays(1, today() - days(count - 1)))));
        ledger.restart();
        EXPECT_EQ(newestAction(), name);
    }
    QCoreApplication::removeTranslator(&german);
}

// A transfer enters both rows, dated at the schedule's time of day, in the schedule's accounts;
// an earning lands in its own account whatever account is current.
TEST_F(SchedulesTest, TransfersAndEarningsLandInTheirAccountsAtTheirTime) {
    const int64_t savings = ledger.addAccount("Savings");
    Schedule transfer = rent(Rule::everyDays(7, today()));
    transfer.kind = Kind::Transfer;
    transfer.category = "";
    transfer.amount = "40.00";
    transfer.toAccountID = savings;
    transfer.minuteOfDay = 9 * 60 + 30;
    Schedule salary = rent(Rule::everyDays(7, today()));
    salary.kind = Kind::Earn;
    salary.category = "Salary";
    salary.amount = "2000.00";
    salary.accountID = savings;
    ASSERT_TRUE(app().addSchedule(transfer));
    ASSERT_TRUE(app().addSchedule(salary));
    ledger.restart();
    const double nineThirty = Zone::system().dateValueAt(today(), 9 * 60 + 30);
    const std::string s = std::to_string(savings);
    EXPECT_EQ(ledger.rows("SELECT category, amount, income, payee, AccountID, date FROM tblTransactions "
                          "WHERE category IN ('Account','Salary') ORDER BY ID"),
              (std::vector<std::vector<std::string>>{
                  {"Account", "40.00", "0", "To Savings", "1", ledger.scalar("SELECT " + std::to_string(nineThirty))},
                  {"Account", "40.00", "1", "From Main", s, ledger.scalar("SELECT " + std::to_string(nineThirty))},
                  {"Salary", "2000.00", "1", "", s,
                   ledger.scalar("SELECT " + std::to_string(Zone::system().dateValueAt(today(), 12 * 60)))}}));
    EXPECT_EQ(app().currentAccountID(), "1");
    EXPECT_EQ(newestAction(), "Enter 2 scheduled entries");
}

// Reminders are not entered: they wait, oldest first, until each is entered or skipped once.
TEST_F(SchedulesTest, RemindersWaitUntilEnteredOrSkippedAndEachCountsOnce) {
    const InsertResult added = app().addSchedule(rent(Rule::everyWeeks(1, today() - days(14)), false));
    ASSERT_TRUE(added);
    ledger.restart();
    EXPECT_TRUE(rentDays().empty());
    auto due = app().dueReminders();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].day, today() - days(14));
    EXPECT_EQ(due[2].day, today());

    const InsertResult entered = app().enterReminder(added.key, due[1].day);
    EXPECT_GT(entered.key, 0);
    EXPECT_EQ(rentDays(), std::vector<Day>{today() - days(7)});
    EXPECT_EQ(newestAction(), "Enter scheduled entry Rent −$900.00");
    EXPECT_TRUE(app().skipReminder(added.key, due[0].day));
    EXPECT_EQ(app().dueReminders().size(), 1u);

    // Answered already: nothing more, whoever asks.
    EXPECT_EQ(app().enterReminder(added.key, due[1].day).key, -1);
    EXPECT_TRUE(app().enterReminder(added.key, due[0].day).result);
    EXPECT_EQ(rentDays().size(), 1u);
    ledger.restart();
    EXPECT_EQ(app().dueReminders().size(), 1u);
}

// Balance 1,000.00; weekly rent of 100.00 from tomorrow (days 1, 8, 15, 22, 29: five times in
// 30 days), 50.00 earned every 10 days from day 3 (days 3, 13, 23), a paused one and another
// account's: 1,000 − 500 + 150 = 650.00 at day 30.
TEST_F(SchedulesTest, TheProjectionCountsTheCurrentAccountsComingOccurrences) {
    ledger.addRow("Salary", "", "1000.00", "1", currentDateValue() - 3600);
    Schedule weekly = rent(Rule::everyWeeks(1, today() + days(1)));
    weekly.amount = "100.00";
    Schedule earning = rent(Rule::everyDays(10, today() + days(3)));
    earning.kind = Kind::Earn;
    earning.amount = "50.00";
    Schedule paused = rent(Rule::everyDays(1, today() + days(1)));
    Schedule elsewhere = rent(Rule::everyDays(1, today() + days(1)));
    elsewhere.accountID = ledger.addAccount("Savings");
    for (const Schedule& made : {weekly, earning, paused, elsewhere}) ASSERT_TRUE(app().addSchedule(made));
    ASSERT_TRUE(app().setSchedulePaused(app().schedules()[2].key, true));

    const std::vector<Schedule> schedules = app().schedules();
    const Projection coming = app().projection(schedules, today() + days(30));
    EXPECT_EQ(coming.balance, 65000);
    ASSERT_EQ(coming.occurrences.size(), 8u);
    EXPECT_EQ(coming.occurrences[0].day, today() + days(1));
    EXPECT_EQ(coming.occurrences[0].cents, -10000);
    EXPECT_EQ(coming.occurrences[1].day, today() + days(3));
    EXPECT_EQ(coming.occurrences[1].cents, 5000);
    EXPECT_TRUE(app().projection(schedules, today()).occurrences.empty());
}

// The budget period runs from its start date for a month: 30.00 of groceries every 10 days from
// tomorrow, within a period that has at least 28 days left, counts three times at most and
// once at least; only spendings count, by category.
TEST_F(SchedulesTest, TheBudgetPanelsScheduledFigureIsTheSpendingLeftInThePeriod) {
    app().resetBudget(currentDateValue() - 60);
    Schedule groceries = rent(Rule::everyDays(10, today() + days(1)));
    groceries.category = "Groceries";
    groceries.amount = "30.00";
    Schedule earning = groceries;
    earning.kind = Kind::Earn;
    earning.category = "Salary";
    ASSERT_TRUE(app().addSchedule(groceries));
    ASSERT_TRUE(app().addSchedule(earning));
    const Day end = budgetPeriodEnd(app().getLastBudgetResetDate(), today(), Zone::system());
    const int64_t times = (end - (today() + days(1))).count() / 10 + 1;
    EXPECT_EQ(app().scheduledSpendLeft(), (std::map<std::string, int64_t>{{"Groceries", 3000 * times}}));
}

} // namespace
