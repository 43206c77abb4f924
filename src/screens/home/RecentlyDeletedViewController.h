#pragma once

#include "journal/Journal.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <vector>

namespace brindlet {

// One item of Recently Deleted: what it is, what went with it and when, and why it cannot come
// back when it cannot.
class DeletedItemCell final : public toolkit::TableViewCell {
public:
    static constexpr int kHeight = 52;
    static constexpr int kHeightWithProblem = 70;
    explicit DeletedItemCell(const QString& reuseIdentifier);

    void setItem(const journal::DeletedItem& item, const QString& problem);
    void layoutSubviews() override;

    toolkit::Label* titleLabel;
    toolkit::Label* detailLabel;
    toolkit::Label* problemLabel;
};

// What was deleted in the last 30 days, newest first, reached from the home screen's menu. A tap
// offers to restore an item (an action of its own, offered back in the Undo bar); an item that
// cannot come back says why on its row, and a tap says it again.
class RecentlyDeletedViewController final : public toolkit::ViewController,
                                            public toolkit::TableViewDataSource,
                                            public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    RecentlyDeletedViewController();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override;

    const std::vector<journal::DeletedItem>& items() const { return items_; }
    // Restores the item at the row, as Restore in its sheet does.
    void restoreRow(int row);

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* tableView = nullptr;

private:
    void reload();
    QString problemText(const journal::DeletedItem& item) const;

    std::vector<journal::DeletedItem> items_;
};

} // namespace brindlet
