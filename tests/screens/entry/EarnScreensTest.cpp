/*
 * Checks the earning side: the sums in the category and subcategory lists, the way from a
 * subcategory to a saved amount, and adding and deleting categories. The sums come from entries
 * matched by name and marked as income, counted from the last budget reset on. The seed therefore
 * mixes in a spending and an amount written with a comma, and the reset test reopens the list to
 * see a new count.
 */
#include "screens/entry/EntryScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/entry/IncomeCustomCell.h"

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Looks the cell up on each call, so it is current after the screen has been opened again. The
// result is null if the cell is of another class, and callers use it unchecked, so the row must
// exist.
IncomeCustomCell* categoryRow(IncomeCatViewController* screen, int row) {
    return dynamic_cast<IncomeCustomCell*>(screen->categorytableView()->cellForRowAtIndexPath({0, row}));
}

} // namespace

class EarnScreensTest : public EntryScreenTest {
protected:
    void SetUp() override {
        ledger.addCategory("Gifts", "1", "", "1", "", "1");
        ledger.addCategory("Salary", "1", "", "1", "", "0");
        ledger.addSubCategory("Gifts", "Birthday", "1");
        ledger.addSubCategory("Gifts", "Other", "1");
        // One amount with a comma and one with a point: each is read by its own separator, and
        // together they make the $1,500.00 expected below.
        ledger.addRow("Salary", "", "1000,00", "1", day(2));
        ledger.addRow("Salary", "", "500.00", "1", day(3));
        ledger.addRow("Gifts", "Birthday", "200.00", "1", day(3));
        ledger.addRow("Gifts", "Birthday", "80.00", "0", day(3)); // a spending counts for no earn row
    }
};

TEST_F(EarnScreensTest, RowsShowWhatWasEarnedAndTheTableReachesTheBottom) {
    launch();
    IncomeCatViewController* earn = openEarn();
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(navigationTitle(), "Earn");
    EXPECT_EQ(earn->descLabel->text(), "Category");
    ASSERT_EQ(visibleRowCount(earn->categorytableView()), 2);
    EXPECT_EQ(categoryRow(earn, 0)->nameLabel->text(), "Gifts");
    EXPECT_EQ(categoryRow(earn, 0)->spentLabel->text(), "$200.00");
    EXPECT_EQ(categoryRow(earn, 1)->spentLabel->text(), "$1,500.00");
    EXPECT_EQ(categoryRow(earn, 1)->spentLabel->textColor(), toolkit::grey(1.0 / 3));
    EXPECT_EQ(categoryRow(earn, 1)->nameLabel->textColor(), QColor(Qt::black));
    EXPECT_EQ(categoryRow(earn, 1)->height(), 44);
    EXPECT_EQ(categoryRow(earn, 1)->backgroundLabel->backgroundColor(), toolkit::rgba(0, 0, 0, 0.05));
    // Gifts has subcategories and hides this label; Salary has them off and shows it.
    EXPECT_FALSE(categoryRow(earn, 0)->subcatLabel->isVisible());
    EXPECT_TRUE(categoryRow(earn, 1)->subcatLabel->isVisible());
    EXPECT_EQ(categoryRow(earn, 0)->shownAccessoryType(), toolkit::AccessoryType::DetailDisclosureButton);
    // No totals panel: the table ends where the view does.
    EXPECT_EQ(earn->categorytableView()->geometry().bottom(), earn->view()->rect().bottom());

    // After a budget reset nothing is counted until something new is earned.
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(10)) + ", 1)");
    // Leaves the list and opens it again, so that the sums are worked out with the reset in place.
    tap(navigation().navigationBar()->leftButton());
    earn = openEarn();
    EXPECT_EQ(categoryRow(earn, 1)->spentLabel->text(), "$0.00");
}

TEST_F(EarnScreensTest, SubcategoriesShowTheirEarningsWithoutASign) {
    launch();
    tapRow(openEarn()->categorytableView(), {0, 0});
    auto* subcategories = top<IncomeSubCatViewController>();
    ASSERT_NE(subcategories, nullptr);
    EXPECT_EQ(navigationTitle(), "Gifts");
    EXPECT_EQ(subcategories->descLabel->text(), "Subcategory");
    ASSERT_EQ(visibleRowCount(subcategories->subcategorytableView()), 2);
    auto* birthday =
        dynamic_cast<IncomeSubCustomCell*>(subcategories->subcategorytableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->nameLabel->text(), "Birthday");
    // Only the earning of 200.00 counts; the spending of 80.00 under the same name is left out.
    EXPECT_EQ(birthday->spentLabel->text(), "$200.00");

    tapRow(subcategories->subcategorytableView(), {0, 1});
    auto* amount = top<EditingGetIncomeAmountViewController>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->subCategory()->category(), "Gifts");
    EXPECT_EQ(amount->subCategory()->subcategory(), "Other");
    type("25");
    tapSave();
    // The new entry follows the two seeded ones and carries income 1, like any earning.
    EXPECT_EQ(column("subcategory || '/' || amount || '/' || income", "tblTransactions", "category='Gifts'"),
              "Birthday/200.00/1 | Birthday/80.00/0 | Other/25.00/1");
}

TEST_F(EarnScreensTest, PlusThenCancelRemovesTheNewCategoryAndADeleteKeepsTheEarnings) {
    launch();
    IncomeCatViewController* earn = openEarn();
    tapAdd();
    ASSERT_NE(top<EditingIncomeCatViewController>(), nullptr);
    // Plus stores the new category at once, next to the two seeded ones.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories"), "3");
    // A new earning category has no budget at all; COALESCE turns the NULL into text that can be
    // compared.
    EXPECT_EQ(ledger.scalar("SELECT COALESCE(budget, 'NULL') FROM tblCategories WHERE category='New Category'"),
              "NULL");
    tapCancel();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories"), "2");
    EXPECT_EQ(visibleRowCount(earn->categorytableView()), 2);

    // Row 1 is Salary.
    swipeAndDelete(earn->categorytableView(), 1);
    EXPECT_EQ(column("category", "tblCategories"), "Gifts");
    // Entries hold the category's name themselves, so both seeded earnings outlive the category.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE category='Salary'"), "2");
    EXPECT_EQ(visibleRowCount(earn->categorytableView()), 1);
}
