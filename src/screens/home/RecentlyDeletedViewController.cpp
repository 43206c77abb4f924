/*
 * Shows the items from the application object's recentlyDeleted() as table rows and hands a chosen
 * one to its restore(). reload() copies the list into items_, and the row count, heights, cells
 * and taps all work from that copy, so a row number has meaning only against the list last loaded.
 * Reloading happens when the screen appears and on dataChanged(). A tap goes through
 * willSelectRowAtIndexPath, which either asks in a sheet or goes straight to restoreRow().
 */
#include "RecentlyDeletedViewController.h"

#include "HomeCells.h"
#include "core/AppDelegate.h"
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

constexpr const char* kItemCell = "DeletedItem";
constexpr const char* kInfoCell = "Info";

AppDelegate& app() { return *AppDelegate::shared(); }

} // namespace

DeletedItemCell::DeletedItemCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), titleLabel(makeLabel(contentView(), style::kBold17.shrinkingTo(13))),
      detailLabel(makeLabel(contentView(), TextStyle::plain(13).colored(grey(0.4)).shrinkingTo(10))),
      problemLabel(makeLabel(contentView(), TextStyle::plain(12).colored(rgba(0.6, 0, 0)).withLines(2))) {}

// Cells are reused, so colour, text and visibility are set both with and without a problem;
// otherwise a row could keep the grey title or red line of the item it showed before.
void DeletedItemCell::setItem(const journal::DeletedItem& item, const QString& problem) {
    const DeletedItemWords words = deletedItemWords(item);
    titleLabel->setText(toQString(words.title));
    titleLabel->setTextColor(problem.isEmpty() ? QColor(Qt::black) : grey(0.45));
    const std::string when = format::dateText(item.action.time, format::DateStyle::Medium, format::DateStyle::Short);
    detailLabel->setText(toQString(words.detail + " · " + when));
    problemLabel->setText(problem);
    problemLabel->setVisible(!problem.isEmpty());
}

void DeletedItemCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int width = contentView()->width() - 20;
    // The labels stack at 4 to 28, 28 to 46 and 46 to 68. The first two fit in kHeight (52), and
    // the third needs kHeightWithProblem (70), so a change here must be matched in those
    // constants.
    titleLabel->setGeometry(10, 4, width, 24);
    detailLabel->setGeometry(10, 28, width, 18);
    problemLabel->setGeometry(10, 46, width, 22);
}

RecentlyDeletedViewController::RecentlyDeletedViewController() { setTitle(localizedString("Recently Deleted")); }

void RecentlyDeletedViewController::loadView() {
    tableView = new TableView(kApplicationFrame, TableView::Style::Plain, nullptr);
    tableView->setObjectName("recentlyDeletedTableView");
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    setView(tableView);
}

void RecentlyDeletedViewController::viewWillAppear(bool) { reload(); }

bool RecentlyDeletedViewController::dataChanged() {
    reload();
    return true;
}

void RecentlyDeletedViewController::reload() {
    items_ = app().recentlyDeleted();
    tableView->reloadData();
}

QString RecentlyDeletedViewController::problemText(const journal::DeletedItem& item) const {
    // The words are made from the database, so without an open one the text is empty, which
    // setItem takes as no problem to show.
    if (!item.problem || !app().database()) return {};
    return localizedString("It cannot come back: %1")
        .arg(toQString(conflictWords(*app().database(), *item.problem)));
}

int RecentlyDeletedViewController::numberOfRowsInSection(TableView&, int) {
    // An empty list still has one row, which carries the "Nothing was deleted" message.
    return items_.empty() ? 1 : static_cast<int>(items_.size());
}

TableViewCell* RecentlyDeletedViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (items_.empty()) {
        auto* cell = dequeueCell<InfoCustomCell>(table, kInfoCell);
        cell->nameLabel->setText(localizedString("Nothing was deleted in the last 30 days."));
        return cell;
    }
    auto* cell = dequeueCell<DeletedItemCell>(table, kItemCell);
    if (path.row < static_cast<int>(items_.size())) cell->setItem(items_[path.row], problemText(items_[path.row]));
    return cell;
}

int RecentlyDeletedViewController::heightForRowAtIndexPath(TableView&, IndexPath path) {
    if (items_.empty() || path.row >= static_cast<int>(items_.size())) return DeletedItemCell::kHeight;
    return items_[path.row].problem ? DeletedItemCell::kHeightWithProblem : DeletedItemCell::kHeight;
}

std::optional<IndexPath> RecentlyDeletedViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    // With an empty list the message row is row 0 and 0 >= 0 holds, so tapping it does nothing.
    if (path.row < 0 || path.row >= static_cast<int>(items_.size())) return std::nullopt;
    // What cannot come back is tried anyway: the refusal says why, as the file is now.
    if (items_[path.row].problem) {
        restoreRow(path.row);
        return std::nullopt;
    }
    const int row = path.row;
    auto* sheet = new ActionSheet(toQString(deletedItemWords(items_[row]).title), localizedString("Cancel"),
                                  {localizedString("Restore")}, this, [this, row](int index) {
                                      // Index 0 is Restore, the first of the listed choices; other
                                      // answers leave the item as it is.
                                      if (index == 0) restoreRow(row);
                                  });
    sheet->showInView(view());
    return std::nullopt;
}

void RecentlyDeletedViewController::restoreRow(int row) {
    if (row < 0 || row >= static_cast<int>(items_.size())) return;
    // Done, the screen shows the list anew as every screen does (dataChanged); a refusal is shown.
    app().restore(items_[row]);
}

} // namespace brindlet
