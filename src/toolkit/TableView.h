#pragma once

#include "TableRowGeometry.h"
#include "TableViewCell.h"

#include <QPointer>
#include <QScrollArea>

#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace brindlet::toolkit {

class FocusRing;
class ScrollIndicator;
class TableView;

enum class EditingStyle { None, Delete, Insert };
enum class RowAnimation { None, Fade };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView& table, int section) = 0;
    // The row view for a row: usually `dequeueCell<MyCell>(table, kMyCell)` filled with the row.
    virtual TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath path) = 0;
    virtual QString titleForHeaderInSection(TableView&, int) { return {}; }
    virtual QString titleForFooterInSection(TableView&, int) { return {}; }
    // Whether a swipe or the editing mode may offer the row for deletion.
    virtual bool canEditRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual void commitEditingStyle(TableView&, EditingStyle, IndexPath) {}
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual int heightForRowAtIndexPath(TableView& table, IndexPath path);
    // An answer here wins over the row's own accessory.
    virtual std::optional<AccessoryType> accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
        return std::nullopt;
    }
    // The row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath path) { return path; }
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath) {}
    virtual EditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath) { return EditingStyle::Delete; }
    // Heights of a section's header and footer, when the screen decides them (-1: the table does).
    virtual int heightForHeaderInSection(TableView&, int) { return -1; }
    virtual int heightForFooterInSection(TableView&, int) { return -1; }
    // A view of the screen's own under a section, owned by the table from then on.
    virtual QWidget* viewForFooterInSection(TableView&, int) { return nullptr; }
};

// A scrolling list of rows in sections, plain or grouped. Only the rows in view exist as row
// views; rows that scroll out wait under their reuse identifier to show other rows. Rows span
// the whole width; a thin indicator shows over them while the list scrolls.
//
// Keyboard: the table takes the focus by Tab and then always shows the row it is on with a ring
// (or a ring around the table while it has no rows). Up, Down, Page Up, Page Down, Home and End
// move that row; Return or Space taps it, as a finger would; Delete offers it for deletion and
// Return then confirms; Escape withdraws the offer and otherwise goes to the screen (Back).
// A screen reader hears each row the ring reaches.
class TableView : public QScrollArea {
public:
    enum class Style { Plain, Grouped };

    TableView(const QRect& frame, Style style, QWidget* parent);

    Style style() const { return style_; }
    void setStyle(Style style);
    void setDataSource(TableViewDataSource* source) {
        dataSource_ = source;
        reloadData();
    }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setRowHeight(int height) { rowHeight_ = height; }
    int rowHeight() const { return rowHeight_; }
    void setBackgroundColor(const QColor& color);

    // Asks the data source again for everything, when the table is next laid out.
    void reloadData();
    // Lays the table out now if a reload is pending.
    void layoutIfNeeded() const;
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation);

    // A row view waiting for reuse under this identifier, or none. With `accepts`, only a row
    // view it accepts is taken (dequeueCell below passes its type test).
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier,
                                                     bool (*accepts)(const TableViewCell*) = nullptr);

    int numberOfSections() const {
        layoutIfNeeded();
        return rows_.numberOfSections();
    }
    int numberOfRowsInSection(int section) const;
    // The row view shown for a row, when the row is in view, and the row a row view shows.
    TableViewCell* cellForRowAtIndexPath(IndexPath path) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    QRect rectForRowAtIndexPath(IndexPath path) const;
    void scrollToRowAtIndexPath(IndexPath path);
    // Where the sections, headers, rows and footers lie.
    const TableRowGeometry& rowGeometry() const {
        layoutIfNeeded();
        return rows_;
    }

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(IndexPath path);
    void deselectRowAtIndexPath(IndexPath path, bool animated);

    void setEditing(bool editing, bool animated);
    bool isEditing() const { return editing_; }

    // What a tap, a swipe and the keyboard do; the widgets call these, and so can tests.
    void tapRow(IndexPath path);
    void swipeRow(IndexPath path);
    void commitDeletion(IndexPath path);
    std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirming_; }
    // Whether a swipe offers the row for deletion.
    bool offersDeletion(IndexPath path) const;

    // The row the keyboard is on, and the ring that shows it.
    std::optional<IndexPath> focusedRow() const { return focused_; }
    FocusRing* focusRing() const { return ring_; }
    ScrollIndicator* scrollIndicator() const { return indicator_; }

    // The header title shown over a section, and the footer view under it.
    QString headerTitle(int section) const;
    QWidget* footerView(int section) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct SectionTexts {
        QString header, footer;
        QPointer<QWidget> footerView;
    };

    void computeLayout();
    void layoutVisibleRows();
    void recycle(TableViewCell* cell);
    void recycleAllVisible();
    std::optional<IndexPath> indexPathAt(QPoint contentPoint) const;
    void hideDeleteConfirmation();
    void configure(TableViewCell* cell, IndexPath path);
    void placeHeaders();
    void moveFocus(std::optional<IndexPath> path);
    void announceFocusedRow();
    void placeFocusRing();
    bool focusedRowInView() const;
    int rowsPerPage() const;
    void scrollByKey(QKeyEvent* event);

    Style style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    int rowHeight_ = 44;
    QWidget* content_;
    TableRowGeometry rows_;
    std::vector<SectionTexts> texts_;
    std::map<IndexPath, TableViewCell*> visible_;
    std::multimap<QString, TableViewCell*> reusable_;
    std::vector<QPointer<QWidget>> headerViews_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> confirming_;
    std::optional<IndexPath> focused_;
    FocusRing* ring_;
    ScrollIndicator* indicator_;
    bool editing_ = false;
    bool layingOut_ = false;
    bool needsReload_ = false;
    // The keyboard came by a click: its keys scroll the list, with no row of its own.
    bool keysScroll_ = false;

    // A press in progress: where it began, and whether it has become a drag or a swipe.
    QPoint pressAt_;
    int pressScroll_ = 0;
    bool pressing_ = false;
    bool dragged_ = false;
};

// The row view of type T for a row being filled: one waiting for reuse under the identifier, or
// a new `T(identifier)`. One identifier names one kind of row; a waiting row of another type is
// left waiting. Replaces the dequeue-cast-else-new block every data source would repeat:
//     auto* cell = dequeueCell<HistoryCustomCell>(table, kHistoryCell);
//     cell->setDataDictionary(transactions[path.row]);
//     return cell;
template <class T> T* dequeueCell(TableView& table, const QString& identifier) {
    static_assert(std::is_base_of_v<TableViewCell, T>, "a row view is a TableViewCell");
    TableViewCell* waiting = table.dequeueReusableCellWithIdentifier(
        identifier, [](const TableViewCell* cell) { return dynamic_cast<const T*>(cell) != nullptr; });
    if (waiting) return static_cast<T*>(waiting);
    return new T(identifier);
}

} // namespace brindlet::toolkit
