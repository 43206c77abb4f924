// Every figure sums amount texts in whole cents, each text read by its own separator and sign.
// One case, every reader: the category by key and by list, its subcategory, the earn side, the
// budget export, the budget totals and the balances.
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

using namespace brindlet;
using namespace brindlet::test;

namespace {

struct SumCase {
    const char* name;
    std::vector<std::string> amounts; // spendings of Food/Lunch in the period, in this order
    std::string budget;
    std::string spent;    // figure text: "" when nothing was spent
    std::string leftover; // figure text
    double balance;       // of the account: minus the spendings
    std::string budgetTotal;
};

const SumCase kCases[] = {
    // The three faults of the old comma-decimal sum.
    {"negative comma texts keep their sign", {"20,00", "-12,34"}, "10,00", "7.66", "2.34", -7.66, "10.0"},
    {"a negative comma text below one", {"-,50"}, "1,00", "-0.5", "1.5", 0.5, "1.0"},
    {"both separators in one set, comma row first", {"12,34", "1.50"}, "20.00", "13.84", "6.16", -13.84, "20.0"},
    {"both separators in one set, point row first", {"1.50", "12,34"}, "20.00", "13.84", "6.16", -13.84, "20.0"},
    {"no binary residue", {"1.10", "2.20"}, "3.30", "3.3", "0.0", -3.3, "3.3"},
    // The worked examples, which still hold.
    {"comma texts", {"12,34", "1,50"}, "0.00", "13.84", "-13.84", -13.84, "0.0"},
    {"point texts", {"12.34", "1.50"}, "0.00", "13.84", "-13.84", -13.84, "0.0"},
    {"no rows", {}, "150,00", "", "", 0.0, "150.0"},
    {"budget 100,00, spent 30.00 and 12.50", {"30.00", "12.50"}, "100,00", "42.5", "57.5", -42.5, "100.0"},
    {"budget 200.00, spent 50.00", {"50.00"}, "200.00", "50.0", "150.0", -50.0, "200.0"},
    {"an empty text counts 0", {"", "1,00"}, "", "1.0", "-1.0", -1.0, "0.0"},
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class FigureSumsTest : public LedgerTest, public ::testing::WithParamInterface<SumCase> {};

} // namespace

TEST_P(FigureSumsTest, EveryReaderGivesTheSameExactFigures) {
    const SumCase& c = GetParam();
    const int64_t food = ledger.addCategory("Food", "0", c.budget);
    ledger.addSubCategory("Food", "Lunch", "0");
    const int64_t pay = ledger.addCategory("Pay", "1", "");
    for (const auto& amount : c.amounts) {
        ledger.addRow("Food", "Lunch", amount, "0", day(5));
        ledger.addRow("Pay", "", amount, "1", day(5), "2"); // the same texts earned in another account
    }
    for (const char* scope : {"1", "2"}) {
        SCOPED_TRACE(scope);
        app().setCatScopeMode(scope);
        const SpendCategory byKey(food, db());
        EXPECT_EQ(byKey.spentAmount(), c.spent);
        EXPECT_EQ(byKey.leftoverAmount(), c.leftover);
        app().loadSpendCategories();
        ASSERT_EQ(app().spendcategories().size(), 1u);
        EXPECT_EQ(app().spendcategories()[0]->spentAmount(), c.spent);
        EXPECT_EQ(app().spendcategories()[0]->leftoverAmount(), c.leftover);
        app().loadSpendSubCategories(byKey);
        ASSERT_EQ(app().spendsubcategories().size(), 1u);
        EXPECT_EQ(app().spendsubcategories()[0]->spentAmount(), c.spent);

        app().loadExportBudgetTotals(day(1), day(9));
        ASSERT_EQ(app().exporttransactions().size(), 1u);
        const auto& exported = std::get<std::shared_ptr<ExportBudgetTotals>>(app().exporttransactions()[0]);
        EXPECT_EQ(exported->spentAmount(), c.spent);
        EXPECT_EQ(exported->leftoverAmount(), c.leftover);

        const BudgetTotals totals = app().getBudgetTotals();
        EXPECT_EQ(totals.spentTotal, c.spent.empty() ? "0.0" : c.spent); // a budgeted category adds 0
        EXPECT_EQ(totals.budgetTotal, c.budgetTotal);
    }
    // The earnings are the same texts, booked in account 2: only the shared scope sees them.
    app().setCatScopeMode("2");
    EXPECT_EQ(IncomeCategory(pay, db()).spentAmount(), c.spent);

    const double balance = app().returnBalance("1");
    EXPECT_EQ(balance, c.balance); // exact: the sum is made of cents
    EXPECT_EQ(app().returnClearedBalance("1"), c.balance);
    EXPECT_EQ(app().returnBalance("2"), -c.balance);
    EXPECT_EQ(app().returnBalanceAllAccounts(), 0.0);
    EXPECT_FALSE(std::signbit(app().returnBalanceAllAccounts())); // never shown as "-$0.00"
}

INSTANTIATE_TEST_SUITE_P(Sums, FigureSumsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SumCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The residue of the old floating-point sums: +0.30 -0.10 -0.20 is exactly nothing.
TEST_F(LedgerTest, ABalanceOfCentsThatCancelIsExactlyZero) {
    ledger.addRow("Pay", "", "0.30", "1", day(1));
    ledger.addRow("Food", "", "0.10", "0", day(1));
    ledger.addRow("Food", "", "0,20", "0", day(1), "1", "0");
    EXPECT_EQ(app().returnBalance("1"), 0.0);
    EXPECT_FALSE(std::signbit(app().returnBalance("1")));
    EXPECT_EQ(app().returnClearedBalance("1"), 0.2);
    EXPECT_EQ(app().returnBalances("1").balance, 0.0);
    EXPECT_EQ(app().returnBalances("1").cleared, 0.2);
}

TEST_F(LedgerTest, TheSwitcherBalancesComeFromOneGroupedStatementPerAccount) {
    const int64_t savings = ledger.addAccount("Savings");
    ledger.addRow("Pay", "", "100,00", "1", day(1));
    ledger.addRow("Food", "", "10.25", "0", day(1));
    ledger.addRow("Pay", "", "5.00", "1", day(1), std::to_string(savings));
    ledger.addRow("Gift", "", "0,25", "1", day(1), "7"); // an account that is gone still counts in the total
    ledger.addRow("Fee", "", "1,10", "0", day(2), std::to_string(savings), "0");
    const auto balances = app().returnBalancesByAccount();
    std::map<int64_t, std::pair<double, double>> seen;
    for (const auto& [account, sums] : balances.byAccount) {
        seen[account] = {sums.balance, sums.cleared};
        EXPECT_EQ(app().returnBalance(std::to_string(account)), sums.balance);
        EXPECT_EQ(app().returnClearedBalance(std::to_string(account)), sums.cleared);
    }
    EXPECT_EQ(seen, (std::map<int64_t, std::pair<double, double>>{
                        {1, {89.75, 89.75}}, {savings, {3.9, 5.0}}, {7, {0.25, 0.25}}}));
    EXPECT_EQ(balances.total.balance, 93.9);
    EXPECT_EQ(balances.total.cleared, 95.0);
    EXPECT_EQ(app().returnBalanceAllAccounts(), balances.total.balance);
}

// Balances asked again are not summed again, but any change to the file shows at once: one made
// here, or one committed by another connection.
TEST_F(LedgerTest, KeptBalancesFollowEveryChangeOfTheFile) {
    ledger.addRow("Pay", "", "10.00", "1", day(1));
    EXPECT_EQ(app().returnBalance("1"), 10.0);
    ledger.addRow("Food", "", "2.50", "0", day(1), "1", "0");
    EXPECT_EQ(app().returnBalance("1"), 7.5);
    EXPECT_EQ(app().returnClearedBalance("1"), 10.0);
    {
        Database other;
        ASSERT_EQ(other.open(ledger.documentsFolder() + "/BrindletDB.sql"), SQLITE_OK);
        ASSERT_EQ(other.run("UPDATE tblTransactions SET reconcile='1'"), SQLITE_DONE);
    }
    EXPECT_EQ(app().returnClearedBalance("1"), 7.5);
    EXPECT_EQ(app().returnBalance("2"), 0.0);
}
