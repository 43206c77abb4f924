/*
 * Checks budget totals, budget start dates, the two exports and the balances through the app
 * object, on rows each test writes with the ledger helper. Amounts, sides (0 spending, 1 income)
 * and switches go in as text, as the tables hold them. Scope "1" keeps figures to the current
 * account, and "2" takes the accounts together. The loads of both exports fill one list, so it
 * must be read before the next load.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

// Adds nothing to LedgerTest, but gives the suite its name. GoogleTest builds a new fixture object
// for each test.
class BudgetTest : public LedgerTest {};

TEST_F(BudgetTest, WithoutABudgetedCategoryBothTotalsAreEmpty) {
    ledger.addCategory("Food", "0", "100.00", "1", "0");
    const BudgetTotals totals = app().getBudgetTotals();
    EXPECT_EQ(totals.budgetTotal, "");
    EXPECT_EQ(totals.spentTotal, "");
}

// 100.00 and 50,00 make 150.0, so the separator is read row by row. Every row belongs to one
// account, hence the same figures in both scopes.
TEST_F(BudgetTest, TotalsAddUpTheBudgetedCategoriesInBothSeparators) {
    ledger.addCategory("Food", "0", "100.00");
    ledger.addCategory("Rent", "0", "50,00");
    ledger.addCategory("Toys", "0", "70.00", "1", "0"); // not budgeted: neither its budget nor its spending
    ledger.addRow("Food", "", "20.00", "0", day(3));
    ledger.addRow("Toys", "", "5.00", "0", day(3));
    for (const char* scope : {"1", "2"}) {
        app().setCatScopeMode(scope);
        const BudgetTotals totals = app().getBudgetTotals();
        EXPECT_EQ(totals.budgetTotal, "150.0") << scope;
        EXPECT_EQ(totals.spentTotal, "20.0") << scope;
    }
}

// The categories share a name, so only the account tells them apart: a mix would give 130.0 and
// 28.0.
TEST_F(BudgetTest, PerAccountTotalsLeaveOtherAccountsOut) {
    const std::string other = std::to_string(ledger.addAccount("Savings"));
    ledger.addCategory("Food", "0", "100.00", "1");
    ledger.addCategory("Food", "0", "30.00", other);
    ledger.addRow("Food", "", "20.00", "0", day(3), "1");
    ledger.addRow("Food", "", "8.00", "0", day(3), other);
    app().setCatScopeMode("1");
    EXPECT_EQ(app().getBudgetTotals().budgetTotal, "100.0");
    EXPECT_EQ(app().getBudgetTotals().spentTotal, "20.0");
}

TEST_F(BudgetTest, ResettingTwiceLeavesOneRowWithTheSecondDate) {
    EXPECT_FALSE(app().getLastBudgetResetDate().has_value());
    app().resetBudget(day(5));
    app().resetBudget(day(9));
    // A reset replaces the account's earlier date: day(5) is gone and day(9) remains, in seconds
    // since 1970.
    EXPECT_EQ(ledger.rows("SELECT RESETDATE, AccountID FROM tblBudgetResetDates"),
              (std::vector<std::vector<std::string>>{{"1767960000.0", "1"}}));
    EXPECT_EQ(app().getLastBudgetResetDate(), day(9));
}

TEST_F(BudgetTest, TheStartDateShownFollowsTheScope) {
    const std::string other = std::to_string(ledger.addAccount("Savings"));
    app().resetBudget(day(5));
    app().setCurrentAccountID(other);
    EXPECT_FALSE(app().getLastBudgetResetDate().has_value());
    app().resetBudget(day(3));
    EXPECT_EQ(app().getLastBudgetResetDate(), day(3));

    app().setCatScopeMode("2");
    // The current account's own date is day(3), yet scope "2" shows day(5), which is both the
    // later date and the first account's.
    EXPECT_EQ(app().getLastBudgetResetDate(), day(5));
}

TEST_F(BudgetTest, ExportTransactionsCoverTheRangeWithBothEndsOldestFirst) {
    const std::string other = std::to_string(ledger.addAccount("Savings"));
    // Late is added before Early, so the expected order can only come from the dates, not the
    // keys.
    ledger.addRow("Late", "", "1.00", "0", day(20));
    ledger.addRow("Early", "", "1.00", "0", day(10));
    ledger.addRow("Outside", "", "1.00", "0", day(21));
    ledger.addRow("Theirs", "", "1.00", "0", day(15), other);

    auto categories = [&] {
        std::vector<std::string> names;
        // std::get throws if a row holds the other export's type.
        for (const auto& row : app().exporttransactions())
            names.push_back(std::get<std::shared_ptr<ExportTransaction>>(row)->category());
        return names;
    };
    app().loadExportTransactions(day(10), day(20), false);
    EXPECT_EQ(categories(), (std::vector<std::string>{"Early", "Late"}));
    app().loadExportTransactions(day(10), day(20), true);
    EXPECT_EQ(categories(), (std::vector<std::string>{"Early", "Theirs", "Late"}));
    app().loadExportTransactions(day(20), day(20), false);
    EXPECT_EQ(categories(), (std::vector<std::string>{"Late"}));
}

TEST_F(BudgetTest, TheBudgetExportListsEverySpendCategoryOfEveryAccount) {
    const std::string other = std::to_string(ledger.addAccount("Savings"));
    ledger.addCategory("Rent", "0", "500.00", "1", "0");
    ledger.addCategory("Food", "0", "100.00", other);
    ledger.addCategory("Pay", "1", "", "1");
    // Even in per-account scope the export lists Savings' Food, and Rent with its budget switch
    // off. Pay is left out as income.
    app().setCatScopeMode("1");
    app().loadExportBudgetTotals(day(1), day(30));
    std::vector<std::string> names;
    for (const auto& row : app().exporttransactions())
        names.push_back(std::get<std::shared_ptr<ExportBudgetTotals>>(row)->category());
    EXPECT_EQ(names, (std::vector<std::string>{"Food", "Rent"}));
}

TEST_F(BudgetTest, BalancesAndLastValuesPassThrough) {
    // The closing "0" marks this entry as not cleared: the balance is 100 - 10 - 5 = 85, the
    // cleared one 100 - 5 = 95.
    ledger.addRow("Food", "Lunch", "10.00", "0", day(1), "1", "0");
    ledger.addRow("Food", "Lunch", "5.00", "0", day(2), "1", "1");
    ledger.addRow("Pay", "", "100.00", "1", day(3), "1", "1");
    EXPECT_DOUBLE_EQ(app().returnBalance("1"), 85.0);
    EXPECT_DOUBLE_EQ(app().returnClearedBalance("1"), 95.0);
    EXPECT_DOUBLE_EQ(app().returnBalanceAllAccounts(), 85.0);
    EXPECT_EQ(app().returnLastAmount(SpendSubCategory("Food", "Lunch")), "5.00");
    EXPECT_EQ(app().returnLastPayee(SpendSubCategory("Food", "Lunch")), "");
    EXPECT_EQ(app().returnLastIncomeAmount(IncomeSubCategory("Pay", "")), "100.00");
    // No entry is filed under Pay/Bonus, and the answer is empty text.
    EXPECT_EQ(app().returnLastIncomePayee(IncomeSubCategory("Pay", "Bonus")), "");
}
