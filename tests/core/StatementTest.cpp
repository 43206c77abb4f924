#include "backup/Snapshot.h"
#include "format/Formatters.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brindlet;
using namespace brindlet::test;
using journal::Replay;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Main (1, current) with cleared entries worth 70.00 (Pay 100.00 less Rent 30.00) and a pending
// Food 5.00; Savings (2) with a cleared entry of its own, which no statement of Main touches.
class StatementTest : public ::testing::Test {
public:
    StatementTest() {
        format::setDeviceLocale("en_US");
        ledger.start();
        ledger.addAccount("Savings");
        ledger.addRow("Pay", "", "100.00", "1", day(2), "1", "1");
        ledger.addRow("Rent", "", "30.00", "0", day(3), "1", "1");
        ledger.addRow("Food", "", "5.00", "0", day(4), "1", "0");
        ledger.addRow("Gifts", "", "9.99", "0", day(5), "2", "1");
        ledger.restart(&window);
    }
    AppDelegate& app() { return ledger.app(); }
    // Each entry as category, amount, income, payee, reconcile and statement, in key order.
    Rows entries() {
        return ledger.rows("SELECT category, subcategory, amount, income, payee, reconcile, "
                           "COALESCE(statementID, '-') FROM tblTransactions ORDER BY ID");
    }

    TestLedger ledger;
    RecordingWindow window;
};

struct FinishCase {
    const char* name;
    int64_t balanceCents;
    Rows adjustment;        // the entry added, if any
    const char* actionName; // the journal's name of the finish
};

// A zero difference reconciles the cleared entries alone; a difference is one cleared entry of
// exactly that many cents, an earning above the cleared balance, a spending below.
TEST_F(StatementTest, FinishingReconcilesTheClearedEntriesWithAnAdjustmentForAnyDifference) {
    // Pay and Rent reconciled with the statement; Food pending and Savings' Gifts left alone.
    const Rows reconciled = {{"Pay", "", "100.00", "1", "", "1", "1"},
                             {"Rent", "", "30.00", "0", "", "1", "1"},
                             {"Food", "", "5.00", "0", "", "0", "-"},
                             {"Gifts", "", "9.99", "0", "", "1", "-"}};
    const auto adjustment = [](const char* amount, const char* income) {
        return Rows{{"Account", "Adjustment", amount, income, "Statement Jan 31, 2026", "1", "1"}};
    };
    const std::vector<FinishCase> cases = {
        {"zero difference", 7000, {}, "Finish statement of Jan 31, 2026"},
        {"statement above", 7250, adjustment("2.50", "1"),
         "Finish statement of Jan 31, 2026 with an adjustment of $2.50"},
        {"statement below by a cent", 6999, adjustment(".01", "0"),
         "Finish statement of Jan 31, 2026 with an adjustment of -$0.01"},
        {"overdrawn statement", -12345, adjustment("193.45", "0"),
         "Finish statement of Jan 31, 2026 with an adjustment of -$193.45"},
    };
    const auto before = ledger.dump();
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app().finishStatement(day(31), c.balanceCents));
        Rows expected = reconciled;
        expected.insert(expected.end(), c.adjustment.begin(), c.adjustment.end());
        EXPECT_EQ(entries(), expected);
        EXPECT_EQ(ledger.rows("SELECT AccountID, date, balance FROM tblStatements"),
                  (Rows{{"1", std::to_string(static_cast<int64_t>(day(31))) + ".0", std::to_string(c.balanceCents)}}));
        EXPECT_EQ(app().clearedCents(), c.balanceCents); // the cleared balance now meets the statement
        ASSERT_TRUE(app().nextUndo());
        EXPECT_EQ(app().nextUndo()->name, c.actionName);
        ASSERT_EQ(app().undo().outcome, Replay::Outcome::Done);
        EXPECT_EQ(ledger.dump(), before); // undo un-reconciles, and the adjustment goes
    }
}

// The next statement starts where the last one ended and takes only what no statement holds yet.
TEST_F(StatementTest, AStatementAfterAPreviousOneTakesOnlyTheEntriesClearedSince) {
    EXPECT_FALSE(app().lastStatement());
    ASSERT_TRUE(app().finishStatement(day(31), 7000));
    ASSERT_TRUE(app().lastStatement());
    EXPECT_EQ(app().lastStatement()->balanceCents, 7000);

    const auto food = std::find_if(app().transactionsPending().begin(), app().transactionsPending().end(),
                                   [](const auto& t) { return t->category() == "Food"; });
    ASSERT_NE(food, app().transactionsPending().end());
    ASSERT_TRUE(app().reconcileTransaction(**food, true));
    ASSERT_TRUE(app().finishStatement(day(59), 6500));

    EXPECT_EQ(ledger.rows("SELECT category, statementID FROM tblTransactions ORDER BY ID"),
              (Rows{{"Pay", "1"}, {"Rent", "1"}, {"Food", "2"}, {"Gifts", "NULL"}}));
    EXPECT_EQ(app().lastStatement()->key, 2);
    EXPECT_EQ(app().lastStatement()->balanceCents, 6500);
    EXPECT_DOUBLE_EQ(app().lastStatement()->date, day(59));
    // Savings has no statement of its own.
    app().setCurrentAccountID("2");
    EXPECT_FALSE(app().lastStatement());
    EXPECT_EQ(app().clearedCents(), -999);
}

// Amounts of both separators are summed exactly in cents, and an adjustment is written in the
// locale's form.
TEST_F(StatementTest, FiguresAreWholeCentsWhateverTheSeparator) {
    format::setDeviceLocale("de_DE");
    ledger.addRow("Cafe", "", "0,10", "0", day(6), "1", "1");
    ledger.addRow("Cafe", "", "0.20", "0", day(7), "1", "1");
    EXPECT_EQ(app().clearedCents(), 6970);
    ASSERT_TRUE(app().finishStatement(day(31), 6969));
    EXPECT_EQ(ledger.scalar("SELECT amount || '/' || income FROM tblTransactions WHERE subcategory='Adjustment'"),
              ",01/0");
    EXPECT_EQ(app().clearedCents(), 6969);
    format::setDeviceLocale("en_US");
}

TEST_F(StatementTest, TheStatementOfAnEntryIsTheOneItWasReconciledWith) {
    const auto& list = app().transactions();
    const auto entry = [&](const std::string& category) {
        return *std::find_if(list.begin(), list.end(), [&](const auto& t) { return t->category() == category; });
    };
    EXPECT_FALSE(app().statementOfEntry(*entry("Rent")));
    ASSERT_TRUE(app().finishStatement(day(31), 7000));
    const auto rent = app().statementOfEntry(*entry("Rent"));
    ASSERT_TRUE(rent);
    EXPECT_DOUBLE_EQ(rent->date, day(31));
    EXPECT_FALSE(app().statementOfEntry(*entry("Food")));
}

// An older file gains the table and the column; its entries are cleared or pending as before and
// held by no statement, and an action recorded before the column came still undoes.
TEST(StatementUpgrade, AnOlderFileGainsTheStatementsAndItsJournalStillUndoes) {
    TestLedger ledger;
    ledger.start();
    ledger.addRow("Pay", "", "100.00", "1", day(2), "1", "1");
    ledger.addRow("Food", "", "5.00", "0", day(3), "1", "0");
    ledger.restart();
    ASSERT_TRUE(ledger.app().removeTransaction(ledger.app().transactions().front())); // Food, the newest
    ledger.stop();
    {
        // The file as the version before statements left it.
        Database db;
        ASSERT_EQ(db.open(ledger.documentsFolder() + "/" + kDatabaseFileName), SQLITE_OK);
        ASSERT_TRUE(db.execute("ALTER TABLE tblTransactions DROP COLUMN statementID"));
        ASSERT_TRUE(db.execute("DROP TABLE tblStatements"));
    }
    ledger.restart();
    EXPECT_EQ(ledger.rows("SELECT category, reconcile, COALESCE(statementID, '-') FROM tblTransactions ORDER BY ID"),
              (Rows{{"Pay", "1", "-"}}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblStatements"), "0");

    ASSERT_EQ(ledger.app().undo().outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.rows("SELECT category, reconcile, COALESCE(statementID, '-') FROM tblTransactions ORDER BY ID"),
              (Rows{{"Pay", "1", "-"}, {"Food", "0", "-"}}));
    ASSERT_TRUE(ledger.app().finishStatement(day(31), 10000));
    EXPECT_EQ(ledger.scalar("SELECT statementID FROM tblTransactions WHERE category='Pay'"), "1");
}

// What removes many rows keeps a copy of the file first: Delete All Transactions and an
// account's delete, each under its own reason.
TEST_F(StatementTest, DeletingAllEntriesOrAnAccountTakesASnapshotFirst) {
    const auto reasons = [&] {
        std::vector<std::string> words;
        for (const auto& snapshot : backup::listSnapshots(app().workingDatabasePath()))
            words.emplace_back(backup::wordOf(snapshot.reason));
        std::sort(words.begin(), words.end());
        return words;
    };
    const std::vector<std::string> before = reasons();
    ASSERT_TRUE(app().deleteAllTransactions(1));
    auto expected = before;
    expected.push_back("delete-all");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reasons(), expected);
    // The snapshot holds the entries the delete took.
    const auto snapshots = backup::listSnapshots(app().workingDatabasePath());
    const auto deleteAll = std::find_if(snapshots.begin(), snapshots.end(), [](const backup::Snapshot& s) {
        return s.reason == backup::Reason::DeleteAll;
    });
    ASSERT_NE(deleteAll, snapshots.end());
    EXPECT_EQ(backup::detailsOf(*deleteAll).entries, 4);

    const auto savings = app().accounts().back();
    ASSERT_EQ(savings->name(), "Savings");
    ASSERT_TRUE(app().removeAccount(savings));
    expected.push_back("account-delete");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reasons(), expected);
    EXPECT_TRUE(window.alerts.empty());
}

} // namespace
