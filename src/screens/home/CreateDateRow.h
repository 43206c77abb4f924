#pragma once

#include "toolkit/TableView.h"

#include <QRect>

namespace brindlet {

namespace toolkit {
class ViewController;
}

// The one-row table that shows the date a new entry will carry (the application object's
// tempCreateDate) and, tapped, pushes the shared editor to change it: the date row of the amount
// entry and transfer screens.
class CreateDateRow final : private toolkit::TableViewDataSource, private toolkit::TableViewDelegate {
public:
    // Builds the table in `parent` at `frame`; a tap pushes onto the stack of `screen`.
    CreateDateRow(toolkit::ViewController& screen, QWidget* parent, QRect frame);

    toolkit::TableView* tableView() const { return table_; }

private:
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    int heightForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::ViewController& screen_;
    toolkit::TableView* table_;
};

} // namespace brindlet
