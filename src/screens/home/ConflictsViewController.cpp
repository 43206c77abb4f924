/*
 * Lists the sync conflicts still waiting for the user and settles a tapped one through an action
 * sheet. reload() takes the list from the application object into conflicts_, and the row count,
 * the cells and the taps all read that member by row index. The free functions turn a conflict's
 * table, column and stored values into words, which titleText and detailText join into the two
 * lines of a cell. The sheet's answer goes back to the application object; the list is not edited
 * here.
 */
#include "ConflictsViewController.h"

#include "HomeCells.h"
#include "core/JournalWords.h"
#include "format/Formatters.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

namespace {

constexpr const char* kConflictCell = "Conflict";
constexpr const char* kInfoCell = "Info";

AppDelegate& app() { return *AppDelegate::shared(); }

// Pairs a stored name with the key of its translation. QT_TRANSLATE_NOOP only marks the text for
// the translation tools, so localizedString still has to look it up when it is shown.
struct Named {
    const char* name;
    const char* words;
};

// The words of the tables and of the entry's columns, as the screens name them.
constexpr Named kTableWords[] = {
    {"tblTransactions", QT_TRANSLATE_NOOP("Brindlet", "Entry")},
    {"tblCategories", QT_TRANSLATE_NOOP("Brindlet", "Category")},
    {"tblSubCategories", QT_TRANSLATE_NOOP("Brindlet", "Subcategory")},
    {"tblAccounts", QT_TRANSLATE_NOOP("Brindlet", "Account")},
    {"tblBudgetResetDates", QT_TRANSLATE_NOOP("Brindlet", "Reset Date")},
    {"tblStatements", QT_TRANSLATE_NOOP("Brindlet", "Statement")}};
constexpr Named kEntryFieldWords[] = {
    {"category", QT_TRANSLATE_NOOP("Brindlet", "Category")}, {"subcategory", QT_TRANSLATE_NOOP("Brindlet", "Subcategory")},
    {"amount", QT_TRANSLATE_NOOP("Brindlet", "Amount")},     {"date", QT_TRANSLATE_NOOP("Brindlet", "Date")},
    {"PAYEE", QT_TRANSLATE_NOOP("Brindlet", "Payee")},       {"MEMO", QT_TRANSLATE_NOOP("Brindlet", "Memo")},
    {"checknum", QT_TRANSLATE_NOOP("Brindlet", "Check Number")}, {"reconcile", QT_TRANSLATE_NOOP("Brindlet", "Cleared")}};

QString tableWords(const SyncConflict& conflict) {
    for (const Named& named : kTableWords)
        if (conflict.isTable(named.name)) return localizedString(named.words);
    // A table without words in the list shows under its stored name, so a title is never missing
    // for want of an entry above.
    return toQString(conflict.table);
}

// The column words apply to entries alone: a "category" column of another table shows as the
// stored name "category".
QString fieldWords(const SyncConflict& conflict) {
    if (conflict.isEntry())
        for (const Named& named : kEntryFieldWords)
            if (conflict.isColumn(named.name)) return localizedString(named.words);
    return toQString(conflict.column);
}

// A stored value as the entry's screens show it: money as money, a date as a date.
QString valueText(const SyncConflict& conflict, const std::string& value) {
    // Tested before the conversions, because atof turns an empty text into 0 and a missing amount
    // would read as a real zero.
    if (value.empty()) return localizedString("(none)");
    if (conflict.isEntry() && conflict.isColumn("amount"))
        return toQString(format::currencyText(std::atof(value.c_str())));
    if (conflict.isEntry() && conflict.isColumn("date"))
        return toQString(format::dateText(std::atof(value.c_str()), format::DateStyle::Medium, format::DateStyle::None));
    return toQString(value);
}

} // namespace

ConflictCell::ConflictCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), titleLabel(makeLabel(contentView(), style::kBold17.shrinkingTo(13))),
      detailLabel(makeLabel(contentView(), TextStyle::plain(13).colored(grey(0.4)).shrinkingTo(10))) {}

void ConflictCell::setConflict(const QString& title, const QString& detail) {
    titleLabel->setText(title);
    detailLabel->setText(detail);
}

// The lines stack without overlap: the title takes 4 to 28, the detail 28 to 46, which leaves 6
// below it in the row height of 52. With 10 kept free on each side, a content width of 320 gives
// labels of 300.
void ConflictCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int width = contentView()->width() - 20;
    titleLabel->setGeometry(10, 4, width, 24);
    detailLabel->setGeometry(10, 28, width, 18);
}

ConflictsViewController::ConflictsViewController() { setTitle(localizedString("Changed on Another Device")); }

void ConflictsViewController::loadView() {
    tableView = new TableView(kApplicationFrame, TableView::Style::Plain, nullptr);
    tableView->setObjectName("conflictsTableView");
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    setView(tableView);
}

void ConflictsViewController::viewWillAppear(bool) { reload(); }

// Returns true even when the list comes back empty, since the screen then still has its message
// row to show.
bool ConflictsViewController::dataChanged() {
    reload();
    return true;
}

// The list is replaced before the table reloads, as the table's questions are answered from
// conflicts_.
void ConflictsViewController::reload() {
    conflicts_ = app().unreviewedConflicts();
    tableView->reloadData();
}

// Reads the entry by its row key to name it by category, amount and date. Without an open
// database, or when the category reads empty, the title falls back to the words for the table.
QString ConflictsViewController::titleText(const SyncConflict& conflict) const {
    if (conflict.isEntry() && app().database()) {
        Transaction entry(conflict.rowKey, app().database());
        if (!entry.category().empty()) {
            const std::string when = entry.createdate()
                                         ? format::dateText(*entry.createdate(), format::DateStyle::Medium,
                                                            format::DateStyle::None)
                                         : std::string();
            return toQString(entryWords(entry.category(), entry.amount(), entry.income()) + " · " + when);
        }
    }
    return tableWords(conflict);
}

QString ConflictsViewController::detailText(const SyncConflict& conflict) const {
    // The three texts go into one arg() call, which fills all places in a single pass. Chained
    // calls would take a "%2" inside a user's own value for a place to fill.
    if (conflict.kind == "changed") {
        return localizedString("%1: kept %2, the other was %3")
            .arg(fieldWords(conflict), valueText(conflict, conflict.kept), valueText(conflict, conflict.lost));
    }
    // Both kinds end with the entry kept, so they share one text. A kind not named in this method
    // gets the last message, so a new kind needs its own branch here.
    if (conflict.kind == "kept-over-delete" || conflict.kind == "edited-over-delete")
        return localizedString("Deleted on one device, edited on another: kept.");
    return localizedString("A change from another device broke a rule and was left out.");
}

int ConflictsViewController::numberOfRowsInSection(TableView&, int) {
    // An empty list still has one row, which carries the message that nothing waits.
    return conflicts_.empty() ? 1 : static_cast<int>(conflicts_.size());
}

TableViewCell* ConflictsViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (conflicts_.empty()) {
        auto* cell = dequeueCell<InfoCustomCell>(table, kInfoCell);
        cell->nameLabel->setText(localizedString("Nothing waits to be looked at."));
        return cell;
    }
    // The two kinds of cell have separate reuse names, because a cell dequeued here must be a
    // ConflictCell and not the InfoCustomCell of the empty list.
    auto* cell = dequeueCell<ConflictCell>(table, kConflictCell);
    if (path.row < static_cast<int>(conflicts_.size()))
        cell->setConflict(titleText(conflicts_[path.row]), detailText(conflicts_[path.row]));
    return cell;
}

int ConflictsViewController::heightForRowAtIndexPath(TableView&, IndexPath) { return ConflictCell::kHeight; }

std::optional<IndexPath> ConflictsViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    // This also covers the message row of an empty list: row 0 is not below size 0, so tapping it
    // opens nothing.
    if (path.row < 0 || path.row >= static_cast<int>(conflicts_.size())) return std::nullopt;
    // Copied, not referenced: a reload while the sheet is open replaces conflicts_, and a
    // reference into it would dangle. The callback captures its own copy for the same reason.
    const SyncConflict conflict = conflicts_[path.row];
    QStringList choices{localizedString("Keep")};
    // The order of the choices fixes the indexes the callback tests: Keep is 0 and the other value
    // 1. Index 1 exists only when the application object allows it for this conflict.
    if (AppDelegate::canUseOtherValue(conflict)) choices << localizedString("Use the Other Value");
    auto* sheet = new ActionSheet(detailText(conflict), localizedString("Cancel"), choices, this,
                                  [conflict](int index) {
                                      // The list shows itself anew once the file changed (dataChanged).
                                      if (index == 0) app().keepConflict(conflict);
                                      if (index == 1) app().useOtherValue(conflict);
                                  });
    sheet->showInView(view());
    return std::nullopt;
}

} // namespace brindlet
