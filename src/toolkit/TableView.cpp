#include "TableView.h"

#include "Button.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace brindlet::toolkit {
namespace {

constexpr int kAccessoryWidth = 30;
constexpr int kEditingControlWidth = 32;
constexpr int kGroupedInset = 10;
constexpr int kSwipeDistance = 30;
constexpr int kDragDistance = 8;

const QColor kGroupedBackground = rgba(0.77, 0.80, 0.85);

void paintChevron(QPainter& painter, QPointF centre, const QColor& color) {
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-3, -6));
    chevron.lineTo(centre + QPointF(3, 0));
    chevron.lineTo(centre + QPointF(-3, 6));
    painter.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

void paintCheckmark(QPainter& painter, QPointF centre, const QColor& color) {
    QPainterPath check;
    check.moveTo(centre + QPointF(-7, 0));
    check.lineTo(centre + QPointF(-2, 6));
    check.lineTo(centre + QPointF(8, -7));
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}

StretchableImage redGloss() {
    QImage image(25, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 32);
    fill.setColorAt(0, rgba(0.95, 0.45, 0.45));
    fill.setColorAt(0.5, rgba(0.85, 0.12, 0.12));
    fill.setColorAt(1, rgba(0.7, 0.05, 0.05));
    painter.setBrush(fill);
    painter.setPen(QPen(rgba(0.45, 0.0, 0.0), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 24, 31), 6, 6);
    return {image, 12, 0};
}

} // namespace

// ---- row views

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier), content_(new QWidget(this)) {
    content_->setObjectName("contentView");
    resize(320, 44);
}

Label* TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = new Label(content_);
        textLabel_->setFont(systemFont(20, true));
        textLabel_->show();
        layoutSubviews();
    }
    return textLabel_;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    accessory_ = type;
    setShownAccessory(type);
}

void TableViewCell::setShownAccessory(AccessoryType type) {
    shownAccessory_ = type;
    if (type == AccessoryType::DetailDisclosureButton && !accessoryButton_) {
        accessoryButton_ = new Button(Button::Kind::DetailDisclosure, this);
        accessoryButton_->onTouchUpInside([this] {
            if (onAccessoryTapped_) onAccessoryTapped_();
        });
    }
    if (accessoryButton_) accessoryButton_->setVisible(type == AccessoryType::DetailDisclosureButton && !deleteButton_);
    layoutSubviews();
    update();
}

void TableViewCell::setSelected(bool selected, bool) {
    if (!selectionEnabled_) selected = false;
    selected_ = selected;
    if (textLabel_) textLabel_->setHighlighted(selected);
    update();
}

void TableViewCell::setGrouped(bool grouped, GroupPosition position) {
    grouped_ = grouped;
    position_ = position;
    update();
}

void TableViewCell::setEditingControlVisible(bool visible) {
    editingControlVisible_ = visible;
    if (visible && !editingControl_) {
        editingControl_ = new Button(Button::Kind::Custom, this);
        editingControl_->setObjectName("deleteControl");
        editingControl_->setTitle(QStringLiteral("−"));
        editingControl_->setTitleFont(systemFont(22, true));
        editingControl_->setBackgroundImage(redGloss());
    }
    if (editingControl_) editingControl_->setVisible(visible);
    layoutSubviews();
}

void TableViewCell::showDeleteConfirmation(std::function<void()> onDelete) {
    hideDeleteConfirmation();
    deleteButton_ = new Button(Button::Kind::Custom, this);
    deleteButton_->setObjectName("deleteConfirmation");
    deleteButton_->setTitle(QStringLiteral("Delete"));
    deleteButton_->setTitleFont(systemFont(15, true));
    deleteButton_->setBackgroundImage(redGloss());
    deleteButton_->onTouchUpInside(std::move(onDelete));
    if (accessoryButton_) accessoryButton_->hide();
    deleteButton_->show();
    layoutSubviews();
    update();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->deleteLater();
    deleteButton_ = nullptr;
    if (accessoryButton_) accessoryButton_->setVisible(shownAccessory_ == AccessoryType::DetailDisclosureButton);
    layoutSubviews();
    update();
}

void TableViewCell::layoutSubviews() {
    const int h = height();
    int left = editingControlVisible_ ? kEditingControlWidth : 0;
    int right = width();
    if (deleteButton_) {
        deleteButton_->setGeometry(width() - 64 - 8, (h - 32) / 2, 64, 32);
        right = width() - 64 - 12;
    } else if (shownAccessory_ != AccessoryType::None) {
        right = width() - kAccessoryWidth;
    }
    if (editingControl_) editingControl_->setGeometry(6, (h - 22) / 2, 22, 22);
    if (accessoryButton_) accessoryButton_->setGeometry(width() - kAccessoryWidth - 2, (h - 31) / 2, 29, 31);
    content_->setGeometry(left, 0, std::max(0, right - left), h);
    if (textLabel_) textLabel_->setGeometry(10, 0, std::max(0, content_->width() - 20), h);
}

void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (grouped_) {
        const double r = 9;
        const bool roundTop = position_ == GroupPosition::Single || position_ == GroupPosition::First;
        const bool roundBottom = position_ == GroupPosition::Single || position_ == GroupPosition::Last;
        shape.moveTo(box.left(), box.top() + (roundTop ? r : 0));
        if (roundTop) shape.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        shape.lineTo(box.right() - (roundTop ? r : 0), box.top());
        if (roundTop) shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        shape.lineTo(box.right(), box.bottom() - (roundBottom ? r : 0));
        if (roundBottom) shape.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
        shape.lineTo(box.left() + (roundBottom ? r : 0), box.bottom());
        if (roundBottom) shape.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
        shape.closeSubpath();
    } else {
        shape.addRect(QRectF(rect()));
    }
    if (selected_) {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, rgba(0.02, 0.55, 0.96));
        fill.setColorAt(1, rgba(0.0, 0.37, 0.89));
        painter.fillPath(shape, fill);
    } else {
        painter.fillPath(shape, Qt::white);
    }
    painter.setPen(QPen(grey(0.67), 1));
    if (grouped_)
        painter.drawPath(shape);
    else
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    const QPointF accessoryCentre(width() - kAccessoryWidth / 2.0, height() / 2.0);
    if (deleteButton_) return;
    if (shownAccessory_ == AccessoryType::DisclosureIndicator)
        paintChevron(painter, accessoryCentre, selected_ ? QColor(Qt::white) : grey(0.5));
    else if (shownAccessory_ == AccessoryType::Checkmark)
        paintCheckmark(painter, accessoryCentre, selected_ ? QColor(Qt::white) : rgba(0.2, 0.3, 0.5));
}

int TableViewDelegate::heightForRowAtIndexPath(TableView& table, IndexPath) { return table.rowHeight(); }

// ---- the table

TableView::TableView(const QRect& frame, Style style, QWidget* parent)
    : QScrollArea(parent), style_(style), content_(new QWidget) {
    setObjectName("tableView");
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setStyleSheet("QScrollBar:vertical { width: 5px; background: transparent; }"
                                       "QScrollBar::handle:vertical { background: rgba(0,0,0,110);"
                                       " border-radius: 2px; min-height: 20px; }"
                                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }");
    setWidgetResizable(false);
    setWidget(content_);
    content_->installEventFilter(this);
    content_->setAutoFillBackground(true);
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutVisibleRows(); });
}

void TableView::setStyle(Style style) {
    style_ = style;
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
    reloadData();
}

void TableView::setBackgroundColor(const QColor& color) {
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, color);
    content_->setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

int TableView::numberOfRowsInSection(int section) const {
    layoutIfNeeded();
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[section].rowHeights.size());
}

void TableView::computeLayout() {
    for (const Section& section : sections_)
        if (section.footerView) section.footerView->deleteLater();
    sections_.clear();
    int y = 0;
    if (!dataSource_) {
        contentHeight_ = 0;
        return;
    }
    const int sectionCount = dataSource_->numberOfSectionsInTableView(*this);
    const bool grouped = style_ == Style::Grouped;
    if (grouped) y += 10;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.header = dataSource_->titleForHeaderInSection(*this, s);
        section.footer = dataSource_->titleForFooterInSection(*this, s);
        section.headerTop = y;
        section.headerHeight = section.header.isEmpty() ? (grouped && s > 0 ? 10 : 0) : (grouped ? 36 : 22);
        if (delegate_) {
            const int asked = delegate_->heightForHeaderInSection(*this, s);
            if (asked >= 0) section.headerHeight = asked;
        }
        y += section.headerHeight;
        const int rows = dataSource_->numberOfRowsInSection(*this, s);
        for (int r = 0; r < rows; ++r) {
            const int h = delegate_ ? delegate_->heightForRowAtIndexPath(*this, {s, r}) : rowHeight_;
            section.rowTops.push_back(y);
            section.rowHeights.push_back(h);
            y += h;
        }
        section.footerHeight = section.footer.isEmpty() ? 0 : 30;
        if (delegate_) {
            section.footerView = delegate_->viewForFooterInSection(*this, s);
            if (section.footerView) {
                section.footerView->setParent(content_);
                section.footerView->hide();
            }
            const int asked = delegate_->heightForFooterInSection(*this, s);
            if (asked >= 0) section.footerHeight = asked;
        }
        y += section.footerHeight;
        sections_.push_back(std::move(section));
    }
    if (grouped) y += 10;
    contentHeight_ = y;
}

QRect TableView::rectForRowAtIndexPath(IndexPath path) const {
    layoutIfNeeded();
    if (path.section < 0 || path.section >= numberOfSections()) return {};
    const Section& section = sections_[path.section];
    if (path.row < 0 || path.row >= static_cast<int>(section.rowTops.size())) return {};
    const int w = viewport()->width();
    if (style_ == Style::Grouped)
        return {kGroupedInset, section.rowTops[path.row], w - 2 * kGroupedInset, section.rowHeights[path.row]};
    return {0, section.rowTops[path.row], w, section.rowHeights[path.row]};
}

std::optional<IndexPath> TableView::indexPathAt(QPoint point) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int r = 0; r < numberOfRowsInSection(s); ++r)
            if (rectForRowAtIndexPath({s, r}).contains(point)) return IndexPath{s, r};
    return std::nullopt;
}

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

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    const auto found = reusable_.find(identifier);
    if (found == reusable_.end()) return nullptr;
    TableViewCell* cell = found->second;
    reusable_.erase(found);
    return cell;
}

void TableView::configure(TableViewCell* cell, IndexPath path) {
    if (cell->parentWidget() != content_) cell->setParent(content_);
    const std::optional<AccessoryType> chosen =
        delegate_ ? delegate_->accessoryTypeForRowWithIndexPath(*this, path) : std::nullopt;
    cell->setShownAccessory(chosen.value_or(cell->accessoryType()));
    cell->onAccessoryTapped_ = [this, cell] {
        for (const auto& [shownPath, shown] : visible_)
            if (shown == cell && delegate_)
                return delegate_->accessoryButtonTappedForRowWithIndexPath(*this, shownPath);
    };
    using Position = TableViewCell::GroupPosition;
    const int rows = numberOfRowsInSection(path.section);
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

void TableView::layoutVisibleRows() {
    if (layingOut_ || !dataSource_) return;
    layingOut_ = true;
    content_->resize(viewport()->width(), std::max(contentHeight_, 1));
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();

    std::vector<IndexPath> inView;
    for (int s = 0; s < numberOfSections(); ++s) {
        for (int r = 0; r < numberOfRowsInSection(s); ++r) {
            const QRect frame = rectForRowAtIndexPath({s, r});
            if (frame.bottom() >= top && frame.top() <= bottom) inView.push_back({s, r});
        }
    }
    // Rows that left the view wait for reuse before the rows coming into view ask for one.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(inView.begin(), inView.end(), it->first) == inView.end()) {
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
        if (!cell) continue;
        configure(cell, path);
        visible_.emplace(path, cell);
    }
    layingOut_ = false;
}

void TableView::placeHeaders() {
    for (const QPointer<QWidget>& view : headerViews_)
        if (view) view->deleteLater();
    headerViews_.clear();
    const bool grouped = style_ == Style::Grouped;
    const int w = viewport()->width();
    for (const Section& section : sections_) {
        const int footerTop = section.rowTops.empty() ? section.headerTop + section.headerHeight
                                                      : section.rowTops.back() + section.rowHeights.back();
        auto makeLabel = [&](const QString& text, QRect frame, bool header) {
            auto* label = new Label(frame, content_);
            label->setText(text);
            if (grouped) {
                // A header shorter than the usual one gets a font that fits it.
                const int headerFont = std::clamp(section.headerHeight - 4, 11, 17);
                label->setFont(systemFont(header ? headerFont : 15, header));
                label->setTextColor(rgba(0.3, 0.34, 0.42));
                label->setTextAlignment(header ? (Qt::AlignLeft | Qt::AlignBottom) : Qt::AlignCenter);
            } else {
                label->setFont(systemFont(header ? 17 : 15, true));
                label->setTextColor(Qt::white);
                label->setBackgroundColor(rgba(0.56, 0.62, 0.68, 0.92));
                label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            label->show();
            headerViews_.emplace_back(label);
        };
        if (!section.header.isEmpty() && section.headerHeight > 0)
            makeLabel(section.header,
                      grouped ? QRect(20, section.headerTop, w - 40,
                                      section.headerHeight >= 30 ? section.headerHeight - 6 : section.headerHeight)
                              : QRect(0, section.headerTop, w, section.headerHeight),
                      true);
        if (section.footerView) {
            section.footerView->setGeometry(0, footerTop, w, section.footerHeight);
            section.footerView->show();
        } else if (!section.footer.isEmpty()) {
            makeLabel(section.footer, QRect(20, footerTop, w - 40, section.footerHeight), false);
        }
    }
}

QWidget* TableView::footerView(int section) const {
    layoutIfNeeded();
    return section >= 0 && section < numberOfSections() ? sections_[section].footerView.data() : nullptr;
}

QString TableView::headerTitle(int section) const {
    layoutIfNeeded();
    return section >= 0 && section < numberOfSections() ? sections_[section].header : QString();
}

void TableView::reloadData() {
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
    self->needsReload_ = false;
    self->computeLayout();
    if (selected_ &&
        (selected_->section >= numberOfSections() || selected_->row >= numberOfRowsInSection(selected_->section)))
        self->selected_.reset();
    self->layoutVisibleRows();
    self->placeHeaders();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, RowAnimation animation) {
    layoutIfNeeded();
    hideDeleteConfirmation();
    const int duration = animation == RowAnimation::Fade ? animationMilliseconds(0.3) : 0;
    for (const IndexPath& path : paths) {
        const auto shown = visible_.find(path);
        if (shown == visible_.end()) continue;
        TableViewCell* cell = shown->second;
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
        connect(fade, &QPropertyAnimation::finished, this, [this, cell] {
            cell->setGraphicsEffect(nullptr);
            recycle(cell);
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (selected_ && std::find(paths.begin(), paths.end(), *selected_) != paths.end()) selected_.reset();
    recycleAllVisible();
    computeLayout();
    layoutVisibleRows();
    placeHeaders();
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const {
    layoutIfNeeded();
    const auto shown = visible_.find(path);
    return shown == visible_.end() ? nullptr : shown->second;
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
    if (frame.top() < top)
        verticalScrollBar()->setValue(frame.top());
    else if (frame.bottom() > top + viewport()->height())
        verticalScrollBar()->setValue(frame.bottom() - viewport()->height() + 1);
}

void TableView::selectRowAtIndexPath(IndexPath path) {
    if (selected_)
        if (TableViewCell* old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, false);
    selected_ = path;
    if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(true, false);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
    if (TableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(false, animated);
    if (selected_ == path) selected_.reset();
}

void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    hideDeleteConfirmation();
    for (const auto& [path, cell] : visible_)
        cell->setEditingControlVisible(editing && dataSource_ && dataSource_->canEditRowAtIndexPath(*this, path));
}

void TableView::tapRow(IndexPath path) {
    current_ = path;
    if (confirming_) return hideDeleteConfirmation();
    if (editing_ || !delegate_) return;
    const std::optional<IndexPath> chosen = delegate_->willSelectRowAtIndexPath(*this, path);
    if (!chosen) return;
    selectRowAtIndexPath(*chosen);
    delegate_->didSelectRowAtIndexPath(*this, *chosen);
}

void TableView::swipeRow(IndexPath path) {
    current_ = path;
    if (!dataSource_ || !dataSource_->canEditRowAtIndexPath(*this, path)) return;
    if (delegate_ && delegate_->editingStyleForRowAtIndexPath(*this, path) != EditingStyle::Delete) return;
    TableViewCell* cell = cellForRowAtIndexPath(path);
    if (!cell) return;
    hideDeleteConfirmation();
    confirming_ = path;
    cell->showDeleteConfirmation([this, path] { commitDeletion(path); });
}

void TableView::hideDeleteConfirmation() {
    if (!confirming_) return;
    if (TableViewCell* cell = cellForRowAtIndexPath(*confirming_)) cell->hideDeleteConfirmation();
    confirming_.reset();
}

void TableView::commitDeletion(IndexPath path) {
    hideDeleteConfirmation();
    if (dataSource_ && dataSource_->canEditRowAtIndexPath(*this, path))
        dataSource_->commitEditingStyle(*this, EditingStyle::Delete, path);
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != content_) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) return false;
        pressing_ = true;
        dragged_ = false;
        pressAt_ = press->position().toPoint();
        pressScroll_ = verticalScrollBar()->value();
        setFocus();
        return true;
    }
    case QEvent::MouseMove: {
        if (!pressing_) return false;
        auto* move = static_cast<QMouseEvent*>(event);
        // Positions are taken in the viewport so that scrolling does not move the finger's origin.
        const QPoint now = move->position().toPoint() + QPoint(0, verticalScrollBar()->value() - pressScroll_);
        const QPoint delta = now - pressAt_;
        if (!dragged_ && delta.x() < -kSwipeDistance && std::abs(delta.x()) > 2 * std::abs(delta.y())) {
            dragged_ = true;
            if (const auto path = indexPathAt(pressAt_)) swipeRow(*path);
            return true;
        }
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
        QAction* remove = menu.addAction(QStringLiteral("Delete"));
        if (menu.exec(request->globalPos()) == remove) commitDeletion(*path);
        return true;
    }
    default: return QScrollArea::eventFilter(watched, event);
    }
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const int sections = numberOfSections();
    auto step = [&](int direction) {
        IndexPath path = current_.value_or(IndexPath{0, direction > 0 ? -1 : 0});
        path.row += direction;
        while (path.section >= 0 && path.section < sections &&
               (path.row < 0 || path.row >= numberOfRowsInSection(path.section))) {
            path.section += direction;
            if (path.section < 0 || path.section >= sections) return;
            path.row = direction > 0 ? 0 : numberOfRowsInSection(path.section) - 1;
        }
        if (path.section < 0 || path.section >= sections) return;
        current_ = path;
        scrollToRowAtIndexPath(path);
    };
    switch (event->key()) {
    case Qt::Key_Down: return step(1);
    case Qt::Key_Up: return step(-1);
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (current_) swipeRow(*current_);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (confirming_) return commitDeletion(*confirming_);
        if (current_) tapRow(*current_);
        return;
    case Qt::Key_Escape: return hideDeleteConfirmation();
    default: QScrollArea::keyPressEvent(event);
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (needsReload_) return;
    layoutVisibleRows();
    placeHeaders();
}

} // namespace brindlet::toolkit
