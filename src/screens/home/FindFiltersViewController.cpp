/*
 * Lets the user view and change the find row's filters in a grouped table. The values live in one
 * FindFilters held by shared pointer, so another holder sees a change as soon as it is written and
 * the screen hands nothing back. A tap arrives in willSelectRowAtIndexPath: a date goes to the
 * shared field editor, which writes it back by key through setValueForKey, while the other choices
 * push a list whose callback writes the field. The table keeps no copy of the values and is
 * rebuilt from them whenever the screen is about to appear.
 */
#include "FindFiltersViewController.h"

#include "SharedEditor.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Geometry.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

// The two kinds of row are different cell classes, so each needs its own reuse identifier.
constexpr const char* kFilterCell = "FindFilter";
constexpr const char* kClearCell = "FindClear";

// The values are the table's section numbers, so their order is the order on screen. SectionCount
// must stay last: it is returned as the number of sections, 5 here.
enum Section { Dates, CategorySection, Status, Accounts, Clear, SectionCount };

QString dateOrAny(const std::optional<double>& date) {
    return date ? toQString(dateText(*date, DateStyle::Short, DateStyle::Short)) : localizedString("Any");
}

// The keys of the cleared filter's choices, in the order of reports::ClearedFilter.
const char* const kClearedChoices[] = {QT_TRANSLATE_NOOP("Brindlet", "Any"), QT_TRANSLATE_NOOP("Brindlet", "Cleared"),
                                       QT_TRANSLATE_NOOP("Brindlet", "Pending")};

// Looks the texts up at the time of the call and keeps their order, so a row number in the result
// is still the index of its key.
QStringList localized(std::initializer_list<const char*> keys) {
    QStringList texts;
    for (const char* key : keys) texts << localizedString(key);
    return texts;
}

} // namespace

// Each end of the date range counts by itself: with both dates and a category set, any cleared
// state and this account only, the result is 3.
int FindFilters::count() const {
    return int(from.has_value()) + int(to.has_value()) + int(category.has_value()) +
           int(cleared != reports::ClearedFilter::Any) + int(allAccounts);
}

void FindFilters::clear() {
    from.reset();
    to.reset();
    category.reset();
    cleared = reports::ClearedFilter::Any;
    allAccounts = false;
}

// A value that is not a double is ignored, and so is a key other than "from" and "to". This can
// set a date but not unset one; clear() does that.
void FindFilters::setValueForKey(const FieldValue& value, const std::string& key) {
    const double* date = std::get_if<double>(&value);
    if (!date) return;
    if (key == "from") from = *date;
    if (key == "to") to = *date;
}

FindFilterCell::FindFilterCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), nameLabel(makeLabel(contentView(), style::kBold17)),
      valueLabel(makeLabel(contentView(), TextStyle::plain(16).colored(rgba(0.22, 0.33, 0.53)).aligned(Qt::AlignRight).shrinkingTo(12))) {}

// The name takes x 10 to 120 and the value the rest up to 10 short of the right edge: in a content
// view 320 wide the value is 190 wide and ends at 310.
void FindFilterCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int width = contentView()->width();
    nameLabel->setGeometry(10, 0, 110, height());
    valueLabel->setGeometry(120, 0, width - 130, height());
}

FindFiltersViewController::FindFiltersViewController(std::shared_ptr<FindFilters> filters)
    : filters_(std::move(filters)) {
    setTitle(localizedString("Find Filters"));
}

FindFiltersViewController::~FindFiltersViewController() = default;

void FindFiltersViewController::loadView() {
    filtersTableView = new TableView(kApplicationFrame, TableView::Style::Grouped, nullptr);
    filtersTableView->setObjectName("filtersTableView");
    filtersTableView->setDataSource(this);
    filtersTableView->setDelegate(this);
    setView(filtersTableView);
}

// The editor and the choice lists change the filters without touching this table, so the rows are
// read afresh on the way back from them.
void FindFiltersViewController::viewWillAppear(bool) { filtersTableView->reloadData(); }

int FindFiltersViewController::numberOfSectionsInTableView(TableView&) { return SectionCount; }

int FindFiltersViewController::numberOfRowsInSection(TableView&, int section) { return section == Dates ? 2 : 1; }

QString FindFiltersViewController::titleForHeaderInSection(TableView&, int section) {
    switch (section) {
    case Dates: return localizedString("Dates");
    case CategorySection: return localizedString("Category");
    case Status: return localizedString("Status");
    case Accounts: return localizedString("Accounts");
    default: return {};
    }
}

TableViewCell* FindFiltersViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (path.section == Clear) {
        auto* cell = dequeueCell<TableViewCell>(table, kClearCell);
        TextStyle::bold(17).aligned(Qt::AlignCenter).applyTo(*cell->textLabel());
        cell->textLabel()->setText(localizedString("Clear Filters"));
        return cell;
    }
    auto* cell = dequeueCell<FindFilterCell>(table, kFilterCell);
    const FindFilters& f = *filters_;
    switch (path.section) {
    case Dates:
        cell->nameLabel->setText(localizedString(path.row == 0 ? "From" : "To"));
        cell->valueLabel->setText(dateOrAny(path.row == 0 ? f.from : f.to));
        break;
    case CategorySection:
        cell->nameLabel->setText(localizedString("Category"));
        cell->valueLabel->setText(f.category ? toQString(*f.category) : localizedString("Any"));
        break;
    case Status:
        cell->nameLabel->setText(localizedString("Status"));
        // The enum value is used directly as an index, so reports::ClearedFilter and
        // kClearedChoices must keep the same order and length.
        cell->valueLabel->setText(localizedString(kClearedChoices[static_cast<int>(f.cleared)]));
        break;
    case Accounts:
        cell->nameLabel->setText(localizedString("Accounts"));
        cell->valueLabel->setText(localizedString(f.allAccounts ? "All Accounts" : "This Account"));
        break;
    }
    return cell;
}

std::optional<AccessoryType> FindFiltersViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath path) {
    return path.section == Clear ? AccessoryType::None : AccessoryType::DisclosureIndicator;
}

// Does the work of the tap itself and returns no path for any section, so no row is passed on for
// selection.
std::optional<IndexPath> FindFiltersViewController::willSelectRowAtIndexPath(TableView& table, IndexPath path) {
    FindFilters& f = *filters_;
    switch (path.section) {
    case Dates:
        if (path.row == 0) editDate("from", f.from, localizedString("From Date"));
        else editDate("to", f.to, localizedString("To Date"));
        break;
    case CategorySection: {
        const std::vector<std::string> names = reports::categoryNames(AppDelegate::shared()->database());
        QStringList choices{localizedString("Any")};
        int chosen = 0;
        for (const std::string& name : names) {
            // The size before the name is appended is the row it is about to get. With the names
            // Food and Rent, the choices are Any, Food, Rent, and a category of Rent gives 2. When
            // no name matches, row 0 stays chosen.
            if (f.category == name) chosen = static_cast<int>(choices.size());
            choices << toQString(name);
        }
        // The list calls back after this method has returned, so the names are captured by copy.
        // Row 0 is "Any" and clears the filter; the names start at row 1, hence row - 1: row 2
        // picks names[1].
        choose(localizedString("Category"), choices, chosen, [this, names](int row) {
            filters_->category = row == 0 ? std::nullopt : std::optional<std::string>(names[row - 1]);
        });
        break;
    }
    case Status:
        choose(localizedString("Status"),
               localized({kClearedChoices[0], kClearedChoices[1], kClearedChoices[2]}),
               static_cast<int>(f.cleared),
               [this](int row) { filters_->cleared = static_cast<reports::ClearedFilter>(row); });
        break;
    case Accounts:
        choose(localizedString("Accounts"), localized({"This Account", "All Accounts"}), f.allAccounts ? 1 : 0,
               [this](int row) { filters_->allAccounts = row == 1; });
        break;
    case Clear:
        f.clear();
        // No other screen is pushed here, so viewWillAppear will not refresh the rows and the
        // table has to be reloaded by hand.
        table.reloadData();
        break;
    }
    return std::nullopt;
}

// The key must be one that setValueForKey knows, or the edited date is dropped. An unset date
// opens the editor at the current time, but the filter itself stays unset until the editor writes
// to it.
void FindFiltersViewController::editDate(const char* key, std::optional<double> date, const QString& title) {
    EditingViewController* editor = SharedEditor::shared().editingViewController();
    editor->configure({.editedObject = filters_,
                       .dataMode = EditingViewController::DataMode::FieldEdit,
                       .editedFieldKey = key,
                       .dateEditing = true,
                       .dateValue = date.value_or(currentDateValue()),
                       .title = title,
                       .placeholder = title});
    navigationController()->pushViewController(editor, true);
}

void FindFiltersViewController::choose(const QString& title, QStringList choices, int chosen,
                                       std::function<void(int)> apply) {
    // The screen that showed the last choice may still be running its tap; it goes once that is over.
    if (choice_) choice_.release()->deleteLater();
    // The member keeps ownership and the navigation controller is given a plain pointer, so the
    // list must stay in choice_ while it is on the stack. It lives on after its pop, until the
    // next choice or the end of this screen.
    choice_ = std::make_unique<ChoiceListViewController>(title, std::move(choices), chosen, std::move(apply));
    navigationController()->pushViewController(choice_.get(), true);
}

} // namespace brindlet
