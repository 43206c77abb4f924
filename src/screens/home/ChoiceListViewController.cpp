/*
 * Fills a table from a list of texts fixed at construction, checks the chosen row, and reports a
 * tapped row's index through a callback. The table asks this object, its data source and delegate,
 * for rows, checkmarks and taps. A tap leaves chosen_ as it was, because the screen is popped
 * right after it.
 */
#include "ChoiceListViewController.h"

#include "toolkit/Geometry.h"
#include "toolkit/Styles.h"

namespace brindlet {

using namespace toolkit;

namespace {

constexpr const char* kChoiceCell = "Choice";

} // namespace

ChoiceListViewController::ChoiceListViewController(const QString& title, QStringList choices, int chosen,
                                                   std::function<void(int)> choose)
    : choices_(std::move(choices)), chosen_(chosen), choose_(std::move(choose)) {
    setTitle(title);
}

void ChoiceListViewController::loadView() {
    choicesTableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    choicesTableView->setObjectName("choicesTableView");
    choicesTableView->setDataSource(this);
    choicesTableView->setDelegate(this);
    setView(choicesTableView);
}

int ChoiceListViewController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(choices_.size()); }

TableViewCell* ChoiceListViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kChoiceCell);
    style::kBold17.applyTo(*cell->textLabel());
    if (path.row < choices_.size()) cell->textLabel()->setText(choices_[path.row]);
    return cell;
}

std::optional<AccessoryType> ChoiceListViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath path) {
    // An index that matches no row, such as -1, leaves the whole list unchecked.
    return path.row == chosen_ ? AccessoryType::Checkmark : AccessoryType::None;
}

std::optional<IndexPath> ChoiceListViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (path.row < 0 || path.row >= choices_.size()) return std::nullopt;
    // The callback runs before the pop, so what it stores is in place when the screen beneath
    // returns. It must hold a callable, since calling an empty std::function throws.
    choose_(path.row);
    navigationController()->popViewControllerAnimated(true);
    return std::nullopt;
}

} // namespace brindlet
