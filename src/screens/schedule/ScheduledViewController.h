#pragma once

#include "schedule/ScheduleStore.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <memory>
#include <vector>

namespace brindlet {

class ScheduleEditorScreen;

// "Scheduled", from the menu side: every schedule with its next date, its rule and its amount. A
// tap offers Edit (from today on), Skip Next, Pause or Resume, and Delete (the entries it made
// stay in the ledger).
class ScheduledViewController final : public toolkit::ViewController,
                                      public toolkit::TableViewDataSource,
                                      public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    ScheduledViewController();
    ~ScheduledViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool dataChanged() override;

    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    const std::vector<schedule::Schedule>& schedules() const { return schedules_; }
    ScheduleEditorScreen* editor() const { return editor_.get(); }
    toolkit::TableView* tableView = nullptr;

private:
    void reload();
    void answer(int row, int choice);

    std::vector<schedule::Schedule> schedules_;
    std::unique_ptr<ScheduleEditorScreen> editor_;
};

} // namespace brindlet
