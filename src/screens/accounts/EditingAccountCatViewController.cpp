/*
 * Edits the name of one account and, for an existing account, can delete its transactions. The
 * caller sets the account, the mode and the text between construction and push. Save, Cancel and a
 * confirmed deletion each finish in close(), which pops the screen; an invalid name, a failed
 * rename or a failed deletion leaves it open for another try.
 */
#include "EditingAccountCatViewController.h"

#include "core/AppDelegate.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

EditingAccountCatViewController::EditingAccountCatViewController()
    : ViewController(QStringLiteral("EditingAccountCatView")) {
    view(); // the caller fills the name field before the editor is pushed
}

// Runs while the constructor builds the views, before an account or a mode is set, so nothing here
// may depend on account_ or addEditing_.
void EditingAccountCatViewController::viewDidLoad() {
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Save, [this] { save(); }, this));
    navigationItem()->setLeftBarButtonItem(new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancel(); }, this));
    QWidget* root = view();
    textField = root->findChild<TextField*>(QStringLiteral("textField"));
    // Without a field of that name in the layout one is made here, so textField is never null
    // afterwards. Made here, it ends up 41 high instead of 31.
    if (!textField) textField = new TextField(QRect(20, 30, 280, 31), root);
    QRect frame = textField->geometry();
    frame.setHeight(frame.height() + 10);
    textField->setGeometry(frame);
    textField->setFont(systemFont(16, true));
    textField->onReturn([this] { save(); });
    if (auto* background = dynamic_cast<View*>(root)) background->setBackgroundColor(rgba(0.77, 0.80, 0.85));

    deleteButton = makeButton(root, style::kRedButton, QRect(20, root->height() - 330, 280, 40),
                              localizedString("Delete All Transactions"), [this] { deleteall(); });
    deleteButton->setObjectName("deleteButton");
}

void EditingAccountCatViewController::viewWillAppear(bool) {
    textField->setEnabled(true);
    textField->becomeFirstResponder();
    // Decided on appearing, because the caller sets the mode only after the views are built.
    deleteButton->setVisible(!addEditing_);
}

void EditingAccountCatViewController::save() {
    // Blanks are trimmed for the check alone: "  " is refused, while " Bank " is passed on as
    // typed.
    const QString name = textField->text();
    // A name of blanks only would leave a row that reads as nothing.
    if (name.trimmed().isEmpty()) return alertSimpleAction();
    if (!account_) return close();
    AppDelegate& app = *AppDelegate::shared();
    if (!app.renameAccount(*account_, toStdString(name))) return; // reported; the editor stays open with the name typed
    app.getCurrentAccount();
    close();
}

void EditingAccountCatViewController::cancel() {
    // The revert comes first, so a name that was not saved is gone before the account is removed
    // or left in the list.
    discardUnsavedName();
    // A failed removal is reported; the list then shows the new account that is left.
    if (account_ && addEditing_) AppDelegate::shared()->removeAccount(account_);
    close();
}

void EditingAccountCatViewController::deleteall() {
    auto* alert = new AlertView(localizedString("Delete All Transactions"),
                                localizedString("This will delete all transactions in this account.  Are you sure?"),
                                localizedString("Cancel"), {localizedString("OK")}, this,
                                [this](int index) { alertViewClickedButtonAtIndex(index); });
    alert->setDestructive(true); // it deletes every entry of the account: Return answers Cancel
    alert->show();
}

void EditingAccountCatViewController::alertViewClickedButtonAtIndex(int buttonIndex) {
    // Only OK, index 1, goes on; Cancel or a missing account changes nothing.
    if (buttonIndex != 1 || !account_) return;
    AppDelegate& app = *AppDelegate::shared();
    if (!app.deleteAllTransactions(account_->primaryKey())) return; // reported; nothing was deleted
    // Closing this way does not save the name, so an unsaved one is dropped. The entries are
    // loaded again before the screen goes.
    discardUnsavedName();
    app.loadTransactions();
    close();
}

void EditingAccountCatViewController::alertSimpleAction() {
    (new AlertView(localizedString("Account Name"), localizedString("Invalid Entry"), localizedString("OK"), {}))
        ->show();
}

void EditingAccountCatViewController::discardUnsavedName() {
    if (account_ && account_->isDirty()) account_->revert();
}

// Does nothing to the account, so saving or reverting has to be done before. Outside a navigation
// stack only the keyboard is let go.
void EditingAccountCatViewController::close() {
    textField->resignFirstResponder();
    if (NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

} // namespace brindlet
