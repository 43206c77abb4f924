/*
 * Drives a screen that shows one list of the application object as a title strip over a table,
 * leaving records, cells and taps to virtual hooks. loadView reads shape() once, builds the views
 * and subscribes to the list's notices. After that the table asks for its rows here: record rows
 * while rowCount() is above zero, otherwise the hint rows kept in emptyRows_, which must be
 * refilled before the table is reloaded. Adding comes back as an insertion notice, while deleting
 * goes through removeRow before the table changes.
 */
#include "EntryListViewController.h"

#include "EntryLook.h"
#include "core/AppDelegate.h"
#include "screens/home/HomeCells.h"
#include "toolkit/Geometry.h"
#include "toolkit/Styles.h"

#include <QResizeEvent>

#include <functional>

namespace brindlet {

using namespace toolkit;

namespace {

// Serves both as the strip's height and as the table's top edge, so the two always meet.
constexpr int kStripHeight = 33;

// The list's view. The table follows the view's height from the first size the view is given
// on: a view still hidden learns its size only once it shows, with no earlier size to compare.
class ListView final : public View {
public:
    using View::View;
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        View::resizeEvent(event);
        // The callback stays empty until loadView has built the table, and calling an empty
        // std::function throws.
        if (onResize) onResize();
    }
};

} // namespace

// Dereferenced without a check, so the application object has to exist before a list screen asks
// for it.
AppDelegate& EntryListViewController::app() { return *AppDelegate::shared(); }

void EntryListViewController::loadView() {
    const Shape look = shape();
    rowHeight_ = look.rowHeight;
    const int W = kScreenWidth, H = kApplicationHeight;
    auto* root = new ListView(kApplicationFrame, nullptr);
    root->setBackgroundColor(Qt::black);

    descLabel = makeLabel(root, style::kBold16.colored(Qt::white).aligned(Qt::AlignHCenter).shrinkingTo(12),
                          QRect(0, 0, W, kStripHeight), look.strip);
    descLabel->setObjectName("descLabel");
    descLabel->setBackgroundColor(kEntryDarkGrey);
    setAutoresizing(descLabel, FlexibleWidth);

    tableView_ =
        new TableView(QRect(0, kStripHeight, W, H - kStripHeight - look.panelHeight), TableView::Style::Plain, root);
    tableView_->setObjectName("tableView");
    tableView_->setRowHeight(look.rowHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    addButton = new BarButtonItem(
        BarButtonItem::SystemItem::Add, [this] { addRecord(); }, this);
    navigationItem()->setRightBarButtonItem(addButton);

    // Only the table follows: whatever lies below it (the budget panel) stays where it was built.
    root->onResize = [this, root, below = look.panelHeight] {
        // The strip widens by its own autoresizing. For a view 400 high with a panel of 55, the
        // table gets 400 - 33 - 55 = 312.
        tableView_->setGeometry(0, kStripHeight, root->width(), root->height() - kStripHeight - below);
    };

    insertions_.observe(app(), look.listName, [this](const ListChange& change) {
        // Waits for the phase after the change, when the new record can be found at its index;
        // other kinds and phases are ignored.
        if (change.kind == ListChange::Kind::Insertion && change.phase == ListChange::Phase::DidChange)
            inspectInserted(change.index);
    });
    setView(root);
}

// The hint rows are settled before reloadData, because the row count and the cells are both read
// from them when there are no records.
void EntryListViewController::reloadRows() {
    emptyRows_ = rowCount() == 0 ? emptyListRows() : std::vector<EmptyListRow>();
    tableView_->reloadData();
    if (const auto selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRowAtIndexPath(*selected, false);
}

// Goes through the virtual viewWillAppear, so whatever a subclass does on appearing also serves a
// change of data.
bool EntryListViewController::dataChanged() {
    viewWillAppear(false);
    return true;
}

// The "+" button is off while rows are being edited. The table animates its own change whatever
// the argument says.
void EntryListViewController::setEditing(bool editing, bool animated) {
    ViewController::setEditing(editing, animated);
    tableView_->setEditing(editing, true);
    addButton->setEnabled(!editing);
}

// Three records give 3 rows; no records and two hint rows give 2.
int EntryListViewController::numberOfRowsInSection(TableView&, int) {
    return rowCount() > 0 ? rowCount() : static_cast<int>(emptyRows_.size());
}

TableViewCell* EntryListViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    if (rowCount() == 0) return emptyListCell(table, path.row);
    EntryRowCell* cell = rowCell(table, path.row);
    // Set on each request, since a cell handed back by rowCell may have served a row with the
    // other tint before.
    cell->setRowIndex(path.row);
    return cell;
}

// Lines to read and rows with an action use separate reuse identifiers, so one kind of cell is
// never dequeued for the other.
TableViewCell* EntryListViewController::emptyListCell(TableView& table, int row) {
    const EmptyListRow& shown = emptyRows_.at(static_cast<std::size_t>(row));
    if (!shown.action) {
        auto* cell = dequeueCell<InfoCustomCell>(table, QStringLiteral("EmptyListLine"));
        cell->nameLabel->setText(shown.text);
        return cell;
    }
    auto* cell = dequeueCell<TableViewCell>(table, QStringLiteral("EmptyListAction"));
    style::kBold17.applyTo(*cell->textLabel());
    cell->textLabel()->setText(shown.text);
    cell->setAccessoryType(AccessoryType::DisclosureIndicator);
    return cell;
}

int EntryListViewController::heightForRowAtIndexPath(TableView&, IndexPath) { return rowHeight_; }

// A hint row runs its action, if it has one, and is never selected. A record row is opened first
// and then allowed to be selected; an index outside the list does nothing.
std::optional<IndexPath> EntryListViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (rowCount() == 0 && path.row >= 0 && path.row < static_cast<int>(emptyRows_.size())) {
        // Copied, for the action may reload the list and its rows.
        if (const std::function<void()> action = emptyRows_[static_cast<std::size_t>(path.row)].action) action();
        return std::nullopt;
    }
    if (path.row < 0 || path.row >= rowCount()) return std::nullopt;
    openRow(path.row);
    return path;
}

// With no records this is false for every row, so hint rows cannot be swiped away.
bool EntryListViewController::canEditRowAtIndexPath(TableView&, IndexPath path) { return path.row < rowCount(); }

void EntryListViewController::commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) {
    if (style != EditingStyle::Delete || path.row < 0 || path.row >= rowCount()) return;
    if (removeRow(path.row)) {
        // Removing the last record turns the list over to its hint rows, so they are fetched
        // before the table is told of the deletion.
        if (rowCount() == 0) emptyRows_ = emptyListRows();
        table.deleteRowsAtIndexPaths({path}, RowAnimation::Fade);
    } else
        table.reloadData(); // the failure was shown; the row stays as the file holds it
    // Editing ends whether or not the removal succeeded, which also enables "+" again.
    setEditing(false, true);
}

} // namespace brindlet
