/*
 * Checks the records an export is made of: a transaction row, the budget figures of a category
 * over a period, and the options an export starts with. The record tests write rows through the
 * ledger, build the record from a key and the database, and compare its texts. Budget figures also
 * depend on the category scope held by the app, so the scope has to be set before the record is
 * built.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

class ExportRecordsTest : public LedgerTest {};

TEST_F(ExportRecordsTest, AnExportedTransferRowCarriesItsOwnAccount) {
    const int64_t savings = ledger.addAccount("Savings");
    app().setTempCreateDate(day(9));
    Transaction::insertNewTransferIntoDatabase(db(), "12.00", "", "memo", "", 1, savings);
    // The transfer's row in Savings is the one inserted last, so its key must be fetched before
    // anything else is inserted.
    const ExportTransaction in(db()->lastInsertRowId(), db());
    EXPECT_EQ(in.category(), "Account");
    EXPECT_EQ(in.subcategory(), "Transfer");
    EXPECT_EQ(in.accountID(), std::to_string(savings));
    EXPECT_EQ(in.income(), "1");
    EXPECT_EQ(in.payee(), "From Main");
    EXPECT_EQ(in.createdate(), day(9));

    // A key without a row gives a record of default texts and no date.
    const ExportTransaction missing(404, db());
    EXPECT_EQ(missing.category(), "No category");
    EXPECT_EQ(missing.subcategory(), "No subcategory");
    EXPECT_EQ(missing.amount(), "0.00");
    EXPECT_EQ(missing.accountID(), "");
    EXPECT_FALSE(missing.createdate().has_value());
}

TEST_F(ExportRecordsTest, BudgetFiguresCountTheRangeWithBothEnds) {
    const int64_t food = ledger.addCategory("Food", "0", "200.00");
    ledger.addRow("Food", "", "20.00", "0", day(10));
    ledger.addRow("Food", "", "30.00", "0", day(20));
    // One second past the end, so it stays out: 20 + 30 = 50 spent, and 200 - 50 = 150 left over.
    ledger.addRow("Food", "", "99.00", "0", day(20) + 1);

    const ExportBudgetTotals inRange(food, db(), day(10), day(20));
    EXPECT_EQ(inRange.category(), "Food");
    EXPECT_EQ(inRange.budgetAmount(), "200.00");
    EXPECT_EQ(inRange.spentAmount(), "50.0");
    EXPECT_EQ(inRange.leftoverAmount(), "150.0");

    // A category without rows in the period has empty figures, not zeros; a category that does not
    // exist, below, has "0.00" left over.
    const ExportBudgetTotals empty(food, db(), day(1), day(2));
    EXPECT_EQ(empty.spentAmount(), "");
    EXPECT_EQ(empty.leftoverAmount(), "");

    const ExportBudgetTotals missing(404, db(), day(1), day(2));
    EXPECT_EQ(missing.category(), "No category");
    EXPECT_EQ(missing.leftoverAmount(), "0.00");
}

// The category belongs to Savings, but what counts is the account of the rows: scope "1" takes the
// 10.00 of account 1 alone, scope "2" takes 10 + 40 = 50.
TEST_F(ExportRecordsTest, UnderPerAccountScopeOnlyTheCurrentAccountsSpendingCounts) {
    const int64_t other = ledger.addAccount("Savings");
    const int64_t theirs = ledger.addCategory("Travel", "0", "100.00", std::to_string(other));
    ledger.addRow("Travel", "", "10.00", "0", day(5), "1");
    ledger.addRow("Travel", "", "40.00", "0", day(5), std::to_string(other));
    app().setCatScopeMode("1");
    EXPECT_EQ(ExportBudgetTotals(theirs, db(), day(1), day(9)).spentAmount(), "10.0");
    app().setCatScopeMode("2");
    EXPECT_EQ(ExportBudgetTotals(theirs, db(), day(1), day(9)).spentAmount(), "50.0");
}

TEST_F(ExportRecordsTest, ExportOptionsStartAtNowWithTransactionsOfTheCurrentAccount) {
    // Read before the options are made, so their start can't be earlier than this.
    const double before = currentDateValue();
    ExportOptions options;
    EXPECT_GE(options.fromDate(), before);
    EXPECT_EQ(options.fromDate(), options.toDate());
    EXPECT_EQ(options.dataMode(), "Transactions");
    EXPECT_EQ(options.accountMode(), "Current Account");
    EXPECT_FALSE(options.allAccounts());
    options.setAccountMode("All Accounts");
    EXPECT_TRUE(options.allAccounts());

    // Totals that nothing has filled hold "0".
    BudgetTotals totals;
    EXPECT_EQ(totals.budgetTotal, "0");
    EXPECT_EQ(totals.spentTotal, "0");
}
