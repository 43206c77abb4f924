/*
 * Checks undo and redo from the user's side: the bar that reports an action, the keyboard
 * shortcuts on many screens, and the list of recently deleted items. The fixture seeds a ledger
 * and launches the app in its constructor, so a test starts on the home screen with data in place.
 * A test then deletes, adds or changes something, by gesture or through app(), and undoes it with
 * the bar, a key or a restore. Results are read in three places: the rows on screen, the bar's
 * message and the tables themselves. Comparing a dump from before with one from after proves that
 * nothing else in the ledger changed.
 */
#include "screens/ScreenTest.h"
#include "screens/accounts/AccountCatViewController.h"
#include "screens/entry/EntryScreens.h"
#include "screens/entry/SpendCustomCell.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/HomeCells.h"
#include "screens/home/RecentlyDeletedViewController.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/UndoBar.h"

#include <QAbstractButton>
#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;
using toolkit::UndoBar;

namespace {

// Two accounts, Main with three entries (Rent the newest), Savings with two; Food with its
// subcategory Lunch, and Salary to earn.
class UndoScreensTest : public ScreenTest {
protected:
    // The order of these rows matters to the tests: by ID the entries read Food, Salary, Rent,
    // Gifts, Gifts. Savings is the first account added after Main, so its ID is 2, the one the
    // last two entries name.
    UndoScreensTest() {
        ledger.addAccount("Savings");
        ledger.addCategory("Food", "0", "100.00");
        ledger.addSubCategory("Food", "Lunch", "0");
        ledger.addCategory("Salary", "1", "");
        ledger.addRow("Food", "Lunch", "12.50", "0", day(2));
        ledger.addRow("Salary", "", "1500.00", "1", day(3));
        ledger.addRow("Rent", "", "800.00", "0", day(4));
        ledger.addRow("Gifts", "", "9.99", "0", day(5), "2");
        ledger.addRow("Gifts", "", "5.00", "0", day(6), "2");
        launch();
    }

    // An absent row gives an empty name, so a comparison fails with a readable difference and not
    // a crash.
    QString historyName(int row) {
        auto* cell = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, row}));
        return cell ? cell->nameLabel->text() : QString();
    }
    QStringList historyNames() {
        QStringList names;
        for (int row = 0; row < home().historyTableView->numberOfRowsInSection(0); ++row) names << historyName(row);
        return names;
    }
    // With no bar showing this is empty, which lets a test compare messages without checking for
    // the bar first.
    QString barMessage() { return UndoBar::current() ? UndoBar::current()->message() : QString(); }
    void tapBarButton() {
        // Without a bar this returns from the helper alone; the test goes on and fails at its next
        // check.
        ASSERT_NE(UndoBar::current(), nullptr);
        tap(UndoBar::current()->button());
    }
    // Lists the categories of both accounts by ID. A restored entry therefore shows up in its old
    // place only when it gets its old ID back: Rent has to return between Salary and the first
    // Gifts, not at the end.
    std::string entries() {
        std::string names;
        for (const auto& row : ledger.rows("SELECT category FROM tblTransactions ORDER BY ID")) names += row[0] + ";";
        return names;
    }
    void undoKey() { pressKey(Qt::Key_Z, Qt::ControlModifier); }
};

} // namespace

// A swipe and a tap on Delete, then Undo in the bar: the row is back where it was, and so is the
// balance in the title.
TEST_F(UndoScreensTest, TheUndoBarAfterASwipeDeleteRestoresTheRowInPlace) {
    const QStringList rows = historyNames();
    // Newest first, and Main's entries alone; the two Gifts belong to Savings.
    ASSERT_EQ(rows, (QStringList{"Rent", "Salary", "Food  (Lunch)"}));
    const QString balance = navigationTitle();
    // Taken before the swipe, to show later that the undo puts back every table and not just the
    // visible row.
    const auto before = ledger.dump();

    swipeLeft(home().historyTableView, {0, 1});
    // Looked up after the swipe, because it is the swiped cell that offers the Delete button.
    toolkit::TableViewCell* cell = home().historyTableView->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    tap(cell->deleteConfirmationButton());
    EXPECT_EQ(historyNames(), (QStringList{"Rent", "Food  (Lunch)"}));
    EXPECT_NE(navigationTitle(), balance);
    ASSERT_NE(UndoBar::current(), nullptr);
    EXPECT_EQ(barMessage(), "Delete entry Salary $1,500.00");
    EXPECT_EQ(UndoBar::current()->button()->title(), "Undo");
    // Above the Earn and Spend buttons, inside the window.
    const QRect bar = UndoBar::current()->geometry();
    // The button's position is mapped into the application area so that it can be compared with
    // the bar's geometry.
    const QRect earn(home().earnButton->mapTo(window->window().applicationArea(), QPoint(0, 0)),
                     home().earnButton->size());
    EXPECT_LE(bar.bottom(), earn.top());
    // Together with the line above this holds the bar's lower edge within 10 pixels over the
    // button: with the button's top at 500, anywhere from 490 to 500.
    EXPECT_GE(bar.bottom(), earn.top() - 10);

    tapBarButton();
    EXPECT_EQ(historyNames(), rows);
    EXPECT_EQ(navigationTitle(), balance);
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(barMessage(), "Undone: Delete entry Salary $1,500.00");
    // The same button now offers the opposite action, so the second tap deletes the entry again.
    EXPECT_EQ(UndoBar::current()->button()->title(), "Redo");

    tapBarButton();
    EXPECT_EQ(historyNames(), (QStringList{"Rent", "Food  (Lunch)"}));
    EXPECT_EQ(barMessage(), "Redone: Delete entry Salary $1,500.00");
}

// The bar is reached with Tab and tapped with Space, and never took the keyboard itself.
TEST_F(UndoScreensTest, TheUndoBarIsReachedByTheKeyboard) {
    // The front transaction is the newest of the current account, Rent.
    app().removeTransaction(app().transactions().front());
    ASSERT_NE(UndoBar::current(), nullptr);
    QWidget* before = focusedControl();
    EXPECT_NE(before, UndoBar::current()->button());
    // The limit of ten keeps a bar that Tab cannot reach from looping for ever; the ASSERT below
    // then reports it.
    for (int tabs = 0; tabs < 10 && focusedControl() != UndoBar::current()->button(); ++tabs) pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), UndoBar::current()->button());
    pressKey(Qt::Key_Space);
    EXPECT_EQ(entries(), "Food;Salary;Rent;Gifts;Gifts;");
    EXPECT_EQ(barMessage(), "Undone: Delete entry Rent −$800.00");
}

namespace {

// A screen the user may be on, and how to reach it from the home screen.
struct ScreenCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Runs in the test's body after an entry was deleted, and starts from the home screen with the
    // history showing.
    std::function<void(UndoScreensTest&, MasterViewController&, toolkit::NavigationController&)> open;
};

// Takes its parameter through WithParamInterface because the fixture already brings in the test
// base class. The using lines make tap and tapRow callable from menuRow and the lambdas below,
// which are outside the class.
class CtrlZOnEveryScreen : public UndoScreensTest, public ::testing::WithParamInterface<ScreenCase> {
public:
    using ScreenTest::tap;
    using ScreenTest::tapRow;
};
using Finger = CtrlZOnEveryScreen;

// Expects the history side of the home screen, since it flips to the menu before it taps. Each
// menu section used here has its item in row 0.
void menuRow(MasterViewController& home, int section) {
    home.flipAction();
    Finger::tapRow(home.menuTableView, {section, 0});
}

// One test is made for each entry. The steps lean on the seeded data: Food is the sole spend
// category and Lunch its sole subcategory, so row 0 is right for both.
const ScreenCase kScreens[] = {
    {"History", [](auto&, auto&, auto&) {}},
    {"Menu", [](auto&, MasterViewController& home, auto&) { home.flipAction(); }},
    {"SpendCategories", [](auto&, MasterViewController& home, auto&) { Finger::tap(home.spendButton); }},
    {"SpendSubcategories",
     [](auto&, MasterViewController& home, auto&) {
         Finger::tap(home.spendButton);
         Finger::tapRow(home.mySpendcategoryViewController()->tableView(), {0, 0});
     }},
    {"AmountEntry",
     [](auto&, MasterViewController& home, auto& stack) {
         Finger::tap(home.spendButton);
         Finger::tapRow(home.mySpendcategoryViewController()->tableView(), {0, 0});
         // The subcategory screen is not reachable from home, so it is taken from the top of the
         // stack once the tap has opened it.
         auto* subcategories = dynamic_cast<SpendSubCatViewController*>(stack.topViewController());
         Finger::tapRow(subcategories->tableView(), {0, 0});
     }},
    {"EarnCategories", [](auto&, MasterViewController& home, auto&) { Finger::tap(home.earnButton); }},
    {"Detail", [](auto&, MasterViewController& home, auto&) { Finger::tapRow(home.historyTableView, {0, 1}); }},
    {"FieldEditor",
     [](auto&, MasterViewController& home, auto& stack) {
         // Row 1 is not Rent, the entry that the undo and redo bring back and take away. The
         // screen shows a record they leave alone and so has no reason to close.
         Finger::tapRow(home.historyTableView, {0, 1});
         auto* detail = dynamic_cast<DetailViewController*>(stack.topViewController());
         // Editing has to be on before the tap for the row to open its editor.
         detail->setEditing(true, false);
         Finger::tapRow(detail->tableView, {4, 0});
     }},
    {"Accounts", [](auto&, MasterViewController& home, auto&) { menuRow(home, 0); }},
    {"AccountEditor",
     [](auto&, MasterViewController& home, auto& stack) {
         menuRow(home, 0);
         auto* accounts = dynamic_cast<AccountCatViewController*>(stack.topViewController());
         Finger::tapRow(accounts->accounttableView, {0, 1});
     }},
    {"ResetBudget", [](auto&, MasterViewController& home, auto&) { menuRow(home, 1); }},
    {"Export", [](auto&, MasterViewController& home, auto&) { menuRow(home, 2); }},
    {"SetPin", [](auto&, MasterViewController& home, auto&) { menuRow(home, 3); }},
    {"RecentlyDeleted", [](auto&, MasterViewController& home, auto&) { menuRow(home, 4); }},
    {"Transfer", [](auto&, MasterViewController& home, auto&) { home.transfer(); }},
    {"AccountSwitcher", [](auto&, MasterViewController& home, auto&) { Finger::tap(home.accountButton); }},
};

} // namespace

// Wherever the user is, Ctrl+Z undoes the newest action and Ctrl+Shift+Z (or Ctrl+Y) redoes it;
// the screen stays, and the bar says what was done. A field that takes the keys first has
// nothing typed to undo here.
TEST_P(CtrlZOnEveryScreen, UndoesAndRedoesTheNewestAction) {
    // Done before the screen opens, so each case has the same one action to undo.
    ASSERT_TRUE(app().removeTransaction(app().transactions().front()));
    EXPECT_EQ(entries(), "Food;Salary;Gifts;Gifts;");
    GetParam().open(*this, home(), navigation());
    settle();
    // Remembered to show after the keys that the very same screen is still on top.
    toolkit::ViewController* screen = navigation().topViewController();
    ASSERT_NE(screen, nullptr);

    undoKey();
    EXPECT_EQ(entries(), "Food;Salary;Rent;Gifts;Gifts;");
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(barMessage(), "Undone: Delete entry Rent −$800.00");
    // A refused undo would raise an alert, so none may be open.
    EXPECT_EQ(openAlert(), nullptr);

    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(entries(), "Food;Salary;Gifts;Gifts;");
    EXPECT_EQ(barMessage(), "Redone: Delete entry Rent −$800.00");
    // The redo before it used up the one undone action, so this one has nothing left to work on.
    pressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(barMessage(), "Nothing to redo");
    // The first key restores Rent and the second finds nothing more. The rows seeded straight into
    // the ledger are not actions of the app and cannot be undone.
    undoKey();
    undoKey();
    EXPECT_EQ(barMessage(), "Nothing to undo");
    EXPECT_EQ(entries(), "Food;Salary;Rent;Gifts;Gifts;");
    EXPECT_EQ(navigation().topViewController(), screen);
}

// Names each test after its screen and not its index, so a failure says where it happened.
INSTANTIATE_TEST_SUITE_P(UndoScreens, CtrlZOnEveryScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing is undone first; once nothing typed is left, the key undoes the newest action.
TEST_F(UndoScreensTest, InAFieldCtrlZUndoesTheTypingFirst) {
    app().removeTransaction(app().transactions().front());
    tap(home().spendButton);
    tapRow(home().mySpendcategoryViewController()->tableView(), {0, 0});
    auto* subcategories = dynamic_cast<SpendSubCatViewController*>(navigation().topViewController());
    ASSERT_NE(subcategories, nullptr);
    tapRow(subcategories->tableView(), {0, 0});
    auto* amount = dynamic_cast<EditingGetAmountViewController*>(navigation().topViewController());
    ASSERT_NE(amount, nullptr);
    ASSERT_EQ(focusedControl(), amount->textField);
    // One key press takes back both digits. The deletion stays as it is until the field has no
    // typing left to undo, so the second press restores Rent.
    type("42");
    undoKey();
    EXPECT_EQ(amount->textField->text(), "");
    EXPECT_EQ(entries(), "Food;Salary;Gifts;Gifts;");
    undoKey();
    EXPECT_EQ(entries(), "Food;Salary;Rent;Gifts;Gifts;");
    EXPECT_EQ(focusedControl(), amount->textField); // the bar took nothing
}

// The screen on top refreshes at once: the spend categories show the category an undo brought
// back, with its figures.
TEST_F(UndoScreensTest, TheVisibleListShowsWhatTheUndoBroughtBack) {
    tap(home().spendButton);
    SpendCatViewController* spend = home().mySpendcategoryViewController();
    ASSERT_EQ(visibleRowCount(spend->tableView()), 1);
    // Reads row 0 whichever kind of cell it is: a category gives its name, any other cell its
    // first visible label with text, and an empty result means there was none.
    auto firstRowText = [&] {
        toolkit::TableViewCell* cell = spend->tableView()->cellForRowAtIndexPath({0, 0});
        if (auto* category = dynamic_cast<SpendCustomCell*>(cell)) return category->nameLabel->text();
        // A missing cell fails the cast above too and arrives here, so the empty list stands in
        // for its labels.
        for (toolkit::Label* label : cell ? cell->findChildren<toolkit::Label*>() : QList<toolkit::Label*>())
            if (label->isVisible() && !label->text().isEmpty()) return label->text();
        return QString();
    };
    ASSERT_EQ(firstRowText(), "Food");
    ASSERT_TRUE(app().removeSpendCategory(app().spendcategories().front()));
    // The removal went past the screen, so the list is refreshed by hand. No such call follows the
    // undo below: that one has to refresh the list by itself.
    spend->dataChanged();
    // The list without categories says how to add one.
    ASSERT_EQ(visibleRowCount(spend->tableView()), 1);
    ASSERT_EQ(firstRowText(), "No spend categories yet. Tap + to add one.");
    undoKey();
    EXPECT_EQ(visibleRowCount(spend->tableView()), 1);
    EXPECT_EQ(firstRowText(), "Food");
    EXPECT_EQ(ledger.scalar("SELECT category FROM tblCategories WHERE income='0'"), "Food");
}

// An undo that takes away the entry the detail screen shows takes the screen away too.
TEST_F(UndoScreensTest, AScreenWhoseRecordAnUndoTookAwayGoes) {
    app().addTransaction(SpendSubCategory("Food", ""), "3.00", "Cafe", "", "");
    // The new entry has to be loaded and the table refreshed before row 0 can be tapped.
    app().loadTransactions();
    home().dataChanged();
    tapRow(home().historyTableView, {0, 0});
    auto* detail = dynamic_cast<DetailViewController*>(navigation().topViewController());
    ASSERT_NE(detail, nullptr);
    // Makes sure the screen shows the new entry; with another one open, the undo would have no
    // reason to close it.
    ASSERT_EQ(detail->transaction()->amount(), "3.00");
    undoKey();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(historyNames(), (QStringList{"Rent", "Salary", "Food  (Lunch)"}));
}

// "+" on the categories, then Ctrl+Z in the editor: the new category goes, and its editor with it.
TEST_F(UndoScreensTest, UndoingANewCategoryClosesItsEditor) {
    // Taken before "+", because the tap already stores a category and the undo has to leave no
    // trace of it.
    const auto before = ledger.dump();
    tap(home().spendButton);
    tap(navigation().navigationBar()->rightButton());
    ASSERT_NE(dynamic_cast<EditingSpendCatViewController*>(navigation().topViewController()), nullptr);
    undoKey();
    EXPECT_EQ(navigation().topViewController(), home().mySpendcategoryViewController());
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(visibleRowCount(home().mySpendcategoryViewController()->tableView()), 1);
}

// Another program changed the row since: an alert names the action and the change, and nothing
// changes on screen or in the file.
TEST_F(UndoScreensTest, AnUndoOverAChangedRowIsRefusedInAnAlert) {
    // Marking Rent as pending is the action to undo; the other program's update then changes the
    // same row.
    ASSERT_TRUE(app().reconcileTransaction(*app().transactions().front(), false));
    // A second connection to the same file, so its change does not pass through the app and is no
    // part of what can be undone.
    Database other;
    ASSERT_EQ(other.open(ledger.documentsFolder() + "/" + kDatabaseFileName), SQLITE_OK);
    ASSERT_EQ(other.run("UPDATE tblTransactions SET amount='850.00', reconcile='1' WHERE category='Rent'"), SQLITE_DONE);
    // Taken after the other program's update, so the comparison shows that its 850.00 survives the
    // refused undo.
    const auto tables = ledger.dump();
    undoKey();
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Could Not Undo");
    // The action is named with the amount it was done with, 800.00, and the entry with the amount
    // it has now, 850.00.
    EXPECT_EQ(alert->message(), "“Mark entry Rent −$800.00 pending” cannot be undone. The entry Rent −$850.00 was "
                                "changed since. Nothing was changed.");
    EXPECT_EQ(ledger.dump(), tables);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(openAlert(), nullptr);
}

// While the PIN screen of a start covers everything, the keys change nothing.
TEST_F(UndoScreensTest, NothingIsUndoneBehindThePinAtStart) {
    app().removeTransaction(app().transactions().front());
    ASSERT_TRUE(app().savePIN("2468"));
    launch();
    ASSERT_NE(window->loginViewController(), nullptr);
    // Rent stays deleted, and no bar appears, not even one that says there is nothing to undo.
    undoKey();
    EXPECT_EQ(entries(), "Food;Salary;Gifts;Gifts;");
    EXPECT_EQ(UndoBar::current(), nullptr);
}

// An account deleted on the accounts screen, with its entries, comes back whole from Recently
// Deleted, and the list then has nothing more to show.
TEST_F(UndoScreensTest, RecentlyDeletedRestoresAnAccountWithItsEntries) {
    const auto before = ledger.dump();
    menuRow(home(), 0);
    auto* accounts = dynamic_cast<AccountCatViewController*>(navigation().topViewController());
    ASSERT_NE(accounts, nullptr);
    swipeLeft(accounts->accounttableView, {0, 1});
    tap(accounts->accounttableView->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton());
    ASSERT_NE(openAlert(), nullptr);
    // Deleting an account asks first; button 1 is the one that confirms.
    openAlert()->dismissWithClickedButtonIndex(1);
    settle();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=2"), "0");
    EXPECT_EQ(barMessage(), "Delete account Savings and its 2 entries");

    navigation().popToRootViewControllerAnimated(false);
    // The menu is still in view from menuRow() above, so its row is tapped without another flip.
    tapRow(home().menuTableView, {4, 0});
    auto* deleted = dynamic_cast<RecentlyDeletedViewController*>(navigation().topViewController());
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(navigationTitle(), "Recently Deleted");
    auto* row = dynamic_cast<DeletedItemCell*>(deleted->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel->text(), "Savings");
    // Just the start is compared; what follows the dot is left open.
    EXPECT_TRUE(row->detailLabel->text().startsWith("Account and its 2 entries · ")) << row->detailLabel->text().toStdString();
    EXPECT_FALSE(row->problemLabel->isVisible());

    tapRow(deleted->tableView, {0, 0});
    toolkit::ActionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Savings");
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"Restore", "Cancel"}));
    tap(sheet->button(0));
    // Equal dumps mean that the account and both entries came back with every column as it was,
    // IDs included.
    EXPECT_EQ(ledger.dump(), before);
    EXPECT_EQ(barMessage(), "Restore account Savings and its 2 entries");
    // The list now holds an info cell where the deleted item was, so the cell is fetched again and
    // cast to the other type.
    auto* info = dynamic_cast<InfoCustomCell*>(deleted->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nameLabel->text(), "Nothing was deleted in the last 30 days.");
}

// An entry whose account went since cannot come back: its row says why, and a tap says it again.
TEST_F(UndoScreensTest, RecentlyDeletedSaysWhyAnEntryCannotComeBack) {
    app().getCurrentAccount();
    // Takes whichever of the two accounts is Savings, so the test does not depend on their order.
    auto savings = app().accounts().front()->name() == "Savings" ? app().accounts().front() : app().accounts().back();
    // Savings has to be current when the transactions are loaded. Otherwise the front one would be
    // Main's Rent and not the Gifts of 5.00, the newest in Savings.
    app().setCurrentAccountID(std::to_string(savings->primaryKey()));
    app().loadTransactions();
    ASSERT_TRUE(app().removeTransaction(app().transactions().front()));
    // The entry goes first and the account second, so they are two separate items. The newer
    // deletion is listed on top, which puts the entry in row 1.
    ASSERT_TRUE(app().removeAccount(savings));
    app().getCurrentAccount();

    menuRow(home(), 4);
    auto* deleted = dynamic_cast<RecentlyDeletedViewController*>(navigation().topViewController());
    ASSERT_NE(deleted, nullptr);
    ASSERT_EQ(deleted->items().size(), 2u);
    auto* row = dynamic_cast<DeletedItemCell*>(deleted->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel->text(), "Gifts −$5.00");
    EXPECT_TRUE(row->problemLabel->isVisible());
    EXPECT_EQ(row->problemLabel->text(), "It cannot come back: The account it belongs to no longer exists.");
    const auto tables = ledger.dump();
    // For an item that cannot come back the tap leads straight to an alert, where a restorable one
    // gets the sheet with Restore.
    tapRow(deleted->tableView, {0, 1});
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Could Not Restore");
    EXPECT_EQ(openAlert()->message(),
              "“Gifts −$5.00” cannot be restored. The account it belongs to no longer exists. Nothing was changed.");
    EXPECT_EQ(ledger.dump(), tables);
}
