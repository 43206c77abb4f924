#pragma once

#include "core/ListNotices.h"
#include "records/Account.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <memory>
#include <optional>

namespace brindlet {

class AppDelegate;
class EditingAccountCatViewController;

// The accounts: "+" adds one and opens its editor at once, a row opens the editor of its account,
// and a swipe deletes an account with all its entries after a question (never the last one).
class AccountCatViewController final : public toolkit::ViewController,
                                       public toolkit::TableViewDataSource,
                                       public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    AccountCatViewController(); // init
    ~AccountCatViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override {
        viewWillAppear(false);
        return true;
    }
    void setEditing(bool editing, bool animated) override;

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    bool canEditRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    void commitEditingStyle(toolkit::TableView& table, toolkit::EditingStyle style, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    // An insertion into "accounts" (the "+" button's) opens the new account's editor.
    void observeValueForKeyPath(const ListChange& change);
    void inspectAccount(const std::shared_ptr<Account>& account);
    void alertLastAccount();
    void alertDeleteAccount();
    void alertViewClickedButtonAtIndex(int buttonIndex);

    // The editor opened last, while it lives.
    EditingAccountCatViewController* editingViewController() const { return editingViewController_.get(); }

    toolkit::TableView* accounttableView = nullptr;
    toolkit::BarButtonItem* addButton = nullptr;

private:
    AppDelegate& app() const;
    void openEditor(const std::shared_ptr<Account>& account, bool adding);

    std::unique_ptr<EditingAccountCatViewController> editingViewController_;
    std::optional<toolkit::IndexPath> tempindexPath_;
    AppDelegate* observed_ = nullptr;
    int observerToken_ = 0;
};

} // namespace brindlet
