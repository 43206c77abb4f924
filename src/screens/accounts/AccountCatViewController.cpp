/*
 * Lists the accounts in a table and leads to the editor by two ways. The "+" button only asks the
 * application to add an account; the insertion notice that follows comes back to
 * observeValueForKeyPath, which opens the editor, while a tapped row opens it directly. Deleting
 * takes two steps, with the row kept in tempindexPath_ until the question is answered. Rows are
 * looked up by their position in the application's account list, so the table has to be reloaded
 * or adjusted whenever that list changes.
 */
#include "AccountCatViewController.h"

#include "EditingAccountCatViewController.h"
#include "core/AppDelegate.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

#include <utility>

namespace brindlet {

using namespace toolkit;

namespace {

constexpr const char* kAccountCell = "MyIdentifier";
constexpr const char* kAccountsKey = "accounts";

// A screen let go of may still be running the call that led here; it goes once that call is over.
template <class Screen> void release(std::unique_ptr<Screen>& screen) {
    // The pointer gives up ownership before the deletion is queued, so the screen is deleted once,
    // by Qt's event loop.
    if (screen) screen.release()->deleteLater();
}

} // namespace

AccountCatViewController::AccountCatViewController() { setTitle(localizedString("Accounts")); }

// The observer registered in loadView captures this screen, so it has to be taken off the list
// before the screen is gone.
AccountCatViewController::~AccountCatViewController() {
    // The application object may have gone first (at the end of a run); its notices went with it.
    if (observed_ && AppDelegate::shared() == observed_) observed_->listObservers().removeObserver(observerToken_);
}

AppDelegate& AccountCatViewController::app() const { return *AppDelegate::shared(); }

void AccountCatViewController::loadView() {
    accounttableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    accounttableView->setObjectName("accounttableView");
    setAutoresizing(accounttableView, FlexibleWidth | FlexibleHeight);
    accounttableView->setDataSource(this);
    accounttableView->setDelegate(this);
    setView(accounttableView);

    addButton = new BarButtonItem(
        BarButtonItem::SystemItem::Add, [this] { app().addAccount(); }, this);
    navigationItem()->setRightBarButtonItem(addButton);

    observed_ = AppDelegate::shared();
    observerToken_ = observed_->listObservers().addObserver(
        kAccountsKey, [this](const ListChange& change) { observeValueForKeyPath(change); });
}

void AccountCatViewController::viewWillAppear(bool) {
    // Ends the editing state that openEditor or a swipe left behind, and enables "+" again.
    setEditing(false, false);
    app().loadAccounts();
    // Comes after loadAccounts, so that the row count and the names are taken from the fresh list.
    accounttableView->reloadData();
    if (const auto selected = accounttableView->indexPathForSelectedRow())
        accounttableView->deselectRowAtIndexPath(*selected, false);
}

void AccountCatViewController::setEditing(bool editing, bool animated) {
    ViewController::setEditing(editing, animated);
    accounttableView->setEditing(editing, animated);
    addButton->setEnabled(!editing);
}

// ---- the list

int AccountCatViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(app().accounts().size());
}

TableViewCell* AccountCatViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kAccountCell);
    Label* name = cell->textLabel();
    name->setAdjustsFontSizeToFitWidth(true); // a long name shrinks before it is cut
    name->setMinimumFontSize(14);
    const auto& accounts = app().accounts();
    // A row past the end of the list gets an empty name; reused cells would otherwise keep the
    // text of another account.
    name->setText(path.row < static_cast<int>(accounts.size()) ? toQString(accounts[path.row]->name()) : QString());
    return cell;
}

std::optional<AccessoryType> AccountCatViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return AccessoryType::DisclosureIndicator;
}

bool AccountCatViewController::canEditRowAtIndexPath(TableView&, IndexPath) { return true; }

std::optional<IndexPath> AccountCatViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    const auto& accounts = app().accounts();
    // Returning nothing refuses the selection, so a row that no longer has an account opens no
    // editor.
    if (path.row >= static_cast<int>(accounts.size())) return std::nullopt;
    openEditor(accounts[path.row], false);
    return path;
}

void AccountCatViewController::commitEditingStyle(TableView&, EditingStyle style, IndexPath path) {
    if (style != EditingStyle::Delete) return;
    // Leaves before tempindexPath_ is set, so the answer to this alert finds no row and deletes
    // nothing.
    if (app().accounts().size() <= 1) return alertLastAccount();
    // The answer arrives later through a callback that carries only the button's index, so the row
    // has to be remembered here.
    tempindexPath_ = path;
    alertDeleteAccount();
}

// ---- adding and opening

void AccountCatViewController::observeValueForKeyPath(const ListChange& change) {
    // Removals, other lists and the notice sent before the change are passed over; only after the
    // insertion does the index point at the new account.
    if (change.key != kAccountsKey || change.kind != ListChange::Kind::Insertion ||
        change.phase != ListChange::Phase::DidChange)
        return;
    // Only the "+" of this screen, on top of the stack, opens an editor.
    if (!navigationController() || navigationController()->topViewController() != this) return;
    const auto& accounts = app().accounts();
    if (change.index < accounts.size()) inspectAccount(accounts[change.index]);
}

void AccountCatViewController::inspectAccount(const std::shared_ptr<Account>& account) {
    // editingViewController_ keeps the last editor even after it was popped, so a repeated notice
    // for the same account pushes no second screen.
    if (editingViewController_ && editingViewController_->editedObject() == account) return;
    account->hydrate();
    openEditor(account, true);
}

void AccountCatViewController::openEditor(const std::shared_ptr<Account>& account, bool adding) {
    // One editor is owned at a time. The previous one is handed to deleteLater, since its own code
    // may still be on the call stack.
    release(editingViewController_);
    editingViewController_ = std::make_unique<EditingAccountCatViewController>();
    EditingAccountCatViewController* editor = editingViewController_.get();
    editor->setAccount(account);
    editor->setEditedFieldKey("name");
    editor->setAddEditing(adding);
    // Set before the field is filled, because the branch for an existing account reads the name
    // back from here.
    editor->setTextValue(toQString(account->name()));
    if (adding) {
        editor->setTitle(localizedString("Accounts"));
        editor->textField->setPlaceholderText(localizedString("Enter New Account"));
        editor->textField->clear(); // the placeholder shows until a name is typed
    } else {
        editor->setTitle(localizedString("Account Name"));
        editor->textField->setPlaceholderText(localizedString("Enter Account Name"));
        editor->textField->setText(editor->textValue());
    }
    navigationController()->pushViewController(editor, true);
    // The qualified call passes by this class's own setEditing, so its changes to the table's
    // editing mode and to "+" are not run here. viewWillAppear resets the state.
    ViewController::setEditing(true, true); // the list counts as editing until it shows again
}

// ---- deleting

void AccountCatViewController::alertLastAccount() {
    (new AlertView(localizedString("Last Account"), localizedString("You must have at least one account"),
                   localizedString("OK"), {}, this, [this](int index) { alertViewClickedButtonAtIndex(index); }))
        ->show();
}

void AccountCatViewController::alertDeleteAccount() {
    auto* alert =
        new AlertView(localizedString("Delete Account"),
                      localizedString("This will delete all transactions attached to this account.  Are you sure?"),
                      localizedString("Cancel"), {localizedString("OK")}, this,
                      [this](int index) { alertViewClickedButtonAtIndex(index); });
    alert->setDestructive(true); // it deletes the account and all its entries: Return answers Cancel
    alert->show();
}

void AccountCatViewController::alertViewClickedButtonAtIndex(int buttonIndex) {
    // Taken and cleared whichever button was pressed, so a row left from a cancelled question
    // cannot be deleted by a later answer.
    const std::optional<IndexPath> path = std::exchange(tempindexPath_, std::nullopt);
    // Index 1 is OK, the button after Cancel. A call without a remembered row ends here too.
    if (buttonIndex != 1 || !path) return;
    // The list is copied and the account held by its own pointer, so its key can still be read
    // after removeAccount has taken it out of the application's list.
    const auto accounts = app().accounts();
    if (path->row < 0 || path->row >= static_cast<int>(accounts.size())) return;
    const std::shared_ptr<Account> account = accounts[path->row];
    if (!app().removeAccount(account)) return; // reported; the account and its entries stay

    if (std::to_string(account->primaryKey()) == app().currentAccountID()) {
        // The current account went: the first one left took its place (in the same action), with its history.
        app().getCurrentAccount();
        app().loadTransactions();
    }
    // The row goes only after the removal succeeded, and only this one fades out; the rest of the
    // table is not reloaded.
    accounttableView->deleteRowsAtIndexPaths({*path}, RowAnimation::Fade);
    setEditing(false, true);
}

} // namespace brindlet
