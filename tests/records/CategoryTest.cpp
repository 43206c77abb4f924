/*
 * Checks the spending and earning category records, and their subcategories, by adding rows to a
 * ledger and comparing the sums that the records give as texts. Entries belong to a category by
 * its name, and the budget start date and the scope mode set through app() decide which of them
 * count. Tests build a new record after a change of rows, start date or scope before they read a
 * sum.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

class CategoryTest : public LedgerTest {
protected:
    // Builds the record anew on each call, so a figure read through it reflects rows added since
    // the last one.
    SpendCategory spend(int64_t key) { return SpendCategory(key, db()); }
};

TEST_F(CategoryTest, SpentAndLeftOverOfThePeriodAsTexts) {
    const int64_t food = ledger.addCategory("Food", "0", "100,00");
    const int64_t rent = ledger.addCategory("Rent", "0", "500.00");
    ledger.addRow("Food", "", "30.00", "0", day(2));
    ledger.addRow("Food", "Lunch", "12.50", "0", day(3));
    ledger.addRow("Food", "", "99.00", "1", day(3)); // an earning does not count as spent

    // 30.00 and 12.50 give 42.5, with the Lunch entry counted in its parent category. The budget
    // text keeps its comma but is reckoned as 100, which leaves 57.5.
    const SpendCategory figures = spend(food);
    EXPECT_EQ(figures.category(), "Food");
    EXPECT_EQ(figures.budgetAmount(), "100,00");
    EXPECT_EQ(figures.spentAmount(), "42.5");
    EXPECT_EQ(figures.leftoverAmount(), "57.5");
    EXPECT_EQ(figures.budgetON(), "1");
    EXPECT_EQ(figures.subsON(), "1");

    const SpendCategory nothing = spend(rent);
    // Without a counted entry both figures are empty texts; the leftover is not the full 500.00.
    EXPECT_EQ(nothing.spentAmount(), "");
    EXPECT_EQ(nothing.leftoverAmount(), "");
}

TEST_F(CategoryTest, OnlySpendingStrictlyAfterTheBudgetStartCounts) {
    const int64_t food = ledger.addCategory("Food", "0", "100.00");
    app().resetBudget(day(10));
    // Stands exactly on the start date and is left out, so the later sum is 2.0 and not 3.0.
    ledger.addRow("Food", "", "1.00", "0", day(10));
    EXPECT_EQ(spend(food).spentAmount(), "");
    ledger.addRow("Food", "", "2.00", "0", day(10) + 1);
    EXPECT_EQ(spend(food).spentAmount(), "2.0");
}

TEST_F(CategoryTest, TheScopeDecidesWhoseSpendingAndWhoseStartDateCount) {
    const int64_t other = ledger.addAccount("Savings");
    const std::string otherID = std::to_string(other);
    const int64_t food = ledger.addCategory("Food", "0", "100.00", "1");
    ledger.addRow("Food", "", "10.00", "0", day(5), "1");
    ledger.addRow("Food", "", "20.00", "0", day(5), otherID);
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(4)) + ", " + otherID + ")");
    ledger.addRow("Food", "", "40.00", "0", day(3), "1"); // before the other account's start date

    // Mode 1 counts account 1 alone and does not apply the other account's start date: 10 + 40 =
    // 50. Mode 2 counts both accounts, but only after that start date, day 4, so the 40 of day 3
    // drops out: 10 + 20 = 30, leaving 70 of 100.
    app().setCatScopeMode("1");
    EXPECT_EQ(spend(food).spentAmount(), "50.0");
    app().setCatScopeMode("2");
    EXPECT_EQ(spend(food).spentAmount(), "30.0");
    EXPECT_EQ(spend(food).leftoverAmount(), "70.0");
}

TEST_F(CategoryTest, RenamingACategoryLeavesItsSpendingBehind) {
    const int64_t food = ledger.addCategory("Food", "0", "100.00");
    ledger.addRow("Food", "", "10.00", "0", day(5));
    SpendCategory record = spend(food);
    record.setCategory("Meals");
    record.setBudgetAmount("80.00");
    record.dehydrate();
    EXPECT_EQ(ledger.scalar("SELECT category || '|' || budget || '|' || BudgetON FROM tblCategories"), "Meals|80.00|1");
    // The entry still carries the name Food, so the record now called Meals finds nothing to sum.
    EXPECT_EQ(spend(food).spentAmount(), "");
}

TEST_F(CategoryTest, SpendCategoryDefaultsAndInsert) {
    const int64_t key = SpendCategory::insertNewSpendCategoryIntoDatabase(db()).key;
    EXPECT_EQ(ledger.scalar("SELECT category || '|' || income || '|' || budget || '|' || AccountID || '|' || "
                            "BudgetON || '|' || SubsON FROM tblCategories WHERE ID=" +
                            std::to_string(key)),
              "New Category|0|0.00|1|1|1");

    // A key without a row gives 0.00 as the spent amount, unlike an existing category without
    // entries, which gives an empty text.
    const SpendCategory missing = spend(404);
    EXPECT_EQ(missing.category(), "No category");
    EXPECT_EQ(missing.budgetAmount(), "0.00");
    EXPECT_EQ(missing.spentAmount(), "0.00");
    EXPECT_EQ(missing.leftoverAmount(), "0.00");

    SpendCategory gone = spend(key);
    gone.deleteFromDatabase();
    // Writing a deleted record back must not bring its row to life: hydrate() then finds none and
    // sets Unknown, a different fallback from the constructor's "No category".
    gone.dehydrate();
    gone.hydrate();
    EXPECT_EQ(gone.category(), "Unknown");
    EXPECT_EQ(gone.budgetAmount(), "0.00");
    EXPECT_EQ(gone.budgetON(), "1");
}

TEST_F(CategoryTest, SubcategoriesSumOnlyTheirOwnParentsEntries) {
    const int64_t foodLunch = ledger.addSubCategory("Food", "Lunch", "0");
    const int64_t workLunch = ledger.addSubCategory("Work", "Lunch", "0");
    ledger.addRow("Food", "Lunch", "5.00", "0", day(5));
    ledger.addRow("Work", "Lunch", "7,00", "0", day(5));
    ledger.addRow("Work", "Lunch", "1,50", "0", day(6));
    ledger.addRow("Food", "", "9.00", "0", day(6)); // entered without subcategory

    // Both parents have a subcategory named Lunch, so matching by that name alone would mix 5.00
    // with 7,00 and 1,50.
    for (const char* scope : {"1", "2"}) {
        app().setCatScopeMode(scope);
        EXPECT_EQ(SpendSubCategory(foodLunch, db()).spentAmount(), "5.0") << scope;
        EXPECT_EQ(SpendSubCategory(workLunch, db()).spentAmount(), "8.5") << scope;
    }
    const int64_t food = ledger.addCategory("Food", "0", "0.00");
    // The parent also takes in the 9.00 entered without a subcategory: 5 + 9 = 14.
    EXPECT_EQ(spend(food).spentAmount(), "14.0");
}

TEST_F(CategoryTest, SubcategoryInsertRenameAndDefaults) {
    const int64_t parent = ledger.addCategory("Food", "0", "0.00");
    const int64_t key = SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(db(), spend(parent)).key;
    SpendSubCategory record(key, db());
    EXPECT_EQ(record.category(), "Food");
    EXPECT_EQ(record.subcategory(), "New subcategory");
    EXPECT_EQ(record.spentAmount(), "");
    record.setSubcategory("Snacks");
    record.dehydrate();
    EXPECT_EQ(ledger.scalar("SELECT category || '|' || subcategory || '|' || income FROM tblSubCategories"),
              "Food|Snacks|0");

    const SpendSubCategory missing(404, db());
    EXPECT_EQ(missing.category(), "No category");
    EXPECT_EQ(missing.subcategory(), "No subcategory");
    EXPECT_EQ(missing.spentAmount(), "0.00");

    // Built from names alone, without a key or a ledger, so database() is null.
    const SpendSubCategory nameOnly("Food", "");
    EXPECT_EQ(nameOnly.category(), "Food");
    EXPECT_EQ(nameOnly.subcategory(), "");
    EXPECT_EQ(nameOnly.database(), nullptr);
}

TEST_F(CategoryTest, EarnCategoriesSumEarningsOfThePeriod) {
    const int64_t key = IncomeCategory::insertNewIncomeCategoryIntoDatabase(db()).key;
    // Unlike a new spending category, an earning one starts with no budget and no budget flag:
    // both are NULL.
    EXPECT_EQ(ledger.rows("SELECT category, income, budget, BudgetON, SubsON, AccountID FROM tblCategories"),
              (std::vector<std::vector<std::string>>{{"New Category", "1", "NULL", "NULL", "1", "1"}}));
    ledger.exec("UPDATE tblCategories SET category='Pay'");
    ledger.addRow("Pay", "", "100,00", "1", day(5));
    ledger.addRow("Pay", "Bonus", "25,50", "1", day(6));
    ledger.addRow("Pay", "", "3.00", "0", day(6)); // a spending in a category of that name
    IncomeCategory pay(key, db());
    EXPECT_EQ(pay.category(), "Pay");
    EXPECT_EQ(pay.spentAmount(), "125.5");
    EXPECT_EQ(pay.subsON(), "1");

    // Day 7 puts the earnings of days 5 and 6 before the period, so the 125.5 becomes an empty
    // text until the one of day 8 arrives.
    app().resetBudget(day(7));
    EXPECT_EQ(IncomeCategory(key, db()).spentAmount(), "");
    ledger.addRow("Pay", "", "10.00", "1", day(8));
    EXPECT_EQ(IncomeCategory(key, db()).spentAmount(), "10.0");
}

TEST_F(CategoryTest, EarnCategoryScopeAndSubcategories) {
    const int64_t other = ledger.addAccount("Savings");
    const int64_t key = ledger.addCategory("Pay", "1", "", "1");
    ledger.addRow("Pay", "Bonus", "10.00", "1", day(5), "1");
    ledger.addRow("Pay", "Bonus", "20.00", "1", day(5), std::to_string(other));
    const int64_t bonus = ledger.addSubCategory("Pay", "Bonus", "1");

    app().setCatScopeMode("1");
    EXPECT_EQ(IncomeCategory(key, db()).spentAmount(), "10.0");
    EXPECT_EQ(IncomeSubCategory(bonus, db()).spentAmount(), "10.0");
    app().setCatScopeMode("2");
    EXPECT_EQ(IncomeCategory(key, db()).spentAmount(), "30.0");
    EXPECT_EQ(IncomeSubCategory(bonus, db()).spentAmount(), "30.0");

    IncomeCategory record(key, db());
    record.setSubsON("0");
    record.dehydrate();
    EXPECT_EQ(ledger.scalar("SELECT SubsON FROM tblCategories WHERE ID=" + std::to_string(key)), "0");
    EXPECT_EQ(IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(db(), IncomeCategory(key, db())).key > 0, true);
    // Bonus is one of the two; the other was just inserted under the parent's name Pay with the
    // income flag set.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories WHERE income='1' AND category='Pay'"), "2");
}
