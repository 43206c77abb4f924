/*
 * Shows one transaction as seven sections of one row each and, in edit mode, sends a tapped field
 * to the shared editor. The section number is the common index: it picks the header and key from
 * kRows and the value in fieldText. The editor writes into the same shared Transaction, so coming
 * back only takes a reload of the table. Leaving edit mode is what saves the entry to the file,
 * with loaded_ guarding against a save before editing began.
 */
#include "DetailViewController.h"

#include "EditingViewController.h"
#include "SharedEditor.h"
#include "StoredAmount.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

#include <array>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kFieldCell = "Field";
// Positions in kRows. They must move together with its rows and with the cases of fieldText, or a
// field would open with another field's editor.
constexpr int kCategorySection = 0, kSubCategorySection = 1, kDateSection = 3;

// The rows in order: header, field key, editor title and placeholder. The header and the
// placeholder are the keys of the texts the user reads.
struct FieldRow {
    const char* header;
    const char* key;
    const char* placeholder;
};
// The key is the name under which the editor stores the value and is not translated. The array's
// length is also the number of sections in the table.
constexpr std::array<FieldRow, 7> kRows{{
    {QT_TRANSLATE_NOOP("Brindlet", "Category"), "category", QT_TRANSLATE_NOOP("Brindlet", "Category")},
    {QT_TRANSLATE_NOOP("Brindlet", "Subcategory"), "subcategory", QT_TRANSLATE_NOOP("Brindlet", "Subcategory")},
    {QT_TRANSLATE_NOOP("Brindlet", "Amount"), "amount", QT_TRANSLATE_NOOP("Brindlet", "Amount of Entry")},
    {QT_TRANSLATE_NOOP("Brindlet", "Create Date"), "createdate", QT_TRANSLATE_NOOP("Brindlet", "Create Date")},
    {QT_TRANSLATE_NOOP("Brindlet", "Payee/From"), "payee", QT_TRANSLATE_NOOP("Brindlet", "Payee/From")},
    {QT_TRANSLATE_NOOP("Brindlet", "Memo"), "memo", QT_TRANSLATE_NOOP("Brindlet", "Memo")},
    {QT_TRANSLATE_NOOP("Brindlet", "Check #"), "checknum", QT_TRANSLATE_NOOP("Brindlet", "Check #")},
}};

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << toQString(text);
    return list;
}

} // namespace

DetailViewController::DetailViewController() : ViewController(QStringLiteral("DetailView")) {
    setTitle(localizedString("Transaction Detail"));
}

void DetailViewController::viewDidLoad() {
    navigationItem()->setRightBarButtonItem(editButtonItem());
    // A table from the layout is used when there is one; otherwise one is made to fill the view.
    tableView = view()->findChild<TableView*>(QStringLiteral("tableView"));
    if (!tableView) tableView = new TableView(view()->rect(), TableView::Style::Grouped, view());
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDelegate(this);
    tableView->setDataSource(this);
}

void DetailViewController::viewWillAppear(bool) {
    // Coming back from the field editor happens while still editing, so loaded_ stays 1 and Done
    // will save. Any other appearance starts again at 0.
    if (!isEditing()) loaded_ = 0;
    if (selectedIndexPath_) tableView->deselectRowAtIndexPath(*selectedIndexPath_, false);
    tableView->reloadData();
}

bool DetailViewController::dataChanged() {
    // A failed revert means there is no entry left to show, which false reports. Without a
    // transaction there is nothing to read again and the screen stays.
    if (transaction_ && !transaction_->revert()) return false;
    tableView->reloadData();
    return true;
}

void DetailViewController::setEditing(bool editing, bool animated) {
    // The base comes first, so that isEditing() answers with the new state when the reloaded rows
    // ask for their arrows.
    ViewController::setEditing(editing, animated);
    // With Back hidden, the way out of edit mode is Done, which saves.
    navigationItem()->setHidesBackButton(editing);
    tableView->reloadData();
    // A save the file refused was reported, and the entry shows what the file holds again.
    if (!editing && loaded_ == 1 && transaction_ && !AppDelegate::shared()->saveTransaction(*transaction_))
        tableView->reloadData();
    // Set at the end, so the first call after an appearance cannot save. Edit finds 0 and leaves
    // 1; Done then finds 1 with editing off and writes the entry.
    loaded_ = 1;
}

int DetailViewController::numberOfSectionsInTableView(TableView&) { return static_cast<int>(kRows.size()); }

int DetailViewController::numberOfRowsInSection(TableView&, int) { return 1; }

QString DetailViewController::titleForHeaderInSection(TableView&, int section) {
    return section >= 0 && section < static_cast<int>(kRows.size()) ? localizedString(kRows[section].header)
                                                                    : QString();
}

int DetailViewController::heightForHeaderInSection(TableView&, int) { return 16; }

// The cases follow the order of kRows. The same text fills the row and, except for the date, the
// editor's field, so what the user sees is what the editing starts from.
std::string DetailViewController::fieldText(int section) const {
    if (!transaction_) return {};
    const Transaction& t = *transaction_;
    switch (section) {
    case 0: return t.category();
    case 1: return t.subcategory();
    case 2: return editableAmount(t.amount());
    case 3: return dateText(t.createdate().value_or(0.0), DateStyle::Medium, DateStyle::None);
    case 4: return t.payee();
    case 5: return t.memo();
    case 6: return t.checknum();
    default: return {};
    }
}

TableViewCell* DetailViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kFieldCell);
    style::kBold17.applyTo(*cell->textLabel());
    cell->textLabel()->setText(toQString(fieldText(path.section)));
    return cell;
}

std::optional<AccessoryType> DetailViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return isEditing() ? AccessoryType::DisclosureIndicator : AccessoryType::None;
}

std::optional<IndexPath> DetailViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    // Outside edit mode no path is handed back, so the tap selects nothing and
    // didSelectRowAtIndexPath does not open an editor.
    if (!isEditing()) return std::nullopt;
    return path;
}

void DetailViewController::didSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (!transaction_ || path.section < 0 || path.section >= static_cast<int>(kRows.size())) return;
    const FieldRow& row = kRows[path.section];
    // A date travels as a number in dateValue with an empty textValue, and every other field the
    // other way round. An entry without a create date passes none, and the editor then starts from
    // the current date.
    const bool isDate = path.section == kDateSection;
    EditingViewController::Request request{.editedObject = transaction_,
                                           .dataMode = EditingViewController::DataMode::FieldEdit,
                                           .editedFieldKey = row.key,
                                           .dateEditing = isDate,
                                           .textValue = isDate ? QString() : toQString(fieldText(path.section)),
                                           .dateValue = isDate ? transaction_->createdate() : std::nullopt,
                                           .title = localizedString(row.header),
                                           .placeholder = localizedString(row.placeholder)};
    // A name is the key that files the entry: the editor offers those of the entry's side and
    // says when a typed one is new, since a new name is in no budget row.
    AppDelegate& app = *AppDelegate::shared();
    if (path.section == kCategorySection) {
        request.suggestions = toQStringList(app.categoryNames(transaction_->income()));
        request.unknownHint = localizedString("There is no category of this name yet.");
    } else if (path.section == kSubCategorySection) {
        // The names depend on the category the entry holds now, including one just edited and not
        // yet saved, so after a change of category the list follows the new one.
        request.suggestions = toQStringList(app.subCategoryNames(transaction_->income(), transaction_->category()));
        request.unknownHint = localizedString("There is no subcategory of this name in this category yet.");
    }
    EditingViewController* editor = SharedEditor::shared().editingViewController();
    // The editor is shared and reads its settings as it appears, so it has to be configured before
    // the push.
    editor->configure(request);
    // Remembered so that viewWillAppear can take the selection off the row when the editor closes.
    selectedIndexPath_ = path;
    navigationController()->pushViewController(editor, true);
}

} // namespace brindlet
