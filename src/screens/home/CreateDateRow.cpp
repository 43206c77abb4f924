#include "CreateDateRow.h"

#include "SharedEditor.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/ViewController.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kDateCell = "CreateDate";
constexpr int kRowHeight = 40;

} // namespace

CreateDateRow::CreateDateRow(ViewController& screen, QWidget* parent, QRect frame)
    : screen_(screen), table_(new TableView(frame, TableView::Style::Grouped, parent)) {
    table_->setObjectName("dateTableView");
    table_->setRowHeight(kRowHeight);
    setAutoresizing(table_, FlexibleWidth | FlexibleHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

int CreateDateRow::numberOfRowsInSection(TableView&, int) { return 1; }

TableViewCell* CreateDateRow::cellForRowAtIndexPath(TableView& table, IndexPath) {
    auto* cell = dequeueCell<TableViewCell>(table, kDateCell);
    style::kBold16.applyTo(*cell->textLabel());
    const double date = AppDelegate::shared()->tempCreateDate();
    cell->textLabel()->setText(toQString(dateText(date, DateStyle::Long, DateStyle::Short)));
    return cell;
}

int CreateDateRow::heightForRowAtIndexPath(TableView&, IndexPath) { return kRowHeight; }

std::optional<AccessoryType> CreateDateRow::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return AccessoryType::DisclosureIndicator;
}

std::optional<IndexPath> CreateDateRow::willSelectRowAtIndexPath(TableView&, IndexPath) {
    SharedEditor::shared().pushCreateDateEditor(screen_.navigationController());
    return std::nullopt;
}

} // namespace brindlet
