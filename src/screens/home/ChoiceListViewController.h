#pragma once

// The view controller first: moc reads the table's header cleanly only after it.
#include "toolkit/ViewController.h"
#include "toolkit/TableView.h"

#include <functional>
#include <optional>

namespace brindlet {

// One choice out of a few texts, the chosen one checked; a tap chooses and goes back.
class ChoiceListViewController final : public toolkit::ViewController,
                                       public toolkit::TableViewDataSource,
                                       public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    ChoiceListViewController(const QString& title, QStringList choices, int chosen, std::function<void(int)> choose);

    void loadView() override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;

    toolkit::TableView* choicesTableView = nullptr;

private:
    QStringList choices_;
    int chosen_;
    std::function<void(int)> choose_;
};

} // namespace brindlet
