#pragma once

#include "Label.h"
#include "View.h"

#include <QPointer>
#include <QScrollArea>

#include <map>
#include <optional>
#include <vector>

namespace brindlet::toolkit {

class TableView;
class Button;

struct IndexPath {
    int section = 0;
    int row = 0;
    auto operator<=>(const IndexPath&) const = default;
};

enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class EditingStyle { None, Delete, Insert };
enum class RowAnimation { None, Fade };

// A row of a table: a content area for the row's own views, an accessory mark at its right end,
// and a selected state. Subclasses place their views in layoutSubviews after the base has laid
// out the row.
class TableViewCell : public QWidget {
public:
    explicit TableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() const { return content_; }
    // A plain text label filling the content area, made on first use.
    Label* textLabel();

    AccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(AccessoryType type);
    // The accessory shown, which the table's delegate may decide instead of the row.
    AccessoryType shownAccessoryType() const { return shownAccessory_; }

    virtual void setSelected(bool selected, bool animated);
    bool isSelected() const { return selected_; }
    void setSelectionEnabled(bool enabled) { selectionEnabled_ = enabled; }

    // Places the content area and the accessory; subclasses place their views after calling it.
    virtual void layoutSubviews();

    // The red Delete button of a swipe, when shown.
    Button* deleteConfirmationButton() const { return deleteButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    enum class GroupPosition { Single, First, Middle, Last };
    void setShownAccessory(AccessoryType type);
    void setGrouped(bool grouped, GroupPosition position);
    void setEditingControlVisible(bool visible);
    void showDeleteConfirmation(std::function<void()> onDelete);
    void hideDeleteConfirmation();

    QString reuseIdentifier_;
    QWidget* content_;
    Label* textLabel_ = nullptr;
    Button* accessoryButton_ = nullptr;
    Button* deleteButton_ = nullptr;
    Button* editingControl_ = nullptr;
    AccessoryType accessory_ = AccessoryType::None;
    AccessoryType shownAccessory_ = AccessoryType::None;
    bool selected_ = false;
    bool selectionEnabled_ = true;
    bool grouped_ = false;
    bool editingControlVisible_ = false;
    GroupPosition position_ = GroupPosition::Single;
    std::function<void()> onAccessoryTapped_;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView& table, int section) = 0;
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
// views; rows that scroll out wait under their reuse identifier to show other rows.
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

    // A row view waiting for reuse under this identifier, or none.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);

    int numberOfSections() const {
        layoutIfNeeded();
        return static_cast<int>(sections_.size());
    }
    int numberOfRowsInSection(int section) const;
    // The row view shown for a row, when the row is in view.
    TableViewCell* cellForRowAtIndexPath(IndexPath path) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    QRect rectForRowAtIndexPath(IndexPath path) const;
    void scrollToRowAtIndexPath(IndexPath path);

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

    // The header title shown over a section, and the footer view under it.
    QString headerTitle(int section) const;
    QWidget* footerView(int section) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Section {
        int headerTop = 0;
        int headerHeight = 0;
        int footerHeight = 0;
        QString header, footer;
        std::vector<int> rowTops, rowHeights;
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

    Style style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    int rowHeight_ = 44;
    QWidget* content_;
    std::vector<Section> sections_;
    int contentHeight_ = 0;
    std::map<IndexPath, TableViewCell*> visible_;
    std::multimap<QString, TableViewCell*> reusable_;
    std::vector<QPointer<QWidget>> headerViews_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> confirming_;
    std::optional<IndexPath> current_;
    bool editing_ = false;
    bool layingOut_ = false;
    bool needsReload_ = false;

    // A press in progress: where it began, and whether it has become a drag or a swipe.
    QPoint pressAt_;
    int pressScroll_ = 0;
    bool pressing_ = false;
    bool dragged_ = false;
};

} // namespace brindlet::toolkit
