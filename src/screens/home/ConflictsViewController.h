#pragma once

#include "core/AppDelegate.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <vector>

namespace brindlet {

// One value a sync settled: which entry, and below it which field, the value kept and the other.
class ConflictCell final : public toolkit::TableViewCell {
public:
    static constexpr int kHeight = 52;
    explicit ConflictCell(const QString& reuseIdentifier);

    void setConflict(const QString& title, const QString& detail);
    void layoutSubviews() override;

    toolkit::Label* titleLabel;
    toolkit::Label* detailLabel;
};

// "Changed on Another Device": the values syncs settled that the user has not looked at yet. A tap
// offers Keep, and for a field of an entry edited on both devices, Use the Other Value.
class ConflictsViewController final : public toolkit::ViewController,
                                      public toolkit::TableViewDataSource,
                                      public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    ConflictsViewController();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override;

    const std::vector<SyncConflict>& conflicts() const { return conflicts_; }

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* tableView = nullptr;

private:
    void reload();
    QString titleText(const SyncConflict& conflict) const;
    QString detailText(const SyncConflict& conflict) const;

    std::vector<SyncConflict> conflicts_;
};

} // namespace brindlet
