/*
 * Drives the spend list, its subcategory list and their editors by taps, and compares what the
 * labels show with what the ledger tables hold. A test fills the ledger, launches the app, opens a
 * screen from home and reads rows by index, so expected rows follow the order by name and not the
 * order of adding. Figures are read when a screen is shown; a test that writes to the ledger under
 * an open list therefore leaves the list and opens it again. Categories, subcategories and entries
 * are tied by name, which several tests rely on.
 */
#include "screens/entry/EntryScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/entry/SpendCustomCell.h"
#include "screens/home/HomeCells.h"

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Null when the row has no cell or holds another kind, such as the line shown in an empty list.
// Callers that go on to read labels need a category at that index.
SpendCustomCell* categoryRow(SpendCatViewController* screen, int row) {
    return dynamic_cast<SpendCustomCell*>(screen->categorytableView()->cellForRowAtIndexPath({0, row}));
}

SpendSubCustomCell* subcategoryRow(SpendSubCatViewController* screen, int row) {
    return dynamic_cast<SpendSubCustomCell*>(screen->subcategorytableView()->cellForRowAtIndexPath({0, row}));
}

// An empty list of one account's own: only the line saying how to add a category.
bool showsOnlyTheHowToAddLine(toolkit::TableView* table) {
    // A category in the single row is told apart by the cast: its cell is no InfoCustomCell, so
    // line is null and the text is not read.
    if (table->indexPathsForVisibleRows().size() != 1) return false;
    auto* line = dynamic_cast<InfoCustomCell*>(table->cellForRowAtIndexPath({0, 0}));
    return line && line->nameLabel->text() == "No spend categories yet. Tap + to add one.";
}

const QColor kBlack(Qt::black);
// The red and green are given as fractions from 0 to 1 and compared exactly, so a shade changed on
// the screen has to change here too.
const QColor kRed = toolkit::rgba(0.7, 0, 0);
const QColor kGreen = toolkit::rgba(0, 0.45, 0);

} // namespace

// Adds no set-up of its own: each test writes its categories and entries before launch().
class SpendScreensTest : public EntryScreenTest {};

// The categories are added in name order, so row i of the list is compared with rows[i]. Their
// budgets and entries cover the cases of partly spent, untouched, unbudgeted, overspent and zero
// budget.
TEST_F(SpendScreensTest, EachRowShowsItsBudgetWhatWasSpentAndWhatIsLeftInTheRightColours) {
    ledger.addCategory("Food", "0", "100.00");          // partly spent
    ledger.addCategory("Fun", "0", "50,00");            // nothing spent (typed in a "," locale)
    ledger.addCategory("Gifts", "0", "0.00", "1", "0"); // unbudgeted
    ledger.addCategory("Rent", "0", "100.00");          // overspent
    ledger.addCategory("Toys", "0", ".00");             // a zero budget, spent anyway
    ledger.addRow("Food", "Lunch", "30.00", "0", day(2));
    // An amount stored with a comma counts like one with a point: 30.00 + 12.50 = 42.50 spent.
    ledger.addRow("Food", "", "12,50", "0", day(3));
    ledger.addRow("Gifts", "", "7.00", "0", day(3));
    ledger.addRow("Rent", "", "120.00", "0", day(4));
    ledger.addRow("Toys", "", "5.00", "0", day(4));
    ledger.addRow("Rent", "", "99.00", "1", day(4)); // an earning counts for no spend category
    launch();
    SpendCatViewController* spend = openSpend();
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(navigationTitle(), "Spend");
    EXPECT_EQ(spend->descLabel->text(), "Category / Budget");
    ASSERT_EQ(visibleRowCount(spend->categorytableView()), 5);

    // One expected row. A negative bar marks an unbudgeted category; its empty budget, leftover
    // and colour are never compared, because the loop leaves that row early.
    struct Row {
        const char* name;
        QString budget, spent, leftover;
        QColor nameColor, leftoverColor;
        double bar;
    };
    // The bar is spent divided by budget, 42.50 / 100.00 = 0.425, and stops at 1: Rent's 120.00 of
    // 100.00 fills it and no more. Toys has a budget of 0.00, where a quotient would make no
    // sense; once something is spent its bar is full too. Both leftovers are red, but only Rent's
    // name is.
    const Row rows[] = {
        {"Food", "$100.00", "$42.50", "$57.50", kBlack, kGreen, 0.425},
        {"Fun", "$50.00", "$0.00", "$50.00", kBlack, kGreen, 0}, // "50,00" read by its own separator
        {"Gifts", {}, "$7.00", {}, kBlack, {}, -1},
        {"Rent", "$100.00", "$120.00", "-$20.00", kRed, kRed, 1},
        {"Toys", "$0.00", "$5.00", "-$5.00", kBlack, kRed, 1},
    };
    for (int i = 0; i < 5; ++i) {
        const Row& expected = rows[i];
        // Names the category in a failure message, since the checks below are the same lines for
        // five rows.
        SCOPED_TRACE(expected.name);
        SpendCustomCell* cell = categoryRow(spend, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameLabel->text(), expected.name);
        EXPECT_EQ(cell->nameLabel->textColor(), expected.nameColor);
        EXPECT_EQ(cell->spentLabel->text(), expected.spent);
        if (expected.bar < 0) { // unbudgeted: the name 5 points lower, the figure grey and centred
            EXPECT_FALSE(cell->progressBar->isVisible());
            EXPECT_FALSE(cell->budgetLabel->isVisible());
            EXPECT_FALSE(cell->leftoverLabel->isVisible());
            EXPECT_FALSE(cell->equalLabel->isVisible());
            EXPECT_EQ(cell->nameLabel->y(), 5);
            EXPECT_EQ(cell->spentLabel->textColor(), toolkit::grey(0.5));
            EXPECT_EQ(cell->spentLabel->geometry().center().y(), cell->height() / 2);
            // Skips the checks of the budget figures, which this row hides.
            continue;
        }
        EXPECT_TRUE(cell->progressBar->isVisible());
        EXPECT_EQ(cell->nameLabel->y(), 0);
        EXPECT_EQ(cell->budgetLabel->text(), expected.budget);
        EXPECT_EQ(cell->leftoverLabel->text(), expected.leftover);
        EXPECT_EQ(cell->leftoverLabel->textColor(), expected.leftoverColor);
        // A fraction is compared with a tolerance, not bit for bit.
        EXPECT_NEAR(cell->progressBar->progress(), expected.bar, 0.001);
        EXPECT_EQ(cell->equalLabel->text(), "--------------");
    }

    // A stored budget is data, read by its own separator in every locale: in a "," locale
    // "100.00" is still 100, as the sums count it.
    format::setDeviceLocale("de_DE");
    // The list is left and opened again so that its labels are made under the new locale. Expected
    // texts come from currencyText with the same locale, which keeps the German format out of the
    // test.
    tap(navigation().navigationBar()->leftButton());
    spend = openSpend();
    EXPECT_EQ(categoryRow(spend, 1)->budgetLabel->text().toStdString(), format::currencyText(50, "de_DE"));
    // Nothing was spent on Fun, so its leftover reads the same as its budget.
    EXPECT_EQ(categoryRow(spend, 1)->leftoverLabel->text(), categoryRow(spend, 1)->budgetLabel->text());
    EXPECT_EQ(categoryRow(spend, 0)->budgetLabel->text().toStdString(), format::currencyText(100, "de_DE"));
    EXPECT_EQ(categoryRow(spend, 0)->leftoverLabel->text().toStdString(), format::currencyText(57.5, "de_DE"));
    EXPECT_NEAR(categoryRow(spend, 0)->progressBar->progress(), 0.425, 0.001);
    // The locale is not part of the fixture, so it is put back for whatever runs next in this
    // process.
    format::setDeviceLocale("en_US");
}

// Budgets: 100.00 + 250.10 = 350.10. Spent since day 5: 0.10 + 0.20 + 300.00 = 300.30, which
// leaves 49.80. Rent's 1000.00 of day 4 and the 9.00 of the unbudgeted Gifts stay out of the sums.
TEST_F(SpendScreensTest, ThePanelSumsTheBudgetedCategoriesAndShowsTheBudgetStart) {
    ledger.addCategory("Food", "0", "100.00");
    ledger.addCategory("Rent", "0", "250.10");
    ledger.addCategory("Gifts", "0", "40.00", "1", "0"); // unbudgeted: not in the totals
    ledger.addRow("Food", "", "0.10", "0", day(6));
    ledger.addRow("Food", "", "0.20", "0", day(7));
    ledger.addRow("Rent", "", "300.00", "0", day(8));
    ledger.addRow("Rent", "", "1000.00", "0", day(4)); // before the budget start
    ledger.addRow("Gifts", "", "9.00", "0", day(8));
    // Written straight to the table for account 1, before launch(), so the period starts at day 5
    // and not at the moment of the test.
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(5)) + ", 1)");
    launch();
    SpendCatViewController* spend = openSpend();
    EXPECT_EQ(spend->budgetedamountLabel->text(), "$350.10");
    EXPECT_EQ(spend->spendamountLabel->text(), "$300.30");
    EXPECT_EQ(spend->leftoveramountLabel->text(), "$49.80");
    EXPECT_EQ(spend->resetdateLabel->text().toStdString(),
              format::dateText(day(5), format::DateStyle::Medium, format::DateStyle::Short));
    EXPECT_EQ(spend->budgetedtitleLabel->text(), "Total Budget:");
    EXPECT_EQ(spend->spendtitleLabel->text(), "Budget Spent:");
    EXPECT_EQ(spend->leftovertitleLabel->text(), "Left Over:");
    EXPECT_EQ(spend->resetdatetitleLabel->text(), "Budget Start Date:");
    for (toolkit::Label* value : {spend->budgetedamountLabel, spend->spendamountLabel, spend->leftoveramountLabel})
        EXPECT_EQ(value->textColor(), QColor(Qt::white));

    // The panel stays below the table, which ends just above it.
    const QRect table = spend->categorytableView()->geometry();
    // QRect::bottom() is y + height - 1, the last line inside the table. Together the two checks
    // let the table end at most 5 points above the label and never below its top.
    EXPECT_LE(table.bottom(), spend->budgetdetailsLabel->y());
    EXPECT_GE(table.bottom() + 5, spend->budgetdetailsLabel->y());
}

// With nothing to sum the panel still shows formatted zeros, while the date stays empty because no
// budget start is stored.
TEST_F(SpendScreensTest, WithoutCategoriesThePanelShowsZerosAndNoDate) {
    launch();
    SpendCatViewController* spend = openSpend();
    EXPECT_TRUE(showsOnlyTheHowToAddLine(spend->categorytableView()));
    EXPECT_EQ(spend->budgetedamountLabel->text(), "$0.00");
    EXPECT_EQ(spend->spendamountLabel->text(), "$0.00");
    EXPECT_EQ(spend->leftoveramountLabel->text(), "$0.00");
    EXPECT_EQ(spend->resetdateLabel->text(), "");
}

TEST_F(SpendScreensTest, OddRowsAreTintedAndFiguresFollowTheLedgerOnEveryShowing) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) ledger.addCategory(name, "0", "10.00");
    launch();
    SpendCatViewController* spend = openSpend();
    // A row has to be on screen to have a cell, and row 5 is read below, so six must fit.
    ASSERT_GE(visibleRowCount(spend->categorytableView()), 6);
    // Counting from 0, row 4 is clear and row 5 has the tint, black at 5 percent.
    EXPECT_EQ(categoryRow(spend, 4)->backgroundLabel->backgroundColor().alpha(), 0);
    EXPECT_EQ(categoryRow(spend, 5)->backgroundLabel->backgroundColor(), toolkit::rgba(0, 0, 0, 0.05));
    // The tint spans the whole row, under the detail button too.
    EXPECT_EQ(categoryRow(spend, 5)->backgroundLabel->width(), 320);

    EXPECT_EQ(categoryRow(spend, 0)->spentLabel->text(), "$0.00");
    // Added while the list is open; the way home and back makes it read the ledger again: 10.00 -
    // 4.00 = 6.00.
    ledger.addRow("A", "", "4.00", "0", day(3));
    tap(navigation().navigationBar()->leftButton());
    spend = openSpend();
    EXPECT_EQ(categoryRow(spend, 0)->spentLabel->text(), "$4.00");
    EXPECT_EQ(categoryRow(spend, 0)->leftoverLabel->text(), "$6.00");
}

TEST_F(SpendScreensTest, TheStripeMarksCategoriesThatGoStraightToTheAmount) {
    // The last argument is the subcategory switch: on for Auto, off for Groceries. The stripe
    // appears on the row where it is off.
    ledger.addCategory("Auto", "0", "0.00", "1", "1", "1");
    ledger.addCategory("Groceries", "0", "0.00", "1", "1", "0");
    ledger.addSubCategory("Auto", "Fuel", "0");
    launch();
    SpendCatViewController* spend = openSpend();
    EXPECT_FALSE(categoryRow(spend, 0)->subcatLabel->isVisible());
    EXPECT_TRUE(categoryRow(spend, 1)->subcatLabel->isVisible());
    // 315 + 5 = 320, so the stripe ends at the right edge of the row.
    EXPECT_EQ(categoryRow(spend, 1)->subcatLabel->geometry(), QRect(315, 0, 5, 52));

    // With the switch off the tap skips the subcategory list, and the entry starts with the
    // category and an empty subcategory.
    tapRow(spend->categorytableView(), {0, 1});
    auto* amount = top<EditingGetAmountViewController>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(navigationTitle(), "Amount");
    EXPECT_EQ(amount->textField->placeholderText(), "Amount");
    EXPECT_EQ(amount->subCategory()->category(), "Groceries");
    EXPECT_EQ(amount->subCategory()->subcategory(), "");
    tapCancel();
    EXPECT_EQ(navigation().topViewController(), spend);
    // Back on the list, the tapped row must not stay selected.
    EXPECT_FALSE(spend->categorytableView()->indexPathForSelectedRow().has_value());

    // With the switch on, the same tap opens the list of subcategories, titled with the category's
    // name.
    tapRow(spend->categorytableView(), {0, 0});
    auto* subcategories = top<SpendSubCatViewController>();
    ASSERT_NE(subcategories, nullptr);
    EXPECT_EQ(navigationTitle(), "Auto");
    EXPECT_EQ(subcategories->descLabel->text(), "Subcategory");
    ASSERT_EQ(visibleRowCount(subcategories->subcategorytableView()), 1);
    EXPECT_EQ(subcategoryRow(subcategories, 0)->nameLabel->text(), "Fuel");
}

TEST_F(SpendScreensTest, PlusOpensTheEditorOnTheNewCategoryAndCancelLeavesNothing) {
    ledger.addCategory("Food", "0", "10.00");
    launch();
    SpendCatViewController* spend = openSpend();
    // Taken before "+", because opening the editor already writes a row to the ledger. Only a
    // comparison with this state shows that Cancel removes it completely.
    const auto before = ledger.snapshot();
    tapAdd();
    auto* editor = top<EditingSpendCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(navigationTitle(), "Category");
    EXPECT_EQ(editor->openMode(), 0);
    // The stored name is "New Category", yet the field is empty and shows its placeholder, so the
    // user need not clear the name before typing.
    EXPECT_EQ(editor->textField->text(), "");
    EXPECT_EQ(editor->textField->placeholderText(), "Enter Spend Category");
    EXPECT_TRUE(editor->textField->isShowingPlaceholder());
    EXPECT_EQ(editor->textBudgetField->text(), "");
    EXPECT_TRUE(editor->switchBudget->isOn());
    EXPECT_TRUE(editor->switchSubs->isOn());
    EXPECT_EQ(editor->textValue(), "New Category");
    EXPECT_EQ(editor->editedFieldKey(), "category");
    // The new row is in the table while the editor is open, before any Save.
    EXPECT_EQ(column("category", "tblCategories"), "Food | New Category");

    tapCancel();
    EXPECT_EQ(navigation().topViewController(), spend);
    EXPECT_EQ(ledger.snapshot(), before);
    EXPECT_EQ(visibleRowCount(spend->categorytableView()), 1);
}

// Deleting removes one row of tblCategories and nothing else. The subcategory and the entry keep
// the name "Food", which is how a later category of that name finds them again.
TEST_F(SpendScreensTest, DeletingARowTakesOnlyTheCategoryAway) {
    ledger.addCategory("Food", "0", "10.00");
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.addRow("Food", "Lunch", "3.00", "0", day(3));
    launch();
    SpendCatViewController* spend = openSpend();
    swipeAndDelete(spend->categorytableView(), 0);
    EXPECT_TRUE(showsOnlyTheHowToAddLine(spend->categorytableView()));
    // The swipe must not leave the list in editing mode or the "+" button disabled.
    EXPECT_FALSE(spend->isEditing());
    EXPECT_TRUE(spend->addButton->isEnabled());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories"), "0");
    EXPECT_EQ(column("subcategory", "tblSubCategories"), "Lunch");
    EXPECT_EQ(column("amount", "tblTransactions"), "3.00");

    // A new category of the same name shows them again.
    tapAdd();
    typeInto(top<EditingSpendCatViewController>()->textField, "Food");
    typeInto(top<EditingSpendCatViewController>()->textBudgetField, "10");
    tapSave();
    // Nothing was entered since the deletion: the $3.00 is the old entry, found by name.
    EXPECT_EQ(categoryRow(spend, 0)->spentLabel->text(), "$3.00");
    tapRow(spend->categorytableView(), {0, 0});
    EXPECT_EQ(subcategoryRow(top<SpendSubCatViewController>(), 0)->spentLabel->text(), "-$3.00");
}

TEST_F(SpendScreensTest, SubcategoriesShowWhatWasSpentWithAMinusAndFollowTheChosenCategory) {
    ledger.addCategory("Food", "0", "10.00");
    ledger.addCategory("Home", "0", "10.00");
    ledger.addSubCategory("Food", "Lunch", "0");
    ledger.addSubCategory("Food", "Dinner", "0");
    ledger.addSubCategory("Home", "Rent", "0");
    ledger.addRow("Food", "Lunch", "12.50", "0", day(3));
    launch();
    SpendCatViewController* spend = openSpend();
    tapRow(spend->categorytableView(), {0, 0});
    SpendSubCatViewController* subcategories = top<SpendSubCatViewController>();
    ASSERT_EQ(visibleRowCount(subcategories->subcategorytableView()), 2);
    EXPECT_EQ(subcategoryRow(subcategories, 0)->nameLabel->text(), "Dinner"); // by name
    // The minus is put before the amount even when nothing was spent, so zero reads "-$0.00".
    EXPECT_EQ(subcategoryRow(subcategories, 0)->spentLabel->text(), "-$0.00");
    EXPECT_EQ(subcategoryRow(subcategories, 1)->spentLabel->text(), "-$12.50");
    EXPECT_EQ(subcategoryRow(subcategories, 1)->backgroundLabel->backgroundColor(), toolkit::rgba(0, 0, 0, 0.05));
    EXPECT_EQ(subcategoryRow(subcategories, 1)->shownAccessoryType(), toolkit::AccessoryType::DisclosureIndicator);

    tap(navigation().navigationBar()->leftButton());
    // The other category is chosen to see that the rows and the title are replaced: Food's two
    // subcategories must be gone.
    tapRow(spend->categorytableView(), {0, 1});
    EXPECT_EQ(top<SpendSubCatViewController>(), subcategories); // the one screen, made once
    EXPECT_EQ(navigationTitle(), "Home");
    ASSERT_EQ(visibleRowCount(subcategories->subcategorytableView()), 1);
    EXPECT_EQ(subcategoryRow(subcategories, 0)->nameLabel->text(), "Rent");
}

TEST_F(SpendScreensTest, ANewSubcategoryIsKeptWithAnyNameAndCancelledItIsGone) {
    ledger.addCategory("Food", "0", "10.00");
    launch();
    tapRow(openSpend()->categorytableView(), {0, 0});
    SpendSubCatViewController* subcategories = top<SpendSubCatViewController>();
    // Unlike the category list, an empty subcategory list shows no line with advice.
    EXPECT_EQ(visibleRowCount(subcategories->subcategorytableView()), 0); // "+" is the only way on

    tapAdd();
    auto* editor = top<EditingSpendSubCatViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(navigationTitle(), "Subcategory");
    EXPECT_EQ(editor->textField->placeholderText(), "Enter Spend Subcategory");
    EXPECT_EQ(editor->textField->text(), "");
    EXPECT_EQ(editor->editedFieldKey(), "subcategory");
    EXPECT_TRUE(editor->textField->hasFocus());
    // As with a category, the row is stored under a preset name as soon as the editor opens, so
    // Cancel has something to remove.
    EXPECT_EQ(column("category || '/' || subcategory", "tblSubCategories"), "Food/New subcategory");
    tapCancel();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories"), "0");

    tapAdd();
    tapSave(); // an empty name is stored as it is
    EXPECT_EQ(top<SpendSubCatViewController>(), subcategories);
    // The brackets tell a stored empty name, "[]", from no row at all, for which column() gives an
    // empty text.
    EXPECT_EQ(column("'[' || subcategory || ']'", "tblSubCategories"), "[]");
    ASSERT_EQ(visibleRowCount(subcategories->subcategorytableView()), 1);
    EXPECT_EQ(subcategoryRow(subcategories, 0)->nameLabel->text(), "");

    // It can be chosen for an entry like any other.
    tapRow(subcategories->subcategorytableView(), {0, 0});
    typeInto(top<EditingGetAmountViewController>()->textField, "2");
    tapSave();
    // The two slashes in a row enclose the empty subcategory; the typed "2" is stored with two
    // decimals.
    EXPECT_EQ(column("category || '/' || subcategory || '/' || amount", "tblTransactions"), "Food//2.00");

    // openSpend() starts at the home screen; the row is then opened again to reach the list where
    // the deletion is tried.
    tapRow(openSpend()->categorytableView(), {0, 0});
    swipeAndDelete(subcategories->subcategorytableView(), 0);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblSubCategories"), "0");
    EXPECT_EQ(column("amount", "tblTransactions"), "2.00"); // entries that name it stay
    EXPECT_FALSE(subcategories->isEditing());
}

// A new account has no categories of its own: its Spend and Earn lists say how to add one and,
// where each account has its own categories, offer another account's, which come over with their
// budgets, switches and subcategories.
TEST_F(SpendScreensTest, ANewAccountsEmptyListsSayHowToFillThemAndOfferAnotherAccounts) {
    // The last two arguments are the switches BudgetON and SubsON. Food has both on and Rent both
    // off, so a copy that ignored them would show in the expected "11" and "00".
    ledger.addCategory("Food", "0", "100.00", "1", "1", "1");
    ledger.addCategory("Rent", "0", "50,00", "1", "0", "0");
    ledger.addCategory("Pay", "1", "", "1", "0", "0");
    ledger.addSubCategory("Food", "Lunch", "0");
    // Only Holiday is left as the default account, so launch() opens on it; the loop asserts this
    // before it reads a list.
    ledger.exec("UPDATE tblAccounts SET SetDefault='0'");
    const std::string holiday = std::to_string(ledger.addAccount("Holiday", "1"));
    // One side of the ledger: "0" is spend and "1" is earn, as in the Income column. The list is
    // opened through a function because its table exists only once the app is launched.
    struct Case {
        const char* side;
        std::function<toolkit::TableView*()> open;
        const char* hint;
        const char* copied; // the new account's categories: name, budget, BudgetON, SubsON
        QStringList names;
    };
    const Case cases[] = {
        {"0",
         [this] { return openSpend()->categorytableView(); },
         "No spend categories yet. Tap + to add one.",
         "Food 100.00 11 | Rent 50,00 00",
         {"Food", "Rent"}},
        {"1",
         [this] { return openEarn()->categorytableView(); },
         "No earn categories yet. Tap + to add one.",
         "Pay  00",
         {"Pay"}},
    };
    // Finds a row's text whatever the kind of its cell, since advice, copy line and categories use
    // different ones: the first visible label with a text. A missing cell or a row without text
    // gives an empty string.
    auto rowText = [](toolkit::TableView* table, int row) {
        toolkit::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
        if (!cell) return QString();
        for (toolkit::Label* label : cell->findChildren<toolkit::Label*>())
            if (label->isVisible() && !label->text().isEmpty()) return label->text();
        return QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Set before launch(): with scope "1" each account has its own categories, so Holiday
        // starts with empty lists although Main has three.
        ledger.writeSetting(kcatScope, "1");
        launch();
        ASSERT_EQ(app().currentAccountID(), holiday);
        toolkit::TableView* list = c.open();
        ASSERT_EQ(visibleRowCount(list), 2);
        EXPECT_EQ(rowText(list, 0), c.hint);
        EXPECT_EQ(rowText(list, 1), "Copy Categories From…");
        tapRow(list, {0, 0}); // the line only reads
        EXPECT_EQ(openSheet(), nullptr);

        tapRow(list, {0, 1});
        toolkit::ActionSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), "Copy Categories From");
        // Main is the only other account; the current one is not offered.
        EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Main", "Cancel"}));
        tap(sheet->button(0));
        // Limited to the new account and to one side, so Main's originals do not count. COALESCE
        // is needed because SQLite's || gives NULL when one part is NULL. Pay has no budget, which
        // leaves the two spaces in "Pay  00".
        EXPECT_EQ(column("category || ' ' || COALESCE(budget, '') || ' ' || BudgetON || SubsON", "tblCategories",
                         "AccountID=" + holiday + " AND Income='" + c.side + "'"),
                  c.copied);
        // The same table is read again without reopening: the copied categories replace both the
        // advice and the copy line.
        ASSERT_EQ(visibleRowCount(list), c.names.size());
        for (int row = 0; row < c.names.size(); ++row) EXPECT_EQ(rowText(list, row), c.names[row]);
        navigation().popToRootViewControllerAnimated(false);
    }
    // The copied Food has its subcategories at once: they are filed under its name.
    tapRow(openSpend()->categorytableView(), {0, 0});
    EXPECT_EQ(navigationTitle(), "Food");
    EXPECT_EQ(visibleRowCount(top<SpendSubCatViewController>()->subcategorytableView()), 1);

    // Where categories are shared, a list is empty only when no account has any: nothing to copy.
    ledger.exec("DELETE FROM tblCategories");
    // With scope "2" the categories are shared. One row instead of two means the copy line is not
    // offered.
    ledger.writeSetting(kcatScope, "2");
    launch();
    toolkit::TableView* list = openSpend()->categorytableView();
    ASSERT_EQ(visibleRowCount(list), 1);
    EXPECT_EQ(rowText(list, 0), "No spend categories yet. Tap + to add one.");

    // Deleting the last category shows the line again.
    ledger.addCategory("Fun", "0", "10.00");
    // Fun was added behind the open list, so the list is left and opened again to show it.
    navigation().popToRootViewControllerAnimated(false);
    list = openSpend()->categorytableView();
    ASSERT_EQ(visibleRowCount(list), 1);
    swipeLeft(list, {0, 0});
    tap(list->cellForRowAtIndexPath({0, 0})->deleteConfirmationButton());
    // Still the shared scope, so only the advice comes back, without the copy line.
    ASSERT_EQ(visibleRowCount(list), 1);
    EXPECT_EQ(rowText(list, 0), "No spend categories yet. Tap + to add one.");
}
