/*
 * Turns a BarButtonItem into a clickable button that paints itself. Text, accessible name and
 * enabled state are copied from the item at construction and again on each changed(), while the
 * style is read from the item at paint time. A click travels the other way, to the item's
 * trigger(). The item is held weakly, so the button can outlive it and then paints as an ordinary
 * titled button.
 */
#include "BarItemButton.h"

#include "Resources.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {
namespace {

// The strokes sit at fixed offsets from the centre, -9 to 9 across and -9.5 to 7 down, so the icon
// does not grow with the box. The 38 by 30 that sizeHint() gives leaves room around it.
void paintActionIcon(QPainter& painter, const QRectF& box, const QColor& color) {
    // A tray with an arrow curving out of it.
    const QPointF c = box.center();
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
        setAccessibleName(item->accessibilityLabel());
        setEnabled(item->isEnabled());
        // The item is the sender, so item_ is not null in here. Naming the button as context ends
        // the connection when the button goes.
        connect(item, &BarButtonItem::changed, this, [this] {
            setText(item_->title());
            setAccessibleName(item_->accessibilityLabel());
            setEnabled(item_->isEnabled());
            adjustSize();
            if (parentWidget()) parentWidget()->update();
            update();
        });
        // With the item as context, this link ends when the item is deleted.
        connect(this, &QAbstractButton::clicked, item, [this] {
            if (item_) item_->trigger();
        });
    }
    adjustSize();
}

QSize BarItemButton::sizeHint() const {
    if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Action) return {38, 30};
    if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Add) return {38, 30};
    // A text 30 wide gives 50, or 56 for Back, whose pointed end needs more room; a text 10 wide
    // is raised to 38.
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {std::max(textWidth + (shape_ == Shape::Back ? 26 : 20), 38), 30};
}

void BarItemButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool done = item_ && item_->style() == BarButtonItem::Style::Done;
    // Half a pixel in on each side, so the 1-pixel outline falls on whole pixels and is not cut
    // off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor textColor = isEnabled() ? QColor(Qt::white) : grey(1.0, 0.4);

    if (shape_ != Shape::Plain) {
        QPainterPath outline;
        if (shape_ == Shape::Back) {
            const double r = 5, arrow = 12;
            outline.moveTo(box.left(), box.center().y());
            outline.lineTo(box.left() + arrow, box.top());
            outline.lineTo(box.right() - r, box.top());
            outline.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
            outline.lineTo(box.right(), box.bottom() - r);
            outline.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
            outline.lineTo(box.left() + arrow, box.bottom());
            // Draws the last slanted edge, from the bottom left back to the tip.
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
        if (item_ && item_->isSystem() && item_->systemItem() == BarButtonItem::SystemItem::Add) font.setPixelSize(22);
        painter.setFont(font);
        painter.setPen(textColor);
        // Moving only the left edge by 8 shifts the centred text 4 to the right, away from the
        // tip.
        const QRectF textBox = shape_ == Shape::Back ? box.adjusted(8, 0, 0, 0) : box;
        painter.drawText(textBox, Qt::AlignCenter, text());
    }
    if (hasFocus()) paintFocusRing(painter, rect(), 6);
}

void BarItemButton::keyPressEvent(QKeyEvent* event) {
    if (!tapOnReturn(*this, *event)) QAbstractButton::keyPressEvent(event);
}

} // namespace brindlet::toolkit
