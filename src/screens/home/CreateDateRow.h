#pragma once

#include "records/Transaction.h"
#include "schedule/Schedule.h"
#include "toolkit/TableView.h"

#include <QRect>

#include <memory>
#include <optional>

namespace brindlet {

namespace toolkit {
class ViewController;
}
class ScheduleEditorScreen;

// The table that shows the date a new entry will carry (the application object's tempCreateDate)
// and, tapped, pushes the shared editor to change it; below it the Repeat row, which chooses a
// schedule made from the entry once it is saved: the date rows of the amount entry and transfer
// screens.
class CreateDateRow final : private toolkit::TableViewDataSource, private toolkit::TableViewDelegate {
public:
    // Builds the table in `parent` at `frame`; a tap pushes onto the stack of `screen`. The Repeat
    // row is the table's second row, or a table of its own at `repeatFrame` where the screen has
    // fields below the date.
    CreateDateRow(toolkit::ViewController& screen, QWidget* parent, QRect frame,
                  std::optional<QRect> repeatFrame = std::nullopt);

    ~CreateDateRow() override;
    toolkit::TableView* tableView() const { return table_; }
    // The table that holds the Repeat row (its row 1 when it is the date's table).
    toolkit::TableView* repeatTableView() const { return repeatTable_ ? repeatTable_ : table_; }
    toolkit::IndexPath repeatIndexPath() const { return {0, repeatTable_ ? 0 : 1}; }

    // The repeat chosen (its rule and whether it enters by itself), none when the entry stays single.
    const std::optional<schedule::Schedule>& repeat() const { return repeat_; }
    ScheduleEditorScreen* repeatScreen() const { return repeatScreen_.get(); }
    // After the entry was saved: the schedule chosen, made from it (`entry` as `kind` and the
    // accounts say), the entry counting as its first time. A failure is reported.
    void makeRepeat(schedule::Schedule entry, int64_t entryKey);
private:
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::ViewController& screen_;
    bool isRepeatRow(const toolkit::TableView& table, toolkit::IndexPath path) const;

    toolkit::TableView* table_;
    toolkit::TableView* repeatTable_ = nullptr;
    std::optional<schedule::Schedule> repeat_;
    std::unique_ptr<ScheduleEditorScreen> repeatScreen_;
};

} // namespace brindlet
