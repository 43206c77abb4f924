// A Cancel in an editor of an existing record discards its unsaved changes: the record reads its
// row again and is clean, so nothing of the cancelled edit stays in memory or reaches the file.
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

class RevertTest : public LedgerTest {};

// The edit touches the name, the budget and both switches, so a revert that skipped one of these
// fields would fail here.
TEST_F(RevertTest, ACancelledCategoryEditLeavesNothingInMemoryOrOnDisk) {
    ledger.addCategory("Food", "0", "100,00");
    ledger.addRow("Food", "", "30.00", "0", day(2));
    app().loadSpendCategories();
    const auto food = app().spendcategories()[0];
    // The snapshot is taken after loading but before the edit, so a later difference can come only
    // from the edit or from its write-back.
    const Rows before = ledger.snapshot();

    food->setCategory("Meals");
    food->setBudgetAmount("5.00");
    food->setBudgetON("0");
    food->setSubsON("0");
    ASSERT_TRUE(food->isDirty());
    EXPECT_TRUE(food->revert());

    EXPECT_FALSE(food->isDirty());
    EXPECT_EQ(food->category(), "Food");
    EXPECT_EQ(food->budgetAmount(), "100,00");
    EXPECT_EQ(food->budgetON(), "1");
    EXPECT_EQ(food->subsON(), "1");
    // The one entry of 30.00 against a budget of 100,00 gives 30.0 spent and 70.0 left. Both
    // survive the revert, although the fields around them are read again.
    EXPECT_EQ(food->spentAmount(), "30.0"); // the figures are kept
    EXPECT_EQ(food->leftoverAmount(), "70.0");
    ledger.restart(); // the shutdown writes back changed records: there is none
    EXPECT_EQ(ledger.snapshot(), before);
}

TEST_F(RevertTest, ACancelledAccountAndEarnAndSubcategoryEditAreDiscarded) {
    ledger.addCategory("Pay", "1", "");
    ledger.addSubCategory("Pay", "Bonus", "1");
    app().loadAccounts();
    app().loadIncomeCategories();
    app().loadIncomeSubCategories(*app().incomecategories()[0]);
    const Rows before = ledger.snapshot();

    // The three records follow the same steps (set a field, revert, compare with the stored name),
    // so a record type with its own faulty reading of the row shows up by itself.
    const auto main = app().accounts()[0];
    main->setName("Everyday");
    EXPECT_TRUE(main->revert());
    EXPECT_EQ(main->name(), "Main");
    const auto pay = app().incomecategories()[0];
    pay->setCategory("Wages");
    EXPECT_TRUE(pay->revert());
    EXPECT_EQ(pay->category(), "Pay");
    const auto bonus = app().incomesubcategories()[0];
    bonus->setSubcategory("Tips");
    EXPECT_TRUE(bonus->revert());
    EXPECT_EQ(bonus->subcategory(), "Bonus");

    // The records have three different types, so the loop reaches them through their common base,
    // where isDirty() can be asked of each.
    for (const EditableRecord* record :
         {static_cast<EditableRecord*>(main.get()), static_cast<EditableRecord*>(pay.get()),
          static_cast<EditableRecord*>(bonus.get())})
        EXPECT_FALSE(record->isDirty());
    // Restarting gives a record that was still marked changed the chance to write itself, so the
    // comparison below covers the file as well as memory.
    ledger.restart();
    EXPECT_EQ(ledger.snapshot(), before);
}

TEST_F(RevertTest, RevertReadsDroppedFieldsAgainAndTheRowAsItIsNow) {
    const int64_t key = ledger.addCategory("Food", "0", "100.00");
    app().loadSpendCategories();
    const auto food = app().spendcategories()[0];
    // The record is clean here, so dehydrating only drops its fields. The revert below therefore
    // has no old values in memory to fall back on and must go to the row.
    ASSERT_TRUE(food->dehydrate());
    food->setBudgetAmount("1.00");
    // The row changes behind the record's back. Revert has to answer "Groceries", the name stored
    // now, and not "Food", the name this record first loaded.
    ledger.exec("UPDATE tblCategories SET category='Groceries' WHERE ID=" + std::to_string(key)); // by another editor
    EXPECT_TRUE(food->revert());
    EXPECT_EQ(food->category(), "Groceries");
    EXPECT_EQ(food->budgetAmount(), "100.00");
    EXPECT_FALSE(food->isDirty());
}

TEST_F(RevertTest, ARecordWhoseRowIsGoneRevertsToNothingThatCanBeWritten) {
    const int64_t key = ledger.addCategory("Food", "0", "100.00");
    app().loadSpendCategories();
    const auto food = app().spendcategories()[0];
    food->setCategory("Meals");
    ledger.exec("DELETE FROM tblCategories WHERE ID=" + std::to_string(key));
    // False tells the caller that no row was found. The record then counts as neither loaded nor
    // dirty, and its name falls back to "Unknown".
    EXPECT_FALSE(food->revert());
    EXPECT_FALSE(food->isLoaded());
    EXPECT_FALSE(food->isDirty());
    EXPECT_EQ(food->category(), "Unknown");
    food->setCategory("Meals again");
    EXPECT_FALSE(food->dehydrate()); // never written: there is no row to write
    // A count of 0 also rules out that the late write put the deleted row back as a new one.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories"), "0");
}
