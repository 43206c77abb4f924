/*
 * Opens the category and subcategory editors from their lists and checks what Save, Cancel and a
 * failing statement leave behind in the controls, the records in memory and the tables. Plus
 * stores a row with a default name at once, so Save renames that row and Cancel has to delete it.
 * The switches act on the record in memory before any save, and the application writes changed
 * records back when it ends. A second launch() in a test therefore works as quitting and starting
 * again, and shows whether a cancelled edit slipped through.
 */
#include "support/SqlFaults.h"
#include "screens/entry/EntryScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/entry/SpendCustomCell.h"

using namespace brindlet;
using namespace brindlet::test;

// Seeds nothing itself: a test adds the categories it needs before launch(), or starts from an
// empty table.
class CategoryEditorsTest : public EntryScreenTest {
protected:
    // Gives null when the top screen is of another kind, which is how a test can see that the
    // editor has closed.
    EditingSpendCatViewController* spendEditor() { return top<EditingSpendCatViewController>(); }
    // Lists each category as name, budget and the two switches, the budget switch first: "Food
    // 100.00 11" has both on. An empty budget leaves two spaces in a row, as in "Gifts  01".
    // COALESCE makes a NULL budget readable, since joining a NULL would otherwise lose the whole
    // row.
    std::string storedCategories() {
        return column("category || ' ' || COALESCE(budget, 'NULL') || ' ' || BudgetON || SubsON", "tblCategories");
    }
    // Opens the editor on the first spend category, as its detail button does.
    EditingSpendCatViewController* inspectFirst() {
        tapDetailButton(openSpend()->categorytableView(), 0);
        return spendEditor();
    }
    // The alert open now as "title / message", after which its only button is tapped.
    std::string answerAlert() {
        toolkit::AlertView* alert = openAlert();
        if (!alert) return "no alert";
        // Copied before the tap, because the alert may not outlive it.
        const std::string shown = alert->title().toStdString() + " / " + alert->message().toStdString();
        EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
        tap(alert->button(0));
        return shown;
    }
};

// Walks one new category through every refusal before it saves. The budget is checked only while
// its switch is on, and always ahead of the name.
TEST_F(CategoryEditorsTest, SaveChecksTheBudgetThenTheNameThenStores) {
    launch();
    openSpend();
    tapAdd();
    EditingSpendCatViewController* editor = spendEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->textField->hasFocus());
    EXPECT_TRUE(editor->textBudgetField->isVisible());
    // The caption names the field beside it, on the field's left, apart from it and the switch.
    EXPECT_TRUE(editor->budgetLabel->isVisible());
    EXPECT_EQ(editor->budgetLabel->text(), "Budget:");
    EXPECT_LE(editor->budgetLabel->geometry().right(), editor->textBudgetField->geometry().left());
    EXPECT_LE(editor->textBudgetField->geometry().right(), editor->switchBudget->geometry().left());
    EXPECT_NEAR(editor->budgetLabel->geometry().center().y(), editor->switchBudget->geometry().center().y(), 1);

    tapSave(); // the budget switch is on and the budget empty; the name is empty too
    EXPECT_EQ(answerAlert(), "Budget Amount / Invalid Entry");
    EXPECT_EQ(openAlert(), nullptr); // only the first check speaks
    typeInto(editor->textBudgetField, "abc");
    tapSave();
    EXPECT_EQ(answerAlert(), "Budget Amount / Invalid Entry");

    tap(editor->switchBudget); // off: the caption stands alone before the switch
    EXPECT_FALSE(editor->textBudgetField->isVisible());
    EXPECT_TRUE(editor->budgetLabel->isVisible());
    EXPECT_EQ(editor->budgetLabel->text(), "Budget:");
    EXPECT_EQ(editor->budgetLabel->geometry().right(), editor->subsLabel->geometry().right());
    // The budget field was last given "abc", yet with the switch off it is no longer checked and
    // the complaint moves on to the name.
    tapSave();
    EXPECT_EQ(answerAlert(), "Category / Missing Entry");
    EXPECT_EQ(spendEditor(), editor);
    // Still the row that plus stored. The budget switch is off by now, but only in memory, so the
    // table keeps "11".
    EXPECT_EQ(storedCategories(), "New Category 0.00 11");

    typeInto(editor->textField, "Gifts");
    tapSave();
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_NE(spendEditor(), editor);
    EXPECT_EQ(storedCategories(), "Gifts  01"); // no budget, and the empty one stored
}

TEST_F(CategoryEditorsTest, ABudgetIsStoredNormalised) {
    launch();
    struct Case {
        const char* locale;
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{"en_US", "250", "250.00"}, Case{"en_US", "0", ".00"}, Case{"de_DE", "12,5", "12,50"}}) {
        SCOPED_TRACE(c.typed);
        format::setDeviceLocale(c.locale);
        // Leaves only the row that this case is about to add, so the whole table can be compared
        // with one string.
        ledger.exec("DELETE FROM tblCategories");
        openSpend();
        tapAdd();
        typeInto(spendEditor()->textBudgetField, c.typed);
        typeInto(spendEditor()->textField, "Food");
        tapSave();
        // Both switches stay as a new category has them, hence "11".
        EXPECT_EQ(storedCategories(), std::string("Food ") + c.stored + " 11");
        // The save returns to the category list; the next case opens that list from home.
        navigation().popToRootViewControllerAnimated(false);
    }
    format::setDeviceLocale("en_US");
}

// A budget stored under one separator opens in the user's and saves as it reads: "150.00" typed
// under English is "150,00" in German, and the seed's fixed "0.00" is ",00".
TEST_F(CategoryEditorsTest, AStoredBudgetOpensAsTheUsersLocaleWritesItAndSaves) {
    struct Case {
        const char* locale;
        const char* stored;
        const char* shown;
        const char* saved;
    };
    const Case cases[] = {{"de_DE", "150.00", "150,00", "150,00"},
                          {"de_DE", "0.00", ",00", ",00"},
                          {"en_US", "12,50", "12.50", "12.50"},
                          {"en_US", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.stored + "'");
        format::setDeviceLocale(c.locale);
        ledger.exec("DELETE FROM tblCategories");
        // A category without a budget gets its budget switch turned off as well, because Save
        // refuses an empty budget while the switch is on.
        ledger.addCategory("Food", "0", c.stored, "1", *c.stored ? "1" : "0");
        // Launched anew for each case, so that the records are read from the row just written.
        launch();
        EditingSpendCatViewController* editor = inspectFirst();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->textBudgetField->text(), c.shown);
        tapSave();
        EXPECT_EQ(openAlert() ? answerAlert() : "no alert", "no alert");
        EXPECT_EQ(spendEditor(), nullptr);
        // Nothing was typed, so this is the text the field showed on opening: "150.00" has become
        // "150,00" in the table too.
        EXPECT_EQ(column("budget", "tblCategories"), c.saved);
    }
    format::setDeviceLocale("en_US");
}

// Cancel has to undo changes already made to the shared record, not merely drop what was typed.
// The test looks at the record first and then at the table after a restart.
TEST_F(CategoryEditorsTest, CancelOnAStoredCategoryLeavesItAsStoredEvenAfterTheSwitchesFlipped) {
    ledger.addCategory("Food", "0", "100.00");
    launch();
    EditingSpendCatViewController* editor = inspectFirst();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->openMode(), NameEditorViewController::kExistingRecord);
    EXPECT_EQ(navigationTitle(), "Category");
    EXPECT_EQ(editor->textField->text(), "Food");
    EXPECT_EQ(editor->textBudgetField->text(), "100.00");
    EXPECT_EQ(editor->textField->placeholderText(), "Enter Spend Category");

    tap(editor->switchBudget);
    tap(editor->switchSubs);
    typeInto(editor->textField, "Meals");
    // Holding the shared pointer keeps the record available for inspection after the editor has
    // closed.
    const std::shared_ptr<SpendCategory> record = app().spendcategories().at(0);
    EXPECT_EQ(record->subsON(), "0"); // the switches change the record at once
    tapCancel();

    EXPECT_EQ(navigation().topViewController(), home().mySpendcategoryViewController());
    // Nothing of the edit stays in memory, so nothing reaches the file when the program ends.
    EXPECT_FALSE(record->isDirty());
    EXPECT_EQ(record->budgetON(), "1");
    EXPECT_EQ(record->subsON(), "1");
    EXPECT_EQ(record->category(), "Food");
    launch(); // the old application object ends, writing back what changed
    EXPECT_EQ(storedCategories(), "Food 100.00 11");
    SpendCatViewController* spend = openSpend();
    auto* row = dynamic_cast<SpendCustomCell*>(spend->categorytableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isBudgeted());
    // The label belongs to categories without subcategories, so it stays hidden while they are on.
    EXPECT_FALSE(row->subcatLabel->isVisible());
}

// Subcategories and entries refer to their category by name, not by a key. A rename must therefore
// rewrite both tables, or the old sums would vanish from the renamed row.
TEST_F(CategoryEditorsTest, ARenameCarriesTheSubcategoriesAndTheEntriesAlong) {
    ledger.addCategory("Food", "0", "100.00");
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.addSubCategory("Food", "Dinner", "0");
    // One entry with a subcategory and one without: both count for the category, 10.00 + 2.50 =
    // 12.50, which leaves 87.50 of the budget.
    ledger.addRow("Food", "Lunch", "10.00", "0", day(2));
    ledger.addRow("Food", "", "2.50", "0", day(3));
    launch();
    EditingSpendCatViewController* editor = inspectFirst();
    typeInto(editor->textField, "Meals");
    tapSave();
    SpendCatViewController* spend = home().mySpendcategoryViewController();
    EXPECT_EQ(navigation().topViewController(), spend);
    EXPECT_EQ(column("category || '/' || subcategory", "tblSubCategories"), "Meals/Lunch | Meals/Dinner");
    auto* row = dynamic_cast<SpendCustomCell*>(spend->categorytableView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(row->nameLabel->text(), "Meals");
    EXPECT_EQ(row->spentLabel->text(), "$12.50"); // what was spent under the old name
    EXPECT_EQ(row->leftoverLabel->text(), "$87.50");

    tapRow(spend->categorytableView(), {0, 0});
    EXPECT_EQ(navigationTitle(), "Meals");
    auto* subcategories = top<SpendSubCatViewController>()->subcategorytableView();
    EXPECT_EQ(visibleRowCount(subcategories), 2);
    // Lunch was added before Dinner but is the second row, so the list does not follow the order
    // of insertion.
    auto* lunch = dynamic_cast<SpendSubCustomCell*>(subcategories->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(lunch, nullptr);
    EXPECT_EQ(lunch->nameLabel->text(), "Lunch");
    // Subcategory rows show spendings with a minus sign, unlike the category row. The 2.50 without
    // a subcategory is not part of this sum.
    EXPECT_EQ(lunch->spentLabel->text(), "-$10.00");
}

TEST_F(CategoryEditorsTest, NamingANewSubcategoryCarriesTheEntriesFiledUnderItsName) {
    ledger.addCategory("Food", "0", "100.00");
    // This is the name plus gives a new subcategory. Since entries are tied to it by name, saving
    // the first real name is a rename like any other and takes this entry along.
    ledger.addRow("Food", "New subcategory", "3.00", "0", day(2));
    launch();
    tapRow(openSpend()->categorytableView(), {0, 0});
    tapAdd();
    auto* editor = top<EditingSpendSubCatViewController>();
    ASSERT_NE(editor, nullptr);
    typeInto(editor->textField, "Snacks");
    tapSave();
    auto* subcategories = top<SpendSubCatViewController>()->subcategorytableView();
    ASSERT_EQ(visibleRowCount(subcategories), 1);
    auto* snacks = dynamic_cast<SpendSubCustomCell*>(subcategories->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(snacks->nameLabel->text(), "Snacks");
    EXPECT_EQ(snacks->spentLabel->text(), "-$3.00");
    EXPECT_EQ(column("category || '/' || subcategory", "tblTransactions"), "Food/Snacks");
}

// The category and its subcategories must change together or not at all, and the typed name must
// survive for another try.
TEST_F(CategoryEditorsTest, ARenameThatCannotBeSavedKeepsTheEditorOpenAndChangesNothing) {
    ledger.addCategory("Food", "0", "100.00");
    ledger.addSubCategory("Food", "Lunch", "0");
    launch();
    EditingSpendCatViewController* editor = inspectFirst();
    typeInto(editor->textField, "Meals");
    {
        // Makes the update of the category fail as if the disk were full, until the closing brace
        // lifts the fault. The alert then carries SQLite's own text for that code.
        ScopedSqlFault fault("UPDATE tblCategories", SQLITE_FULL);
        tapSave();
    }
    EXPECT_EQ(answerAlert(), "Could Not Save Category / database or disk is full");
    EXPECT_EQ(spendEditor(), editor);
    EXPECT_EQ(editor->textField->text(), "Meals");
    EXPECT_EQ(storedCategories(), "Food 100.00 11");
    // The subcategory still has the old name, so the failed save has not left the two tables
    // disagreeing.
    EXPECT_EQ(column("category || '/' || subcategory", "tblSubCategories"), "Food/Lunch");

    tapSave(); // the fault is gone: the same entries save
    EXPECT_EQ(storedCategories(), "Meals 100.00 11");
    EXPECT_EQ(column("category || '/' || subcategory", "tblSubCategories"), "Meals/Lunch");
}

TEST_F(CategoryEditorsTest, TurningSubcategoriesOffSendsTheCategoryStraightToTheAmount) {
    ledger.addCategory("Food", "0", "100.00");
    ledger.addSubCategory("Food", "Lunch", "0");
    launch();
    EditingSpendCatViewController* editor = inspectFirst();
    tap(editor->switchSubs);
    tapSave();
    SpendCatViewController* spend = home().mySpendcategoryViewController();
    auto* row = dynamic_cast<SpendCustomCell*>(spend->categorytableView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_TRUE(row->subcatLabel->isVisible());
    // Lunch was seeded under Food, but with the switch off the tap must pass over the subcategory
    // list and carry an empty subcategory.
    tapRow(spend->categorytableView(), {0, 0});
    auto* amount = top<EditingGetAmountViewController>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->subCategory()->subcategory(), "");
}

TEST_F(CategoryEditorsTest, TheEarnCategoryEditorHasNoBudget) {
    ledger.addCategory("Salary", "1", "", "1", "", "1");
    launch();
    IncomeCatViewController* earn = openEarn();
    tapAdd();
    auto* editor = top<EditingIncomeCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField->placeholderText(), "Enter Income Category");
    EXPECT_TRUE(editor->switchSubs->isOn());
    EXPECT_EQ(editor->subsLabel->text(), "Subcategories:");
    tapSave();
    EXPECT_EQ(answerAlert(), "Category / Missing Entry");
    tapCancel();
    EXPECT_EQ(column("category", "tblCategories"), "Salary");

    tapDetailButton(earn->categorytableView(), 0);
    // The detail button opens another editor, so the pointer from the cancelled one is replaced
    // before use.
    editor = top<EditingIncomeCatViewController>();
    EXPECT_EQ(editor->textField->text(), "Salary");
    tap(editor->switchSubs);
    typeInto(editor->textField, "Wages");
    tapSave();
    // The budget switch is left out, as this editor has none. The two spaces show a budget that is
    // still empty and has not turned into NULL.
    EXPECT_EQ(column("category || ' ' || COALESCE(budget, 'NULL') || ' ' || SubsON", "tblCategories"),
              "Wages  0"); // the budget as it was
}

TEST_F(CategoryEditorsTest, AnEarnSubcategoryIsAddedNamedAndCancelled) {
    ledger.addCategory("Other", "1", "", "1", "", "1");
    launch();
    tapRow(openEarn()->categorytableView(), {0, 0});
    auto* subcategories = top<IncomeSubCatViewController>();
    ASSERT_NE(subcategories, nullptr);
    tapAdd();
    auto* editor = top<EditingIncomeSubCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(navigationTitle(), "Subcategory");
    EXPECT_EQ(editor->textField->placeholderText(), "Enter Income Subcategory");
    tapCancel();
    // Plus had already stored a row, which Cancel has removed again.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories"), "0");
    tapAdd();
    // Typed straight away, relying on the name field having the focus when the editor opens.
    type("Sales");
    pressKey(Qt::Key_Return); // Return saves, as Save does
    EXPECT_EQ(top<IncomeSubCatViewController>(), subcategories);
    EXPECT_EQ(column("category || '/' || subcategory || '/' || income", "tblSubCategories"), "Other/Sales/1");
}

// When the delete behind Cancel fails, the new row remains in the table, so the record in memory
// has to match it again.
TEST_F(CategoryEditorsTest, ANewCategoryThatCannotBeDeletedOnCancelStaysAsStored) {
    launch();
    SpendCatViewController* spend = openSpend();
    tapAdd();
    // Flipping a switch gives the record an unsaved change, which the failed Cancel has to take
    // back.
    tap(spendEditor()->switchSubs);
    const std::shared_ptr<SpendCategory> record = spendEditor()->category();
    EXPECT_TRUE(record->isDirty());
    {
        ScopedSqlFault fault("DELETE FROM tblCategories", SQLITE_IOERR);
        tapCancel();
    }
    // Compares only the 26 characters of the fixed title part and leaves out the database's own
    // wording.
    EXPECT_EQ(answerAlert().substr(0, 26), "Could Not Delete Category ");
    EXPECT_EQ(navigation().topViewController(), spend);
    // A record still marked as changed would be written back when the application ends, and the
    // flipped switch would reach the table after all.
    EXPECT_FALSE(record->isDirty());
    EXPECT_EQ(record->subsON(), "1");
    launch();
    EXPECT_EQ(storedCategories(), "New Category 0.00 11");
}
