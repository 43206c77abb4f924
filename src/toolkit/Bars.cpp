/*
 * Lays out and paints the navigation bar and the toolbar, together with the button that both use
 * for an item without a view of its own. A NavigationItem setter emits changed(), on which the
 * navigation bar rebuilds its side views and then places them around the title. The toolbar
 * receives its items in one go and afterwards only moves their views, when an item changes or the
 * bar is resized. Clicks leave through the buttons to BarButtonItem::trigger(). Both bars hold the
 * items weakly but become the parent of custom views.
 */
#include "Bars.h"

#include "Label.h"
#include "Resources.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {
namespace {

void paintBlackBar(QPainter& painter, const QRect& rect, double alpha) {
    QLinearGradient gloss(rect.topLeft(), rect.bottomLeft());
    gloss.setColorAt(0.0, grey(0.28, alpha));
    // The stops at 0.5 and 0.51 lie so close together that the shade drops almost at once, which
    // gives the hard edge of the gloss halfway down.
    gloss.setColorAt(0.5, grey(0.12, alpha));
    gloss.setColorAt(0.51, grey(0.05, alpha));
    gloss.setColorAt(1.0, grey(0.0, alpha));
    painter.fillRect(rect, gloss);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), grey(0.45, alpha));
}

void paintActionIcon(QPainter& painter, const QRectF& box, const QColor& color) {
    // A tray with an arrow curving out of it.
    const QPointF c = box.center();
    // Round caps and joins keep the open ends of the tray and the tip of the arrow soft. Each of
    // the three paths is drawn with this pen and no brush, since a filled tray would be a solid
    // block.
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(c + QPointF(-9, -2));
    tray.lineTo(c + QPointF(-9, 7));
    tray.lineTo(c + QPointF(9, 7));
    tray.lineTo(c + QPointF(9, -2));
    painter.drawPath(tray);
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-4, 3));
    arrow.quadTo(c + QPointF(-3, -6), c + QPointF(6, -6));
    painter.drawPath(arrow);
    QPainterPath head;
    head.moveTo(c + QPointF(3, -9.5));
    head.lineTo(c + QPointF(7, -6));
    head.lineTo(c + QPointF(3, -2.5));
    painter.drawPath(head);
}

} // namespace

BarItemButton::BarItemButton(BarButtonItem* item, Shape shape, QWidget* parent)
    : QAbstractButton(parent), item_(item), shape_(shape) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(systemFont(12, true));
    if (item) {
        setText(item->title());
        setEnabled(item->isEnabled());
        // Style needs no copy, as paintEvent() reads it from the item; the update() at the end is
        // what makes a new style visible. adjustSize() only changes the button's own size, so
        // moving its neighbours is left to the bar.
        connect(item, &BarButtonItem::changed, this, [this] {
            setText(item_->title());
            setEnabled(item_->isEnabled());
            adjustSize();
            if (parentWidget()) parentWidget()->update();
            update();
        });
        connect(this, &QAbstractButton::clicked, item, [this] {
            if (item_) item_->trigger();
        });
    }
    adjustSize();
}

// Symbols have a fixed size because their look does not follow from the text metrics: "+" is
// painted in a larger font than the one measured here.
QSize BarItemButton::sizeHint() const {
    if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Action) return {38, 30};
    if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Add) return {38, 30};
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {std::max(textWidth + (shape_ == Shape::Back ? 26 : 20), 38), 30};
}

void BarItemButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without an item the button counts as not done and is painted in the dark colours. In the
    // Plain shape the style has no effect, since no background is drawn.
    const bool done = item_ && item_->style() == BarButtonItem::Style::Done;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor textColor = isEnabled() ? QColor(Qt::white) : grey(1.0, 0.4);

    if (shape_ != Shape::Plain) {
        QPainterPath outline;
        if (shape_ == Shape::Back) {
            const double r = 5, arrow = 12;
            // The outline starts at the tip, halfway down the left side, and runs clockwise. Each
            // right corner is a curve that uses the corner itself as its control point.
            outline.moveTo(box.left(), box.center().y());
            outline.lineTo(box.left() + arrow, box.top());
            outline.lineTo(box.right() - r, box.top());
            outline.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
            outline.lineTo(box.right(), box.bottom() - r);
            outline.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
            outline.lineTo(box.left() + arrow, box.bottom());
            outline.closeSubpath();
        } else {
            outline.addRoundedRect(box, 5, 5);
        }
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        if (done) {
            fill.setColorAt(0, isDown() ? rgba(0.1, 0.25, 0.6) : rgba(0.35, 0.55, 0.95));
            fill.setColorAt(1, isDown() ? rgba(0.05, 0.15, 0.45) : rgba(0.12, 0.32, 0.8));
        } else {
            fill.setColorAt(0, isDown() ? grey(0.15, 0.9) : grey(0.35, 0.9));
            fill.setColorAt(0.5, isDown() ? grey(0.08, 0.9) : grey(0.18, 0.9));
            fill.setColorAt(1, isDown() ? grey(0.0, 0.9) : grey(0.08, 0.9));
        }
        painter.setPen(QPen(grey(0.0, 0.8), 1));
        painter.setBrush(fill);
        painter.drawPath(outline);
    }

    if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Action) {
        paintActionIcon(painter, box, textColor);
    } else {
        QFont font = this->font();
        // Works on a copy of the font, so the size measured by sizeHint() stays as it was.
        if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Add) font.setPixelSize(22);
        painter.setFont(font);
        painter.setPen(textColor);
        const QRectF textBox = shape_ == Shape::Back ? box.adjusted(8, 0, 0, 0) : box;
        painter.drawText(textBox, Qt::AlignCenter, text());
    }
    if (hasFocus()) paintFocusRing(painter, rect(), 6);
}

// Keys that tapOnReturn() does not take must reach the base class, which handles Space.
void BarItemButton::keyPressEvent(QKeyEvent* event) {
    if (!tapOnReturn(*this, *event)) QAbstractButton::keyPressEvent(event);
}

void NavigationItem::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit changed();
}

// The item is not taken over: it is kept in a QPointer and reads as null once deleted. Unlike
// setTitle(), this emits even when the same item is set again.
void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) {
    left_ = item;
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item) {
    right_ = item;
    emit changed();
}

// Used by the bar while this item lies below the top one, where it comes before the title as the
// name of the back button.
void NavigationItem::setBackTitle(const QString& title) {
    backTitle_ = title;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBack_ = hides;
    emit changed();
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), title_(new Label(this)) {
    setObjectName("navigationBar");
    title_->setFont(systemFont(20, true));
    title_->setTextColor(Qt::white);
    title_->setTextAlignment(Qt::AlignCenter);
    title_->setAdjustsFontSizeToFitWidth(true);
    title_->setMinimumFontSize(13);
}

QString NavigationBar::titleText() const { return title_->text(); }
QWidget* NavigationBar::rightView() const { return rightView_; }
QWidget* NavigationBar::leftView() const { return leftView_; }

void NavigationBar::showItems(NavigationItem* top, NavigationItem* below, std::function<void()> back) {
    // The previous top item would otherwise go on rebuilding this bar. Only the top item is
    // followed, so a change in the item below shows at the next rebuild.
    disconnect(topChanged_);
    top_ = top;
    below_ = below;
    back_ = std::move(back);
    if (top) topChanged_ = connect(top, &NavigationItem::changed, this, [this] { rebuild(); });
    rebuild();
}

// Gives the view to place on one side, or null without an item. `button` is set only when a
// BarItemButton was made, so a caller can tell it from a custom view.
QWidget* NavigationBar::makeView(BarButtonItem* item, BarItemButton::Shape shape, BarItemButton** button) {
    *button = nullptr;
    if (!item) return nullptr;
    if (QWidget* custom = item->customView()) {
        // The bar becomes the view's parent and thereby its owner. setParent() hides a widget, so
        // show() has to follow.
        custom->setParent(this);
        custom->show();
        return custom;
    }
    *button = new BarItemButton(item, shape, this);
    (*button)->show();
    return *button;
}

void NavigationBar::rebuild() {
    // Views of items that are no longer shown go; custom views stay with their items.
    for (QWidget* view : {leftView_.data(), rightView_.data()}) {
        if (!view) continue;
        // A button's own click can lead here, for example when its action changes the title, so
        // the button must live on until control is back in the event loop. Custom views are only
        // hidden, because their item may be shown again.
        if (qobject_cast<BarItemButton*>(view))
            view->deleteLater();
        else
            view->hide();
    }
    leftView_ = rightView_ = nullptr;
    left_ = right_ = nullptr;
    // Without a top item the sides stay empty and only the layout is redone.
    if (!top_) return place();

    title_->setText(top_->title());
    // An item of the screen's own takes the place of the back button, whatever hidesBackButton()
    // says.
    if (top_->leftBarButtonItem()) {
        leftView_ = makeView(top_->leftBarButtonItem(), BarItemButton::Shape::Bordered, &left_);
    } else if (below_ && !top_->hidesBackButton()) {
        // For an item below titled "Albums" without a back title the button reads "Albums"; with
        // neither it reads the localized "Back".
        const QString backTitle = below_->backTitle().isEmpty() ? below_->title() : below_->backTitle();
        auto* backItem = new BarButtonItem(backTitle.isEmpty() ? localizedString("Back") : backTitle,
                                           BarButtonItem::Style::Bordered, back_, this);
        leftView_ = makeView(backItem, BarItemButton::Shape::Back, &left_);
        // The back item is made afresh on each rebuild and has the bar as parent, so without this
        // one more would pile up every time. left_ is set here, since the item has no custom view.
        connect(left_, &QObject::destroyed, backItem, &QObject::deleteLater);
    }
    rightView_ = makeView(top_->rightBarButtonItem(), BarItemButton::Shape::Bordered, &right_);
    place();
}

void NavigationBar::place() {
    const int margin = 5;
    int leftEdge = margin, rightEdge = width() - margin;
    if (leftView_) {
        // A plain widget without a layout has an invalid size hint; its current size is used
        // instead.
        const QSize size = leftView_->sizeHint().isValid() ? leftView_->sizeHint() : leftView_->size();
        // At most 100 wide, so that a long title on one side cannot push out the bar's title.
        const int w = std::min(size.width(), 100);
        leftView_->setGeometry(margin, (height() - size.height()) / 2, w, size.height());
        leftEdge = margin + w + margin;
    }
    if (rightView_) {
        const QSize size = rightView_->sizeHint().isValid() ? rightView_->sizeHint() : rightView_->size();
        const int w = std::min(size.width(), 100);
        rightView_->setGeometry(width() - margin - w, (height() - size.height()) / 2, w, size.height());
        rightEdge = width() - margin - w - margin;
    }
    // The title stays centred on the bar as long as the items leave room for it.
    const int half = std::min(width() / 2 - leftEdge, rightEdge - width() / 2);
    // Half the width the title can have while centred. In a bar 320 wide with a left view of 60
    // and none on the right, the edges are 70 and 315, half is min(90, 155) = 90, and the title
    // spans 70 to 250. In a bar 240 wide with a left view of 100, half is only 10, so the title
    // gives up the centre and fills 110 to 235.
    if (half > 20)
        title_->setGeometry(width() / 2 - half, 0, 2 * half, height());
    else
        title_->setGeometry(leftEdge, 0, std::max(0, rightEdge - leftEdge), height());
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBlackBar(painter, rect(), 0.92);
}

void NavigationBar::resizeEvent(QResizeEvent*) { place(); }

Toolbar::Toolbar(QWidget* parent) : View(parent) {
    setObjectName("toolbar");
    resize(kScreenWidth, kHeight);
}

void Toolbar::setItems(const std::vector<BarButtonItem*>& items) {
    // buttons_ and views_ point at the same buttons, so they are deleted through one list, before
    // both are cleared. Null entries and custom views fail the cast and are left alone.
    for (QWidget* view : views_)
        if (qobject_cast<BarItemButton*>(view)) delete view;
    items_.clear();
    buttons_.clear();
    views_.clear();
    // `items` must not contain null. Each pass adds one entry to items_ and one to views_, which
    // keeps the two lists in step.
    for (BarButtonItem* item : items) {
        items_.emplace_back(item);
        if (item->isFlexibleSpace()) {
            views_.push_back(nullptr);
        } else if (QWidget* custom = item->customView()) {
            custom->setParent(this);
            custom->show();
            views_.push_back(custom);
        } else {
            auto* button =
                new BarItemButton(item,
                                  item->style() == BarButtonItem::Style::Plain ? BarItemButton::Shape::Plain
                                                                               : BarItemButton::Shape::Bordered,
                                  this);
            button->show();
            buttons_.push_back(button);
            views_.push_back(button);
            // Connected after the button's constructor made its own connection, and slots run in
            // the order of connection: the button has its new text by the time place() asks for
            // its size.
            connect(item, &BarButtonItem::changed, this, [this] { place(); });
        }
    }
    place();
}

void Toolbar::place() {
    const int margin = 6;
    int fixedWidth = 0, flexible = 0;
    for (QWidget* view : views_) {
        if (view)
            fixedWidth += view->sizeHint().width();
        else
            ++flexible;
    }
    const int gaps = static_cast<int>(views_.size()) + 1;
    // With views of 38 and 50 around one flexible space in a bar 320 wide, 320 - 88 - 4 * 6 leaves
    // 208, and the second view starts at 258. When the views need more than the width, this is 0
    // and they run on past the right end.
    const int spare = std::max(0, width() - fixedWidth - gaps * margin);
    int x = margin;
    for (QWidget* view : views_) {
        if (!view) {
            // Whole-number division: 9 spare pixels over two spaces give 4 each.
            x += flexible ? spare / flexible : 0;
            continue;
        }
        const QSize size = view->sizeHint();
        // Leaves at least 2 pixels free above and below a tall view.
        const int h = std::min(size.height(), height() - 4);
        view->setGeometry(x, (height() - h) / 2, size.width(), h);
        x += size.width() + margin;
    }
}

// The default bar style: a blue-grey gloss.
void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gloss(0, 0, 0, height());
    gloss.setColorAt(0.0, rgba(0.69, 0.74, 0.80));
    gloss.setColorAt(0.5, rgba(0.52, 0.58, 0.66));
    gloss.setColorAt(0.51, rgba(0.45, 0.52, 0.61));
    gloss.setColorAt(1.0, rgba(0.40, 0.47, 0.56));
    painter.fillRect(rect(), gloss);
    // A darker line on the top row sets the bar off from the content above it.
    painter.fillRect(QRect(0, 0, width(), 1), rgba(0.30, 0.34, 0.40));
}

void Toolbar::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first; the items are then placed by the new width.
    View::resizeEvent(event);
    place();
}

} // namespace brindlet::toolkit
