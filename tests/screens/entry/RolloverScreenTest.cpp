/*
 * Checks how money left or overspent in an ended budget period shows in the current one, on the
 * spend list and in the category editor. The fixture writes the categories, two budget resets and
 * three spendings first; a test then stores rollover modes if it needs them, launches the app and
 * reads the labels. Food is row 0 and Fun row 1 here, so a further category could shift the
 * indexes the tests use.
 */
#include "reports/BudgetHistory.h"
#include "screens/entry/EntryScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/entry/SpendCustomCell.h"
#include "screens/home/ChoiceListViewController.h"

using namespace brindlet;
using namespace brindlet::test;
using reports::RolloverMode;

namespace {

// Food (budget 100.00) and Fun (50.00) over two periods of account 1: the first ended on day 40,
// the current one began then.
class RolloverScreenTest : public EntryScreenTest {
protected:
    void SetUp() override {
        // With other categories gone, the panel sums just Food and Fun.
        ledger.exec("DELETE FROM tblCategories");
        food = ledger.addCategory("Food", "0", "100.00");
        fun = ledger.addCategory("Fun", "0", "50.00");
        // The later reset, day 40, opens the current period. Day 20 then lies in the ended period,
        // whose balance can be carried, and day 50 in the current one.
        ASSERT_TRUE(ledger.app().resetBudget(day(10)));
        ASSERT_TRUE(ledger.app().resetBudget(day(40)));
        ledger.addRow("Food", "", "80.00", "0", day(20)); // 20.00 left
        ledger.addRow("Fun", "", "65.00", "0", day(20));  // 15.00 overspent
        ledger.addRow("Food", "", "30.00", "0", day(50));
    }
    // Gives null when the row has no cell or one of another type.
    SpendCustomCell* row(SpendCatViewController* screen, int index) {
        return dynamic_cast<SpendCustomCell*>(screen->categorytableView()->cellForRowAtIndexPath({0, index}));
    }
    int64_t food = 0, fun = 0;
};

} // namespace

TEST_F(RolloverScreenTest, ARowShowsItsBudgetWithTheCarryAndThePanelAddsItUp) {
    ASSERT_TRUE(reports::setRolloverMode(ledger.db(), food, RolloverMode::CarryLeft, 0));
    ASSERT_TRUE(reports::setRolloverMode(ledger.db(), fun, RolloverMode::CarryLeftAndOverspent, 0));
    launch();
    SpendCatViewController* spend = openSpend();
    ASSERT_NE(spend, nullptr);
    SpendCustomCell* foodRow = row(spend, 0);
    SpendCustomCell* funRow = row(spend, 1);
    ASSERT_NE(foodRow, nullptr);
    ASSERT_NE(funRow, nullptr);
    // 100.00 of its own plus 20.00 carried is 120.00; the 30.00 of day 50 leaves 90.00.
    EXPECT_EQ(foodRow->budgetLabel->text(), "$120.00");
    EXPECT_EQ(foodRow->carriedLabel->text(), "carried +$20.00");
    EXPECT_TRUE(foodRow->carriedLabel->isVisible());
    EXPECT_EQ(foodRow->spentLabel->text(), "$30.00");
    EXPECT_EQ(foodRow->leftoverLabel->text(), "$90.00");
    // An overspending lowers the next budget: 50.00 - 15.00 = 35.00.
    EXPECT_EQ(funRow->budgetLabel->text(), "$35.00");
    EXPECT_EQ(funRow->carriedLabel->text(), "carried -$15.00");
    EXPECT_EQ(funRow->leftoverLabel->text(), "$35.00"); // nothing spent yet
    // The panel counts budgets with their carry: 120.00 + 35.00 = 155.00, less 30.00 spent is
    // 125.00.
    EXPECT_EQ(spend->budgetedamountLabel->text(), "$155.00");
    EXPECT_EQ(spend->spendamountLabel->text(), "$30.00");
    EXPECT_EQ(spend->leftoveramountLabel->text(), "$125.00");
}

// No mode is stored here, so the 20.00 left in the first period is not added: the total stays
// 100.00 + 50.00.
TEST_F(RolloverScreenTest, StartingFreshShowsNoCarry) {
    launch();
    SpendCatViewController* spend = openSpend();
    ASSERT_NE(spend, nullptr);
    EXPECT_FALSE(row(spend, 0)->carriedLabel->isVisible());
    EXPECT_EQ(row(spend, 0)->budgetLabel->text(), "$100.00");
    EXPECT_EQ(spend->budgetedamountLabel->text(), "$150.00");
}

TEST_F(RolloverScreenTest, TheEditorChoosesTheRolloverFromTheCurrentPeriodOn) {
    launch();
    tapDetailButton(openSpend()->categorytableView(), 0);
    auto* editor = top<EditingSpendCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rolloverButton->currentTitle(), "Start fresh");
    tap(editor->rolloverButton);
    auto* choices = top<ChoiceListViewController>();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(navigationTitle(), "Rollover");
    ASSERT_EQ(visibleRowCount(choices->choicesTableView), 3);
    EXPECT_EQ(choices->choicesTableView->cellForRowAtIndexPath({0, 2})->textLabel()->text(),
              "Carry over what is left and what is overspent");
    tapRow(choices->choicesTableView, {0, 1});
    // The same pointer: choosing returns to the editor that opened the list, with its unsaved
    // state.
    ASSERT_EQ(top<EditingSpendCatViewController>(), editor);
    EXPECT_EQ(editor->rolloverButton->currentTitle(), "Carry over what is left");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblRolloverModes"), "0"); // nothing before Save
    tapSave();
    // Joins three values into one text: the category's ID, mode 1, and SQLite's 1 for a true
    // comparison, which shows that Since is day 40, the start of the current period.
    EXPECT_EQ(ledger.scalar("SELECT CategoryID || ' ' || Mode || ' ' || (Since = " + std::to_string(day(40)) +
                            ") FROM tblRolloverModes"),
              std::to_string(food) + " 1 1");
    auto* spend = top<SpendCatViewController>();
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(row(spend, 0)->carriedLabel->text(), "carried +$20.00");
}

TEST_F(RolloverScreenTest, WithoutABudgetThereIsNoRolloverToChoose) {
    launch();
    tapDetailButton(openSpend()->categorytableView(), 0);
    auto* editor = top<EditingSpendCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->rolloverButton->isVisible());
    tap(editor->switchBudget);
    EXPECT_FALSE(editor->rolloverButton->isVisible());
    EXPECT_FALSE(editor->rolloverLabel->isVisible());
}
