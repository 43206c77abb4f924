/*
 * Drives the account list and its name editor with taps, swipes and key presses, and compares what
 * the screens show with what the ledger file holds. A test fills the ledger, calls launch() and
 * goes through openAccounts(); the bar helpers then act on whichever screen is on top, so the
 * order of taps decides what they hit. Failures are staged with an SQL fault or a trigger, after
 * which file and screen must still agree. A second fixture starts with the list already open and
 * covers emptying a single account.
 */
#include "screens/ScreenTest.h"
#include "screens/accounts/AccountCatViewController.h"
#include "screens/accounts/EditingAccountCatViewController.h"
#include "screens/home/AccountSwitchViewController.h"
#include "support/SqlFaults.h"
#include "toolkit/Button.h"

#include <QTest>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;
using Rows = std::vector<std::vector<std::string>>;

class AccountsScreenTest : public ScreenTest {
protected:
    // Manage Accounts on the back of the history, as a user reaches it.
    AccountCatViewController* openAccounts() {
        // The menu with the Manage Accounts row is on the other side of the history, so the flip
        // has to come before the tap on its first row.
        home().flipAction();
        tapRow(home().menuTableView, {0, 0});
        auto* accounts = dynamic_cast<AccountCatViewController*>(navigation().topViewController());
        EXPECT_NE(accounts, nullptr);
        return accounts;
    }
    // Null unless the editor is the top screen, so the tests also use it to tell whether the
    // editor is open. Fetch it anew after each step that may close the editor instead of keeping
    // the pointer.
    EditingAccountCatViewController* editor() {
        return dynamic_cast<EditingAccountCatViewController*>(navigation().topViewController());
    }
    // Reads the names from the table's cells in display order, which is by name. Compare
    // accountNames(), which reads the file in ID order.
    QStringList rowNames(AccountCatViewController* screen) {
        QStringList names;
        toolkit::TableView* table = screen->accounttableView;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            names << table->cellForRowAtIndexPath({0, row})->textLabel()->text();
        return names;
    }
    // Add and Save are the same right-hand bar button: on the list it is "+", in the editor it
    // saves. The two names only tell the reader which screen is expected on top.
    void tapAdd() { tap(navigation().navigationBar()->rightButton()); }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }
    // Replaces the whole text, whereas type() alone would add to the name an existing account's
    // editor opens with.
    void retype(const QString& text) {
        editor()->textField->clear();
        QTest::keyClicks(editor()->textField, text);
    }
    // Swipes a row and taps its red Delete button.
    void swipeToDelete(AccountCatViewController* screen, int row) {
        swipeLeft(screen->accounttableView, {0, row});
        toolkit::TableViewCell* cell = screen->accounttableView->cellForRowAtIndexPath({0, row});
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and fails at its next check.
        ASSERT_NE(cell, nullptr);
        tap(cell->deleteConfirmationButton());
    }
    // Each name is followed by a semicolon, in ID order: "Main;New Account;" stands for two
    // accounts with the newer one last. One string comparison thus checks names, number and order.
    std::string accountNames() {
        std::string names;
        for (const auto& row : ledger.rows("SELECT Name FROM tblAccounts ORDER BY ID")) names += row[0] + ";";
        return names;
    }
    // The current account as the file records it, to be compared with what app() holds in memory.
    std::string defaultAccount() { return ledger.scalar("SELECT Name FROM tblAccounts WHERE SetDefault='1'"); }
    // Leaves the accounts screen for good by going back to the root first, so check the list
    // before calling this.
    QStringList switcherNames() {
        navigation().popToRootViewControllerAnimated(false);
        tap(home().accountButton);
        auto* switcher = dynamic_cast<AccountSwitchViewController*>(navigation().topViewController());
        EXPECT_NE(switcher, nullptr);
        QStringList names;
        // ASSERT macros need a void function, so a missing switcher is reported above and ends
        // here with an empty list, which the caller's comparison then rejects too.
        if (!switcher) return names;
        for (int row = 0; row < switcher->accounttableView->numberOfRowsInSection(0); ++row)
            names << dynamic_cast<AccountSwitchCell*>(switcher->accounttableView->cellForRowAtIndexPath({0, row}))
                         ->nameLabel->text();
        return names;
    }
};

TEST_F(AccountsScreenTest, ManageAccountsListsTheAccountsByNameEachOpeningItsEditor) {
    ledger.addAccount("Savings");
    ledger.addAccount("Card");
    launch();
    AccountCatViewController* screen = openAccounts();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigationTitle(), "Accounts");
    // Savings was added before Card, so this order can only come from sorting by name, not from
    // the order of creation.
    EXPECT_EQ(rowNames(screen), (QStringList{"Card", "Main", "Savings"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(screen->accounttableView->cellForRowAtIndexPath({0, row})->shownAccessoryType(),
                  toolkit::AccessoryType::DisclosureIndicator);

    tapRow(screen->accounttableView, {0, 2});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Account Name");
    EXPECT_EQ(editor()->textField->text(), "Savings");
    EXPECT_EQ(editor()->textField->placeholderText(), "Enter Account Name");
    EXPECT_TRUE(editor()->textField->hasFocus());
    EXPECT_TRUE(editor()->deleteButton->isVisible());
    EXPECT_EQ(editor()->deleteButton->title(), "Delete All Transactions");
    EXPECT_TRUE(screen->isEditing()); // until the list shows again
    tapCancel();
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_FALSE(screen->isEditing());
    // Coming back from the editor must clear the selection, or the tapped row would stay
    // highlighted.
    EXPECT_FALSE(screen->accounttableView->indexPathForSelectedRow().has_value());
}

TEST_F(AccountsScreenTest, PlusOpensANewAccountWhichSaveNamesAndTheSwitcherShowsAtOnce) {
    launch();
    AccountCatViewController* screen = openAccounts();
    tapAdd();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Accounts");
    EXPECT_TRUE(editor()->textField->text().isEmpty());
    EXPECT_EQ(editor()->textField->placeholderText(), "Enter New Account");
    EXPECT_TRUE(editor()->textField->isShowingPlaceholder());
    EXPECT_FALSE(editor()->deleteButton->isVisible()); // a new account has nothing to delete
    EXPECT_EQ(accountNames(), "Main;New Account;");    // it is in the file from the "+" on

    type("Savings");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(rowNames(screen), (QStringList{"Main", "Savings"}));
    EXPECT_EQ(accountNames(), "Main;Savings;");
    // The switcher is opened without a new launch(), so it has to pick up the new account within
    // the same run.
    EXPECT_EQ(switcherNames(), (QStringList{"Main", "Savings"}));
}

TEST_F(AccountsScreenTest, PlusThenCancelLeavesTheListAsItWas) {
    launch();
    AccountCatViewController* screen = openAccounts();
    tapAdd();
    type("Holiday");
    // The "+" has already put "New Account" in the file, so Cancel here has to delete that row,
    // not just drop the typed text.
    tapCancel();
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(rowNames(screen), (QStringList{"Main"}));
    EXPECT_EQ(accountNames(), "Main;");
    // Escape is the editor's Cancel too.
    tapAdd();
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(accountNames(), "Main;");
}

TEST_F(AccountsScreenTest, AnEmptyOrBlankNameIsRefusedAndTheEditorStaysOpen) {
    launch();
    AccountCatViewController* screen = openAccounts();
    tapAdd();
    // The empty string and the three spaces take the same path: a name of nothing but blanks
    // counts as no name.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        retype(name);
        tapSave();
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr) << name.toStdString();
        EXPECT_EQ(alert->title(), "Account Name");
        EXPECT_EQ(alert->message(), "Invalid Entry");
        EXPECT_EQ(alert->buttonTitles(), (QStringList{"OK"}));
        // The alert has to be closed before the next round, which types into the editor beneath
        // it.
        tap(alert->button(0));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(accountNames(), "Main;New Account;"); // the new account waits for a name or Cancel
    }
    retype("Cash");
    pressKey(Qt::Key_Return); // Return saves
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(accountNames(), "Main;Cash;");
}

TEST_F(AccountsScreenTest, RenamingTheCurrentAccountShowsEverywhereAtOnce) {
    ledger.addAccount("Savings");
    launch();
    AccountCatViewController* screen = openAccounts();
    tapRow(screen->accounttableView, {0, 0});
    retype("Everyday");
    tapSave();
    EXPECT_EQ(rowNames(screen), (QStringList{"Everyday", "Savings"}));
    // The list has just been read from the screen; this asks the application's own state, which
    // must not lag behind the rename.
    EXPECT_EQ(app().currentAccountName(), "Everyday");
    EXPECT_EQ(switcherNames(), (QStringList{"Everyday", "Savings"}));
    // switcherNames() leaves the switcher on top, so the way back to the home screen comes before
    // its button is read.
    navigation().popToRootViewControllerAnimated(false);
    EXPECT_EQ(home().accountButton->currentTitle(), "Everyday Account");
}

// Cancel in an existing account's editor leaves the name in the file and in memory, also after a
// Save that could not land: nothing of the cancelled name is written back at the end.
TEST_F(AccountsScreenTest, CancelAfterANewNameKeepsTheStoredNameAndWritesNothingLater) {
    ledger.addAccount("Savings");
    launch();
    AccountCatViewController* screen = openAccounts();
    tapRow(screen->accounttableView, {0, 1});
    // Holding the shared pointer keeps the account object alive after the editor closes, so its
    // name and dirty flag can still be checked.
    std::shared_ptr<Account> edited = editor()->account();
    retype("Typed only");
    tapCancel();
    EXPECT_EQ(edited->name(), "Savings");
    // A dirty flag left set here would let a later write-back touch the account although the user
    // cancelled.
    EXPECT_FALSE(edited->isDirty());

    tapRow(screen->accounttableView, {0, 1});
    edited = editor()->account();
    retype("Refused by the disk");
    {
        // The inner block limits the fault to this one save. It must be gone before the relaunch
        // below, or a wrong late write would be stopped by the fault and go unnoticed.
        ScopedSqlFault full("UPDATE tblAccounts", SQLITE_FULL);
        tapSave();
    }
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Could Not Save Account");
    tap(openAlert()->button(0));
    ASSERT_NE(editor(), nullptr); // a save that failed keeps the editor open
    tapCancel();
    // The failed save had the new name in hand, so Cancel must bring the old one back in memory as
    // well as leave the file alone.
    EXPECT_EQ(edited->name(), "Savings");
    EXPECT_FALSE(edited->isDirty());
    EXPECT_EQ(accountNames(), "Main;Savings;");

    launch(); // the shutdown write-back runs
    EXPECT_EQ(accountNames(), "Main;Savings;");
}

TEST_F(AccountsScreenTest, WithOneAccountASwipeToDeleteIsRefused) {
    ledger.addRow("Food", "", "5.00", "0", day(1));
    launch();
    AccountCatViewController* screen = openAccounts();
    swipeToDelete(screen, 0);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Last Account");
    EXPECT_EQ(alert->message(), "You must have at least one account");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"OK"}));
    tap(alert->button(0));
    EXPECT_EQ(rowNames(screen), (QStringList{"Main"}));
    EXPECT_EQ(accountNames(), "Main;");
    // The entry was added so that a refusal which came after the entries were deleted would show
    // up here.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");
}

TEST_F(AccountsScreenTest, DeletingAnotherAccountAsksFirstAndKeepsTheCurrentOne) {
    // Kept as text because the ID is passed on to addRow() and addCategory() and is joined into
    // the SQL below.
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    ledger.addRow("Food", "", "5.00", "0", day(1));
    ledger.addRow("Interest", "", "2.00", "1", day(1), savings);
    ledger.addCategory("Bonds", "1", "", savings);
    launch();
    AccountCatViewController* screen = openAccounts();
    swipeToDelete(screen, 1);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Delete Account");
    EXPECT_EQ(alert->message(), "This will delete all transactions attached to this account.  Are you sure?");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "OK"}));
    pressKey(Qt::Key_Return); // the question deletes: Return answers Cancel
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(accountNames(), "Main;Savings;");

    // Answering Cancel ended the first attempt, so the row is swiped again to get a new question.
    swipeToDelete(screen, 1);
    tap(openAlert()->button(1));
    EXPECT_EQ(rowNames(screen), (QStringList{"Main"}));
    EXPECT_EQ(accountNames(), "Main;");
    // Rows of both accounts were in the table before; only Main's Food entry may be left, which
    // shows that the deletion went by account ID.
    EXPECT_EQ(ledger.rows("SELECT category, AccountID FROM tblTransactions"), (Rows{{"Food", "1"}}));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories WHERE AccountID=" + savings), "0");
    EXPECT_EQ(app().currentAccountName(), "Main");
    EXPECT_EQ(defaultAccount(), "Main");
}

TEST_F(AccountsScreenTest, DeletingTheCurrentAccountMakesTheFirstOneLeftCurrentWithItsHistory) {
    // Savings is created before Card on purpose for the check: Card must become current because it
    // is first by name, although Savings is the older account.
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    const std::string card = std::to_string(ledger.addAccount("Card"));
    ledger.addRow("Food", "", "5.00", "0", day(1));
    ledger.addRow("Fuel", "", "30.00", "0", day(2), card);
    ledger.addRow("Interest", "", "2.00", "1", day(3), savings);
    launch();
    AccountCatViewController* screen = openAccounts();
    ASSERT_EQ(rowNames(screen), (QStringList{"Card", "Main", "Savings"}));
    // Row 1 is Main, the current account, as the sorted list above has just confirmed.
    swipeToDelete(screen, 1);
    tap(openAlert()->button(1));
    EXPECT_EQ(rowNames(screen), (QStringList{"Card", "Savings"}));
    EXPECT_EQ(defaultAccount(), "Card");
    EXPECT_EQ(app().currentAccountID(), card);

    tap(navigation().navigationBar()->leftButton()); // Home
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(home().accountButton->currentTitle(), "Card Account");
    // Card holds a single expense of 30.00, so its balance is negative. Main's 5.00 or the 2.00 of
    // Savings in the sum would give another figure.
    EXPECT_EQ(navigationTitle(), "-$30.00");
    ASSERT_EQ(home().historyTableView->numberOfRowsInSection(0), 1);
    auto* entry = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->nameLabel->text(), "Fuel");
}

// An account goes with its entries, reset dates and categories as one unit: a failure on a later
// statement leaves the file as it was, and the screen shows the account still there.
TEST_F(AccountsScreenTest, ADeletionThatFailsPartWayLeavesTheFileAndTheListAsTheyWere) {
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    ledger.addRow("Interest", "", "2.00", "1", day(1), savings);
    // The trigger below fires once for each row deleted, so without a category in this account it
    // would never fire and the deletion would succeed.
    ledger.addCategory("Bonds", "1", "", savings);
    // Gives the second statement a row to delete, so that the snapshot can show whether it was
    // restored.
    ledger.exec("INSERT INTO tblBudgetResetDates (ResetDate, AccountID) VALUES (1767268800, " + savings + ")");
    // The third of the four statements fails, after the entries and the reset dates went.
    ledger.exec("CREATE TRIGGER keep_categories BEFORE DELETE ON tblCategories BEGIN SELECT RAISE(ABORT, 'kept'); END");
    launch();
    // Taken after launch(), so that anything written during startup does not count as a
    // difference.
    const Rows before = ledger.snapshot();
    AccountCatViewController* screen = openAccounts();
    swipeToDelete(screen, 1);
    tap(openAlert()->button(1));
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Could Not Delete Account");
    // This is the text given to RAISE in the trigger, so the alert passes on the database's own
    // message.
    EXPECT_EQ(openAlert()->message(), "kept");
    tap(openAlert()->button(0));
    // RAISE(ABORT) undoes only the statement that failed and leaves an open transaction open. The
    // entries and reset dates deleted before it come back only if the whole transaction is rolled
    // back.
    EXPECT_EQ(ledger.snapshot(), before);
    EXPECT_EQ(rowNames(screen), (QStringList{"Main", "Savings"}));
    EXPECT_EQ(app().currentAccountName(), "Main");
}

class DeleteAllTransactionsTest : public AccountsScreenTest {
protected:
    // Leaves each test on the accounts list with Main in row 0, holding one entry, and Savings in
    // row 1, holding two. The ledger is filled before launch() so that the screens start from this
    // data.
    void SetUp() override {
        savings = std::to_string(ledger.addAccount("Savings"));
        ledger.addRow("Food", "", "5.00", "0", day(1));
        first = ledger.addRow("Interest", "", "2.00", "1", day(2), savings);
        second = ledger.addRow("Gift", "", "9.00", "1", day(3), savings);
        launch();
        screen = openAccounts();
    }
    // Opens Savings and taps the red button.
    toolkit::AlertView* askToDeleteAll() {
        tapRow(screen->accounttableView, {0, 1});
        EXPECT_NE(editor(), nullptr);
        // EXPECT does not stop the helper, so a missing editor has to end it here before its
        // button is used.
        if (!editor()) return nullptr;
        tap(editor()->deleteButton);
        return openAlert();
    }
    // Returns the count as text, as scalar() delivers it, hence comparisons such as "2" in the
    // tests.
    std::string entriesOf(const std::string& account) {
        return ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=" + account);
    }

    std::string savings;
    int64_t first = 0, second = 0;
    AccountCatViewController* screen = nullptr;
};

TEST_F(DeleteAllTransactionsTest, ConfirmedItDeletesTheAccountsEntriesOnlyAndKeepsItsName) {
    tapRow(screen->accounttableView, {0, 1});
    retype("Not saved"); // a name typed but not saved is dropped
    tap(editor()->deleteButton);
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Delete All Transactions");
    EXPECT_EQ(alert->message(), "This will delete all transactions in this account.  Are you sure?");
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Cancel", "OK"}));
    tap(alert->button(1));
    // A confirmed deletion closes the editor by itself; the account stays in the list with its old
    // name.
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(entriesOf(savings), "0");
    EXPECT_EQ(entriesOf("1"), "1");
    EXPECT_EQ(accountNames(), "Main;Savings;");
    EXPECT_EQ(rowNames(screen), (QStringList{"Main", "Savings"}));
}

TEST_F(DeleteAllTransactionsTest, CancelledOrAnsweredByReturnItDeletesNothing) {
    // Button 0 is Cancel and button 1 is OK. Cancelling the question closes only the alert and
    // leaves the editor open.
    tap(askToDeleteAll()->button(0));
    ASSERT_NE(editor(), nullptr);
    pressKey(Qt::Key_Escape); // leaves the editor
    tapRow(screen->accounttableView, {0, 1});
    tap(editor()->deleteButton);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(entriesOf(savings), "2");
}

TEST_F(DeleteAllTransactionsTest, OfTheCurrentAccountItEmptiesTheHistory) {
    tapCancel();
    tapRow(screen->accounttableView, {0, 0}); // Main
    tap(editor()->deleteButton);
    tap(openAlert()->button(1));
    tap(navigation().navigationBar()->leftButton()); // Home
    EXPECT_EQ(home().historyTableView->numberOfRowsInSection(0), 0);
    EXPECT_EQ(navigationTitle(), "$0.00");
    // The two Savings entries show that only the chosen account was emptied.
    EXPECT_EQ(entriesOf(savings), "2");
}

// One statement deletes them all or none: a row that refuses to go part-way keeps every row.
TEST_F(DeleteAllTransactionsTest, ADeletionRefusedPartWayKeepsEveryEntryAndTheEditorOpen) {
    // Only the second of the two Savings entries refuses to go, so the first may already be
    // deleted when the trigger fires. ABORT then takes back what the same statement had done,
    // which deleting row by row in separate statements would not get.
    ledger.exec("CREATE TRIGGER keep_second BEFORE DELETE ON tblTransactions WHEN OLD.ID=" + std::to_string(second) +
                " BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const Rows before = ledger.snapshot();
    tap(askToDeleteAll()->button(1));
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Could Not Delete Entries");
    tap(openAlert()->button(0));
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(ledger.snapshot(), before);
}
