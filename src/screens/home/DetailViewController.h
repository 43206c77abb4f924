#pragma once

#include "records/Transaction.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <memory>

namespace brindlet {

// The seven fields of one transaction; after Edit each opens in the field editor, and Done
// writes the changes.
class DetailViewController final : public toolkit::ViewController,
                                   public toolkit::TableViewDataSource,
                                   public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    DetailViewController(); // from the layout "DetailView"

    void setTransaction(std::shared_ptr<Transaction> transaction) { transaction_ = std::move(transaction); }
    const std::shared_ptr<Transaction>& transaction() const { return transaction_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The entry as the file has it now, edits not yet saved dropped; gone with the entry.
    bool dataChanged() override;
    void setEditing(bool editing, bool animated) override;

    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    int heightForHeaderInSection(toolkit::TableView& table, int section) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;
    void didSelectRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;

    toolkit::TableView* tableView = nullptr;

private:
    // The text a row shows: the field of its section (the date in the medium style).
    std::string fieldText(int section) const;

    std::shared_ptr<Transaction> transaction_;
    std::optional<toolkit::IndexPath> selectedIndexPath_;
    int loaded_ = 0;
};

} // namespace brindlet
