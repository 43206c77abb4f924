#pragma once

#include "records/Account.h"
#include "records/Transaction.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>

namespace brindlet {

// A row of the account switcher: the account's name and its balance, red below zero.
class AccountSwitchCell final : public toolkit::TableViewCell {
public:
    explicit AccountSwitchCell(const QString& reuseIdentifier);
    // The account and its balance, which the list reads for all rows at once.
    void setDataDictionary(std::shared_ptr<Account> account, double balance);
    void layoutSubviews() override;

    toolkit::Label* nameLabel;
    toolkit::Label* explainLabel;

private:
    std::shared_ptr<Account> account_;
};

// Every account with its balance, the current one checked, the total below; a tap makes an
// account the current one and goes back home.
class AccountSwitchViewController final : public toolkit::ViewController,
                                          public toolkit::TableViewDataSource,
                                          public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    AccountSwitchViewController(); // init

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override {
        viewWillAppear(false);
        return true;
    }

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    int heightForFooterInSection(toolkit::TableView& table, int section) override;
    QWidget* viewForFooterInSection(toolkit::TableView& table, int section) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* accounttableView = nullptr;

private:
    // Every account's balance by key, read in one statement each time the list shows.
    Transaction::AccountBalances balances_;
};

} // namespace brindlet
