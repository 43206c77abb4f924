#include "DetailViewController.h"

#include "EditingViewController.h"
#include "MasterViewController.h"
#include "format/Formatters.h"

#include <array>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kFieldCell = "Field";

// The rows in order: header, field key, editor title and placeholder.
struct FieldRow {
    const char* header;
    const char* key;
    const char* placeholder;
};
constexpr std::array<FieldRow, 7> kRows{{
    {"Category", "category", "Category"},
    {"Subcategory", "subcategory", "Subcategory"},
    {"Amount", "amount", "Amount of Entry"},
    {"Create Date", "createdate", "Create Date"},
    {"Payee/From", "payee", "Payee/From"},
    {"Memo", "memo", "Memo"},
    {"Check #", "checknum", "Check #"},
}};

} // namespace

DetailViewController::DetailViewController() : ViewController(QStringLiteral("DetailView")) {
    setTitle(QStringLiteral("Transaction Detail"));
}

void DetailViewController::viewDidLoad() {
    navigationItem()->setRightBarButtonItem(editButtonItem());
    tableView = view()->findChild<TableView*>(QStringLiteral("tableView"));
    if (!tableView) tableView = new TableView(view()->rect(), TableView::Style::Grouped, view());
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void DetailViewController::viewWillAppear(bool) {
    if (!isEditing()) loaded_ = 0;
    if (selectedIndexPath_) tableView->deselectRowAtIndexPath(*selectedIndexPath_, false);
    tableView->reloadData();
}

void DetailViewController::setEditing(bool editing, bool animated) {
    ViewController::setEditing(editing, animated);
    navigationItem()->setHidesBackButton(editing);
    tableView->reloadData();
    if (!editing && loaded_ == 1 && transaction_) transaction_->updateTransactionValues();
    loaded_ = 1;
}

int DetailViewController::numberOfSectionsInTableView(TableView&) { return static_cast<int>(kRows.size()); }

int DetailViewController::numberOfRowsInSection(TableView&, int) { return 1; }

QString DetailViewController::titleForHeaderInSection(TableView&, int section) {
    return section >= 0 && section < static_cast<int>(kRows.size()) ? QString(kRows[section].header) : QString();
}

int DetailViewController::heightForHeaderInSection(TableView&, int) { return 16; }

TableViewCell* DetailViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kFieldCell);
    if (!cell) cell = new TableViewCell(kFieldCell);
    cell->textLabel()->setFont(systemFont(17, true));
    QString text;
    if (transaction_) {
        const Transaction& t = *transaction_;
        switch (path.section) {
        case 0: text = QString::fromStdString(t.category()); break;
        case 1: text = QString::fromStdString(t.subcategory()); break;
        case 2: text = QString::fromStdString(t.amount()); break;
        case 3:
            text = QString::fromStdString(dateText(t.createdate().value_or(0.0), DateStyle::Medium, DateStyle::None));
            break;
        case 4: text = QString::fromStdString(t.payee()); break;
        case 5: text = QString::fromStdString(t.memo()); break;
        case 6: text = QString::fromStdString(t.checknum()); break;
        default: break;
        }
    }
    cell->textLabel()->setText(text);
    return cell;
}

std::optional<AccessoryType> DetailViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return isEditing() ? AccessoryType::DisclosureIndicator : AccessoryType::None;
}

std::optional<IndexPath> DetailViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (!isEditing()) return std::nullopt;
    return path;
}

void DetailViewController::didSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (!transaction_ || path.section < 0 || path.section >= static_cast<int>(kRows.size())) return;
    const FieldRow& row = kRows[path.section];
    EditingViewController* editor = MasterViewController::editingViewController();
    editor->setEditedObject(transaction_);
    editor->setDataMode(EditingViewController::FieldEdit);
    editor->setEditedFieldKey(row.key);
    const bool isDate = path.section == 3;
    editor->setDateEditing(isDate);
    if (isDate) {
        editor->setDateValue(transaction_->createdate());
    } else {
        const std::string values[] = {
            transaction_->category(), transaction_->subcategory(), transaction_->amount(),  "",
            transaction_->payee(),    transaction_->memo(),        transaction_->checknum()};
        editor->setTextValue(QString::fromStdString(values[path.section]));
    }
    editor->setTitle(row.header);
    editor->textField->setPlaceholderText(row.placeholder);
    selectedIndexPath_ = path;
    navigationController()->pushViewController(editor, true);
}

} // namespace brindlet
