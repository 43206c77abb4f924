/*
 * Shows a list using cells only for the rows in view. computeLayout asks the data source and
 * delegate for counts, titles and heights, rows_ turns these into positions, and layoutVisibleRows
 * asks for cells and moves those that left the view into the reusable_ pool. reloadData only marks
 * this work as due; layoutIfNeeded does it, from the event loop or sooner when a getter needs the
 * answer. Taps, swipes and keys meet in tapRow, swipeRow and commitDeletion. Selection, keyboard
 * row and open Delete are kept as paths, not cells, since one cell serves different rows in turn.
 */
#include "TableView.h"

#include "Accessibility.h"
#include "Button.h"
#include "FocusRing.h"
#include "Geometry.h"
#include "Resources.h"
#include "ScrollIndicator.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>

namespace brindlet::toolkit {
namespace {

constexpr int kGroupedInset = 10;
constexpr int kGroupedMargin = 10;
// Pixels the mouse must travel before a press counts as a swipe to the left or as a vertical drag.
// Below both it stays a tap.
constexpr int kSwipeDistance = 30;
constexpr int kDragDistance = 8;

const QColor kGroupedBackground = rgba(0.77, 0.80, 0.85);

} // namespace

int TableViewDelegate::heightForRowAtIndexPath(TableView& table, IndexPath) { return table.rowHeight(); }

// The scroll area takes ownership of content_ in setWidget. Automatic resizing is off because
// layoutVisibleRows gives content_ its size from the row heights.
TableView::TableView(const QRect& frame, Style style, QWidget* parent)
    : QScrollArea(parent), style_(style), content_(new QWidget), ring_(nullptr), indicator_(nullptr) {
    setObjectName("tableView");
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    // No scroll bar takes room from the rows: the indicator shows over them instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(content_);
    content_->installEventFilter(this);
    content_->setAutoFillBackground(true);
    // The ring belongs to the viewport, not to content_, so it does not scroll along and has to be
    // placed again after each scroll step.
    ring_ = new FocusRing(viewport());
    indicator_ = new ScrollIndicator(verticalScrollBar(), this);
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
    // The keyboard reaches the table by Tab; a tap never leaves an unseen keyboard row behind.
    setFocusPolicy(Qt::TabFocus);
    // Each scroll step recycles and fills rows at once; without this the rows scrolled into view
    // would stay blank.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        layoutVisibleRows();
        placeFocusRing();
        indicator_->flash();
    });
}

// Default heights, margins and insets depend on the style, so the layout has to be computed again,
// not just repainted.
void TableView::setStyle(Style style) {
    style_ = style;
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
    reloadData();
}

// Both widgets get the colour: when the rows are shorter than the table, the viewport shows below
// content_.
void TableView::setBackgroundColor(const QColor& color) {
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, color);
    content_->setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

int TableView::numberOfRowsInSection(int section) const {
    layoutIfNeeded();
    return rows_.numberOfRows(section);
}

// Asks for everything again and replaces texts_ and rows_ together, so that both have one entry
// per section. It places no widgets; layoutVisibleRows and placeHeaders must follow.
void TableView::computeLayout() {
    for (const SectionTexts& texts : texts_)
        if (texts.footerView) texts.footerView->deleteLater();
    texts_.clear();
    if (!dataSource_) {
        rows_.layOut({});
        return;
    }
    const int sectionCount = dataSource_->numberOfSectionsInTableView(*this);
    const bool grouped = style_ == Style::Grouped;
    std::vector<TableRowGeometry::SectionHeights> heights;
    for (int s = 0; s < sectionCount; ++s) {
        SectionTexts texts;
        TableRowGeometry::SectionHeights section;
        texts.header = dataSource_->titleForHeaderInSection(*this, s);
        texts.footer = dataSource_->titleForFooterInSection(*this, s);
        // An untitled header takes no room, except 10 pixels between grouped sections. A titled
        // one takes 36 when grouped and 22 when plain.
        section.header = texts.header.isEmpty() ? (grouped && s > 0 ? 10 : 0) : (grouped ? 36 : 22);
        if (delegate_) {
            const int asked = delegate_->heightForHeaderInSection(*this, s);
            // Zero is a real answer and hides the header; a negative one keeps the default height.
            // Footers follow the same rule.
            if (asked >= 0) section.header = asked;
        }
        const int rows = dataSource_->numberOfRowsInSection(*this, s);
        section.rows.reserve(rows);
        for (int r = 0; r < rows; ++r)
            section.rows.push_back(delegate_ ? delegate_->heightForRowAtIndexPath(*this, {s, r}) : rowHeight_);
        section.footer = texts.footer.isEmpty() ? 0 : 30;
        if (delegate_) {
            // The table takes over the footer view: it becomes a child of content_ and is deleted
            // at the next computeLayout, so the delegate must hand out a view it does not need to
            // keep. Without a footer title the default height is 0, so the delegate has to give a
            // height for the view to show.
            texts.footerView = delegate_->viewForFooterInSection(*this, s);
            if (texts.footerView) {
                texts.footerView->setParent(content_);
                texts.footerView->hide();
            }
            const int asked = delegate_->heightForFooterInSection(*this, s);
            if (asked >= 0) section.footer = asked;
        }
        heights.push_back(std::move(section));
        texts_.push_back(std::move(texts));
    }
    const int margin = grouped ? kGroupedMargin : 0;
    rows_.layOut(heights, margin, margin);
}

// The frame is in the coordinates of content_, not of the viewport. In a viewport 320 wide, a
// grouped row starts at x = 10 and is 300 wide. An unknown path gives an empty rectangle.
QRect TableView::rectForRowAtIndexPath(IndexPath path) const {
    layoutIfNeeded();
    const auto span = rows_.row(path);
    if (!span) return {};
    const int w = viewport()->width();
    if (style_ == Style::Grouped) return {kGroupedInset, span->top, w - 2 * kGroupedInset, span->height};
    return {0, span->top, w, span->height};
}

std::optional<IndexPath> TableView::indexPathAt(QPoint point) const {
    layoutIfNeeded();
    const auto path = rows_.rowAt(point.y());
    // rowAt looks at y alone, so the frame check is what rejects a point in the side insets of a
    // grouped table.
    if (path && rectForRowAtIndexPath(*path).contains(point)) return path;
    return std::nullopt;
}

// Clears the Delete button and the selection before pooling, so the next row to get this cell does
// not inherit them. The caller must take the cell out of visible_ itself.
void TableView::recycle(TableViewCell* cell) {
    cell->hide();
    cell->hideDeleteConfirmation();
    cell->setSelected(false, false);
    reusable_.emplace(cell->reuseIdentifier(), cell);
}

void TableView::recycleAllVisible() {
    for (auto& [path, cell] : visible_) recycle(cell);
    visible_.clear();
}

// Hands out a pooled cell with this identifier that `accepts`, if given, agrees to. The cell
// leaves the pool, so it cannot be given to two rows. On nullptr the caller has to make a new one.
TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier,
                                                            bool (*accepts)(const TableViewCell*)) {
    const auto [first, last] = reusable_.equal_range(identifier);
    for (auto it = first; it != last; ++it) {
        if (accepts && !accepts(it->second)) continue;
        TableViewCell* cell = it->second;
        reusable_.erase(it);
        return cell;
    }
    return nullptr;
}

// Sets everything about a cell that depends on its row, on each use, because a pooled cell still
// carries the state of its last row. rows_ must already be laid out, as the position in the group
// and the frame come from it.
void TableView::configure(TableViewCell* cell, IndexPath path) {
    if (cell->parentWidget() != content_) cell->setParent(content_);
    const std::optional<AccessoryType> chosen =
        delegate_ ? delegate_->accessoryTypeForRowWithIndexPath(*this, path) : std::nullopt;
    // The delegate's choice goes in as the shown accessory only; when it makes none, the cell's
    // own type is used.
    cell->setShownAccessory(chosen.value_or(cell->accessoryType()));
    // The path is looked up at the time of the tap, since the cell may by then show a different
    // row from the one it was configured for.
    cell->onAccessoryTapped_ = [this, cell] {
        if (const auto shownPath = indexPathForCell(cell); shownPath && delegate_)
            delegate_->accessoryButtonTappedForRowWithIndexPath(*this, *shownPath);
    };
    using Position = TableViewCell::GroupPosition;
    const int rows = rows_.numberOfRows(path.section);
    const Position position = rows == 1              ? Position::Single
                              : path.row == 0        ? Position::First
                              : path.row == rows - 1 ? Position::Last
                                                     : Position::Middle;
    cell->setGrouped(style_ == Style::Grouped, position);
    const bool editable = dataSource_ && dataSource_->canEditRowAtIndexPath(*this, path);
    cell->setEditingControlVisible(editing_ && editable);
    cell->setSelected(selected_ == path, false);
    cell->setGeometry(rectForRowAtIndexPath(path));
    cell->show();
}

// Brings visible_ in line with the scroll position: cells out of view are pooled, those still in
// view are only moved, and new rows get a cell from the data source. It does nothing while a
// reload is pending, because rows_ may then be out of date.
void TableView::layoutVisibleRows() {
    if (layingOut_ || !dataSource_ || needsReload_) return;
    // Resizing content_ can move the scroll bar, whose signal calls this method again. The flag
    // stops that inner call from changing visible_ halfway through.
    layingOut_ = true;
    // The resize comes before the scroll value is read, since a shorter content can pull that
    // value back.
    content_->resize(viewport()->width(), std::max(rows_.contentHeight(), 1));
    const int top = verticalScrollBar()->value();
    const std::vector<IndexPath> inView = rows_.rowsBetween(top, top + viewport()->height());

    // Rows that left the view wait for reuse before the rows coming into view ask for one.
    for (auto it = visible_.begin(); it != visible_.end();) {
        // The binary search relies on rowsBetween returning paths in ascending order, by section
        // and then by row.
        if (!std::binary_search(inView.begin(), inView.end(), it->first)) {
            recycle(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath& path : inView) {
        const auto shown = visible_.find(path);
        if (shown != visible_.end()) {
            shown->second->setGeometry(rectForRowAtIndexPath(path));
            continue;
        }
        TableViewCell* cell = dataSource_->cellForRowAtIndexPath(*this, path);
        // A row without a cell stays blank and, not being in visible_, is asked for again at the
        // next pass.
        if (!cell) continue;
        configure(cell, path);
        visible_.emplace(path, cell);
    }
    indicator_->setArea(viewport()->geometry());
    layingOut_ = false;
}

// Throws the old labels away and builds new ones for all sections, in view or not. The frames come
// from rows_, so it runs after computeLayout and again when the width changes. Footer views from
// the delegate are only moved and shown, as texts_ keeps them.
void TableView::placeHeaders() {
    for (const QPointer<QWidget>& view : headerViews_)
        if (view) view->deleteLater();
    headerViews_.clear();
    const bool grouped = style_ == Style::Grouped;
    const int w = viewport()->width();
    for (int s = 0; s < static_cast<int>(texts_.size()); ++s) {
        const SectionTexts& texts = texts_[s];
        const TableRowGeometry::Span header = rows_.header(s);
        const TableRowGeometry::Span footer = rows_.footer(s);
        auto makeLabel = [&](const QString& text, QRect frame, bool isHeader) {
            auto* label = new Label(frame, content_);
            label->setText(text);
            if (grouped) {
                // A header shorter than the usual one gets a font that fits it.
                const int headerFont = std::clamp(header.height - 4, 11, 17);
                label->setFont(systemFont(isHeader ? headerFont : 15, isHeader));
                label->setTextColor(rgba(0.3, 0.34, 0.42));
                label->setTextAlignment(isHeader ? (Qt::AlignLeft | Qt::AlignBottom) : Qt::AlignCenter);
            } else {
                label->setFont(systemFont(isHeader ? 17 : 15, true));
                label->setTextColor(Qt::white);
                label->setBackgroundColor(rgba(0.56, 0.62, 0.68, 0.92));
                label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            if (isHeader) setAccessibleRole(label, QAccessible::Heading);
            label->show();
            headerViews_.emplace_back(label);
        };
        if (!texts.header.isEmpty() && header.height > 0)
            makeLabel(texts.header,
                      grouped ? QRect(20, header.top, w - 40, header.height >= 30 ? header.height - 6 : header.height)
                              : QRect(0, header.top, w, header.height),
                      true);
        if (texts.footerView) {
            texts.footerView->setGeometry(0, footer.top, w, footer.height);
            texts.footerView->show();
        } else if (!texts.footer.isEmpty()) {
            makeLabel(texts.footer, QRect(20, footer.top, w - 40, footer.height), false);
        }
    }
}

QWidget* TableView::footerView(int section) const {
    layoutIfNeeded();
    return section >= 0 && section < static_cast<int>(texts_.size()) ? texts_[section].footerView.data() : nullptr;
}

QString TableView::headerTitle(int section) const {
    layoutIfNeeded();
    return section >= 0 && section < static_cast<int>(texts_.size()) ? texts_[section].header : QString();
}

// Pools the cells at once but puts off the questions. Several calls in a row queue a single
// layout, and if a getter lays the table out first, the queued call finds nothing to do.
void TableView::reloadData() {
    // The Delete button goes before needsReload_ is set, because finding its cell runs
    // layoutIfNeeded and would otherwise start the postponed layout right here.
    hideDeleteConfirmation();
    recycleAllVisible();
    // The rows are asked for when the table is next laid out, as a phone does: whatever the
    // screen changes before then (settings read at start, for one) is what they show.
    if (needsReload_) return;
    needsReload_ = true;
    QMetaObject::invokeMethod(
        this, [this] { layoutIfNeeded(); }, Qt::QueuedConnection);
}

void TableView::layoutIfNeeded() const {
    if (!needsReload_) return;
    auto* self = const_cast<TableView*>(this);
    // Cleared first: the steps below, and a data source calling back into the table, use getters
    // that call layoutIfNeeded again and would recurse. layoutVisibleRows also refuses to work
    // while it is set.
    self->needsReload_ = false;
    self->computeLayout();
    // A selection whose row no longer exists is dropped before cells are configured, since
    // configure compares each path with it.
    if (selected_ && !rows_.contains(*selected_)) self->selected_.reset();
    self->layoutVisibleRows();
    self->placeHeaders();
    // The keyboard row stays where it was, or on the last row when the list became shorter.
    if (focused_ && !rows_.contains(*focused_)) self->focused_ = rows_.lastRow();
    self->placeFocusRing();
}

// The data source must have dropped the rows before this call, because computeLayout asks it for
// the new counts. Only cells on screen can fade; deleted rows out of view simply vanish from the
// layout.
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation) {
    layoutIfNeeded();
    hideDeleteConfirmation();
    const int duration = animation == RowAnimation::Fade ? animationMilliseconds(0.3) : 0;
    for (const IndexPath& path : paths) {
        const auto shown = visible_.find(path);
        if (shown == visible_.end()) continue;
        TableViewCell* cell = shown->second;
        // Out of visible_, the cell escapes recycleAllVisible below and can fade while the
        // remaining rows are already laid out anew.
        visible_.erase(shown);
        if (duration <= 0) {
            recycle(cell);
            continue;
        }
        auto* effect = new QGraphicsOpacityEffect(cell);
        cell->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", cell);
        fade->setDuration(duration);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        // The cell joins the pool only when the fade has ended, so no row can take it half
        // transparent. Clearing the effect deletes it and makes the cell opaque again.
        connect(fade, &QPropertyAnimation::finished, this, [this, cell] {
            cell->setGraphicsEffect(nullptr);
            recycle(cell);
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (selected_ && std::find(paths.begin(), paths.end(), *selected_) != paths.end()) selected_.reset();
    // Paths after a deleted row shift, for instance row 5 becomes row 4, so no remaining cell can
    // be trusted to match its key and all are asked for again.
    recycleAllVisible();
    computeLayout();
    layoutVisibleRows();
    placeHeaders();
    if (focused_ && !rows_.contains(*focused_)) focused_ = rows_.lastRow();
    placeFocusRing();
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const {
    layoutIfNeeded();
    const auto shown = visible_.find(path);
    return shown == visible_.end() ? nullptr : shown->second;
}

// Searches the cells on screen; a pooled cell or one fading out after deletion has no path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (const auto& [path, shown] : visible_)
        if (shown == cell) return path;
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

void TableView::scrollToRowAtIndexPath(IndexPath path) {
    const QRect frame = rectForRowAtIndexPath(path);
    if (frame.isEmpty()) return;
    const int top = verticalScrollBar()->value();
    // Scrolls no further than needed. QRect::bottom() is the last pixel inside, hence the 1 below:
    // a row with its bottom at 443 in a viewport 300 high scrolls to 144, which shows pixels 144
    // to 443.
    if (frame.top() < top)
        verticalScrollBar()->setValue(frame.top());
    else if (frame.bottom() > top + viewport()->height())
        verticalScrollBar()->setValue(frame.bottom() - viewport()->height() + 1);
}

void TableView::selectRowAtIndexPath(IndexPath path) {
    if (selected_)
        if (TableViewCell* old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, false);
    // The path is stored even if its row is out of view; configure marks the cell once the row
    // scrolls in.
    selected_ = path;
    if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(true, false);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
    if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(false, animated);
    if (selected_ == path) selected_.reset();
}

// Updates only the cells on screen; later ones read editing_ in configure. The second argument is
// ignored.
void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    hideDeleteConfirmation();
    for (const auto& [path, cell] : visible_)
        cell->setEditingControlVisible(editing && dataSource_ && dataSource_->canEditRowAtIndexPath(*this, path));
}

// While a Delete button is open, a tap only closes it and selects nothing. In editing mode taps do
// not select either.
void TableView::tapRow(IndexPath path) {
    if (hasFocus()) moveFocus(path);
    if (confirming_) return hideDeleteConfirmation();
    if (editing_ || !delegate_) return;
    // The delegate may refuse the selection by returning nothing or send it to a different row, so
    // `chosen` is used from here on, not `path`.
    const std::optional<IndexPath> chosen = delegate_->willSelectRowAtIndexPath(*this, path);
    if (!chosen) return;
    selectRowAtIndexPath(*chosen);
    delegate_->didSelectRowAtIndexPath(*this, *chosen);
}

// The data source has to allow editing; the delegate can then still decline by naming another
// style. Without a delegate, deletion is offered.
bool TableView::offersDeletion(IndexPath path) const {
    auto* self = const_cast<TableView*>(this); // the data source's questions take the table as it is
    if (!dataSource_ || !dataSource_->canEditRowAtIndexPath(*self, path)) return false;
    return !delegate_ || delegate_->editingStyleForRowAtIndexPath(*self, path) == EditingStyle::Delete;
}

void TableView::swipeRow(IndexPath path) {
    if (!offersDeletion(path)) return;
    TableViewCell* cell = cellForRowAtIndexPath(path);
    if (!cell) return;
    // The open button is closed before confirming_ takes the new path, so only one row at a time
    // offers deletion.
    hideDeleteConfirmation();
    confirming_ = path;
    cell->showDeleteConfirmation([this, path] { commitDeletion(path); });
}

void TableView::hideDeleteConfirmation() {
    if (!confirming_) return;
    if (TableViewCell* cell = cellForRowAtIndexPath(*confirming_)) cell->hideDeleteConfirmation();
    confirming_.reset();
}

// The path comes by value for a reason: keyPressEvent passes *confirming_, which the first line
// here resets. The table removes no row itself; that is left to the data source's
// commitEditingStyle.
void TableView::commitDeletion(IndexPath path) {
    hideDeleteConfirmation();
    if (dataSource_ && dataSource_->canEditRowAtIndexPath(*this, path))
        dataSource_->commitEditingStyle(*this, EditingStyle::Delete, path);
}

// ---- keyboard focus

void TableView::moveFocus(std::optional<IndexPath> path) {
    // A path that is not in the table leaves no row focused. Scrolling comes before the
    // announcement, which needs the row's cell to be on screen.
    if (path && !rows_.contains(*path)) path.reset();
    focused_ = path;
    if (focused_) scrollToRowAtIndexPath(*focused_);
    placeFocusRing();
    announceFocusedRow();
}

void TableView::announceFocusedRow() {
    if (hasFocus() && focused_ && !keysScroll_) announceFocus(cellForRowAtIndexPath(*focused_));
}

void TableView::placeFocusRing() {
    if (!hasFocus() || keysScroll_) return ring_->hide();
    if (!focused_) return ring_->surround(viewport()->rect()); // a table without rows
    // Moves the frame from content to viewport coordinates: a row at 440 with the list scrolled by
    // 400 gets its ring at 40. The intersection below cuts off what lies outside the view.
    const QRect row = rectForRowAtIndexPath(*focused_).translated(0, -verticalScrollBar()->value());
    ring_->surround(row.intersected(viewport()->rect()));
}

bool TableView::focusedRowInView() const {
    // Only a row the ring shows: with the focus, in view.
    if (!focused_ || !hasFocus() || keysScroll_) return false;
    const QRect row = rectForRowAtIndexPath(*focused_).translated(0, -verticalScrollBar()->value());
    return viewport()->rect().intersects(row);
}

// One row less than fits, so a page step keeps a row for orientation: 440 / 44 - 1 = 9. The inner
// max prevents a division by 0, the outer one makes each step move at least one row.
int TableView::rowsPerPage() const { return std::max(1, viewport()->height() / std::max(1, rowHeight_) - 1); }

void TableView::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    layoutIfNeeded();
    // A click hands the keys over for scrolling; the ring and its row are the keyboard's own way in.
    // The keys coming back (an alert or a sheet closed) find the list as they left it.
    if (event->reason() == Qt::MouseFocusReason) keysScroll_ = true;
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) keysScroll_ = false;
    if (keysScroll_) return placeFocusRing();
    // The keyboard starts on the first row in view.
    if (!focused_ || !rows_.contains(*focused_) || !focusedRowInView()) {
        // A row scrolled out of view is given up for the first one that shows, so that tabbing in
        // does not make the list jump. With no row in view, the ring goes round the whole table.
        const int top = verticalScrollBar()->value();
        const auto inView = rows_.rowsBetween(top, top + viewport()->height());
        focused_ = inView.empty() ? std::nullopt : std::optional(inView.front());
    }
    placeFocusRing();
    // After the table itself is announced as focused, the row the ring is on.
    QTimer::singleShot(0, this, [this] { announceFocusedRow(); });
}

void TableView::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    ring_->hide();
}

void TableView::scrollByKey(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    // A page leaves one row of overlap, as 440 - 44 = 396, but moves at least one row in a very
    // low table. QScrollBar limits values beyond either end.
    const int page = std::max(rowHeight_, viewport()->height() - rowHeight_);
    switch (event->key()) {
    case Qt::Key_Down: return bar->setValue(bar->value() + rowHeight_);
    case Qt::Key_Up: return bar->setValue(bar->value() - rowHeight_);
    case Qt::Key_PageDown: return bar->setValue(bar->value() + page);
    case Qt::Key_PageUp: return bar->setValue(bar->value() - page);
    case Qt::Key_Home: return bar->setValue(bar->minimum());
    case Qt::Key_End: return bar->setValue(bar->maximum());
    default: event->ignore(); // Return taps no row the user cannot see; Escape is the screen's
    }
}

// Keys work in two modes: after a click they scroll the list, after Tab they move the focused row.
// The layout is brought up to date first, as both depend on the current rows.
void TableView::keyPressEvent(QKeyEvent* event) {
    layoutIfNeeded();
    // Escape still takes back a Delete a swipe offered.
    if (keysScroll_ && !(confirming_ && event->key() == Qt::Key_Escape)) return scrollByKey(event);
    // With no focused row, moving down starts at the first row and moving up at the last. A page
    // step that meets the end of the table stops on the last row it reached.
    auto step = [this](int direction, int count) {
        std::optional<IndexPath> path = focused_;
        if (!path) return moveFocus(direction > 0 ? rows_.firstRow() : rows_.lastRow());
        for (int i = 0; i < count; ++i) {
            const auto next = rows_.neighbour(*path, direction);
            if (!next) break;
            path = next;
        }
        moveFocus(path);
    };
    switch (event->key()) {
    case Qt::Key_Down: return step(1, 1);
    case Qt::Key_Up: return step(-1, 1);
    case Qt::Key_PageDown: return step(1, rowsPerPage());
    case Qt::Key_PageUp: return step(-1, rowsPerPage());
    case Qt::Key_Home: return moveFocus(rows_.firstRow());
    case Qt::Key_End: return moveFocus(rows_.lastRow());
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Opens the Delete button, as a swipe does; Return, Enter or Space then confirms it.
        if (focusedRowInView()) swipeRow(*focused_);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (confirming_) return commitDeletion(*confirming_);
        // Only the row the ring shows is ever tapped; a row scrolled away is brought back first.
        if (!focused_ || !hasFocus()) return;
        // This press only scrolls the row back into view, and the next one taps it.
        if (!focusedRowInView()) return moveFocus(focused_);
        return tapRow(*focused_);
    case Qt::Key_Escape:
        if (confirming_) return hideDeleteConfirmation();
        event->ignore(); // the screen's Cancel or Back
        return;
    default: event->ignore();
    }
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != content_) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) return false;
        if (!hasFocus()) setFocus(Qt::MouseFocusReason); // the keys scroll the list clicked
        pressing_ = true;
        // A press stays a tap until a move sets dragged_; the release then decides by that flag.
        dragged_ = false;
        pressAt_ = press->position().toPoint();
        pressScroll_ = verticalScrollBar()->value();
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressing_) return false;
        auto* move = static_cast<QMouseEvent*>(event);
        // Positions are taken in the viewport so that scrolling does not move the finger's origin.
        const QPoint now = move->position().toPoint() + QPoint(0, verticalScrollBar()->value() - pressScroll_);
        const QPoint delta = now - pressAt_;
        // The movement must be clearly sideways: 40 left and 10 down is a swipe, as 40 > 30 and 40
        // > 20, while 40 left and 25 down is not. Checking dragged_ keeps a scroll in progress
        // from turning into a swipe.
        if (!dragged_ && delta.x() < -kSwipeDistance && std::abs(delta.x()) > 2 * std::abs(delta.y())) {
            dragged_ = true;
            if (const auto path = indexPathAt(pressAt_)) swipeRow(*path);
            return true;
        }
        // Once a swipe has opened the Delete button, small vertical movements no longer scroll. If
        // no button opened, the drag carries on as a scroll.
        if (std::abs(delta.y()) > kDragDistance || (dragged_ && !confirming_)) {
            dragged_ = true;
            verticalScrollBar()->setValue(pressScroll_ - delta.y());
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        if (!pressing_ || release->button() != Qt::LeftButton) return false;
        pressing_ = false;
        if (!dragged_) {
            if (const auto path = indexPathAt(pressAt_))
                tapRow(*path);
            else
                hideDeleteConfirmation();
        }
        return true;
    }
    case QEvent::ContextMenu: {
        auto* request = static_cast<QContextMenuEvent*>(event);
        const auto path = indexPathAt(request->pos());
        if (!path || !dataSource_ || !dataSource_->canEditRowAtIndexPath(*this, *path)) return true;
        QMenu menu;
        QAction* remove = menu.addAction(localizedString("Delete"));
        // A menu closed without a choice returns null, which differs from `remove`. The path was
        // found before the menu opened, and commitDeletion asks the data source again whether it
        // may be edited.
        if (menu.exec(request->globalPos()) == remove) commitDeletion(*path);
        return true;
    }
    // Other events have to reach QScrollArea, which watches its widget for size changes to keep
    // the scroll range right.
    default: return QScrollArea::eventFilter(watched, event);
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    indicator_->setArea(viewport()->geometry());
    // With a reload pending, the coming layout uses the new size anyway. Otherwise only frames and
    // the range of rows in view change; row heights are not asked for again.
    if (needsReload_) return;
    layoutVisibleRows();
    placeHeaders();
    placeFocusRing();
}

} // namespace brindlet::toolkit
