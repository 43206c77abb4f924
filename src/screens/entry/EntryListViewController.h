#pragma once

#include "EntryRowCell.h"
#include "ListSubscription.h"
#include "db/WriteResult.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Resources.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindlet {

class AppDelegate;

// What the category and subcategory lists of spending and earning share: a title strip over a
// table of tinted rows, "+" in the bar (which adds a record; the list's insertion notice then
// opens the editor on it), a tap that moves on, and swipe-to-delete.
class EntryListViewController : public toolkit::ViewController,
                                public toolkit::TableViewDataSource,
                                public toolkit::TableViewDelegate {
public:
    void loadView() override;
    void setEditing(bool editing, bool animated) override;
    // The list as it shows when it appears.
    bool dataChanged() override;

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;
    bool canEditRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    void commitEditingStyle(toolkit::TableView& table, toolkit::EditingStyle style, toolkit::IndexPath path) override;

    toolkit::TableView* tableView() const { return tableView_; }
    toolkit::Label* descLabel = nullptr;
    toolkit::BarButtonItem* addButton = nullptr;

protected:
    // How one list looks and which list of the application object it shows.
    struct Shape {
        QString strip;        // the title strip's text
        int rowHeight;        //
        int panelHeight;      // room kept below the table
        std::string listName; // the list whose insertions open the editor
    };
    EntryListViewController() = default;

    virtual Shape shape() const = 0;
    virtual int rowCount() const = 0;
    virtual EntryRowCell* rowCell(toolkit::TableView& table, int row) = 0;
    // A tap on a row: on to the subcategories or the amount.
    virtual void openRow(int row) = 0;
    // "+": the application object stores a new record and announces it.
    virtual void addRecord() = 0;
    // The record at the list's index was just added.
    virtual void inspectInserted(std::size_t index) = 0;
    virtual WriteResult removeRow(int row) = 0;

    // What the list shows while it has no rows: a line saying how to fill it, then rows whose tap
    // runs their action. None by default.
    struct EmptyListRow {
        QString text;
        std::function<void()> action; // none: a line to read
    };
    virtual std::vector<EmptyListRow> emptyListRows() { return {}; }

    static AppDelegate& app();
    // Shows the list as loaded now, nothing selected.
    void reloadRows();

    // A screen opened from here, replaced by the next one of its kind. Its view is made from its
    // layout at once: the opener fills it before the push, and an amount entry's date is the time
    // it was made.
    template <class Screen> static Screen* replace(std::unique_ptr<Screen>& slot, std::unique_ptr<Screen> next) {
        // The screen let go of may still be running the call that led here; it goes afterwards.
        if (slot) slot.release()->deleteLater();
        slot = std::move(next);
        slot->view();
        return slot.get();
    }

    // Opens a new amount screen for the entry's category and subcategory.
    template <class Screen, class Record>
    void pushAmountScreen(std::unique_ptr<Screen>& slot, std::shared_ptr<Record> subcategory) {
        Screen* amount = replace(slot, std::make_unique<Screen>());
        amount->setSubCategory(std::move(subcategory));
        amount->setTitle(toolkit::localizedString("Amount"));
        amount->textField->setPlaceholderText(toolkit::localizedString("Amount"));
        navigationController()->pushViewController(amount, true);
    }

private:
    toolkit::TableViewCell* emptyListCell(toolkit::TableView& table, int row);

    toolkit::TableView* tableView_ = nullptr;
    int rowHeight_ = 44;
    ListSubscription insertions_;
    std::vector<EmptyListRow> emptyRows_; // as the list was when last shown without rows
};

} // namespace brindlet
