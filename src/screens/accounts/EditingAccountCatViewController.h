#pragma once

#include "records/Account.h"
#include "toolkit/Button.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <memory>
#include <string>

namespace brindlet {

// The account editor, made afresh from the layout "EditingAccountCatView" for each account it
// opens: the name, Save and Cancel, and the red "Delete All Transactions" for an account that
// existed before. A new account (made by the accounts screen's "+") goes again on Cancel.
class EditingAccountCatViewController final : public toolkit::ViewController {
    Q_OBJECT
public:
    EditingAccountCatViewController(); // from the layout, with its views built at once

    // The account edited; the same record is the editor's edited object.
    void setAccount(std::shared_ptr<Account> account) { account_ = std::move(account); }
    const std::shared_ptr<Account>& account() const { return account_; }
    const std::shared_ptr<Account>& editedObject() const { return account_; }
    void setEditedFieldKey(std::string key) { editedFieldKey_ = std::move(key); }
    const std::string& editedFieldKey() const { return editedFieldKey_; }
    // The name as it was when the editor opened.
    void setTextValue(const QString& text) { textValue_ = text; }
    const QString& textValue() const { return textValue_; }
    // True for an account the "+" just made: Cancel removes it, and it has no entries to delete.
    void setAddEditing(bool adding) { addEditing_ = adding; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The account as the file has it now, the name typed kept; gone with the account.
    bool dataChanged() override { return !account_ || account_->revert(); }

    void save();
    void cancel();
    void deleteall();
    void alertSimpleAction();
    void alertViewClickedButtonAtIndex(int buttonIndex);

    toolkit::TextField* textField = nullptr;
    toolkit::Button* deleteButton = nullptr;

private:
    void close();
    // Drops a name that was typed but never landed, so nothing of it is written back later.
    void discardUnsavedName();

    std::shared_ptr<Account> account_;
    std::string editedFieldKey_ = "name";
    QString textValue_;
    bool addEditing_ = false;
};

} // namespace brindlet
