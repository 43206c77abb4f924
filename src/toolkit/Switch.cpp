/*
 * Draws an on/off switch and turns it by mouse or keyboard, with the checked flag of
 * QAbstractButton as its state. A click or key goes through the base class, whose toggled signal
 * runs the actions given to onValueChanged. Each paint reads the flag afresh, so no copy of it can
 * go stale.
 */
#include "Switch.h"

#include "Resources.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    resize(94, 27);
}

Switch::Switch(const QRect& frame, QWidget* parent) : Switch(parent) { setGeometry(frame); }

// Signals are blocked while the flag changes, so the onValueChanged actions stay quiet when code
// sets the switch. The second argument is ignored: the knob jumps.
void Switch::setOn(bool on, bool) {
    const QSignalBlocker quiet(this);
    setChecked(on);
    update();
}

// Each call adds one more connection, and earlier actions keep running.
void Switch::onValueChanged(std::function<void()> action) {
    connect(this, &QAbstractButton::toggled, this, [action = std::move(action)] { action(); });
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1 pixel border on whole pixels: a 94 by 27 switch gets
    // a box of 93 by 26.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = 5;
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (isOn()) {
        fill.setColorAt(0, rgba(0.15, 0.4, 0.85));
        fill.setColorAt(1, rgba(0.35, 0.6, 1.0));
    } else {
        fill.setColorAt(0, grey(0.85));
        fill.setColorAt(1, grey(0.98));
    }
    painter.setPen(QPen(grey(0.5), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, r, r);

    const double knobWidth = box.width() * 0.42;
    const QRectF knob = isOn() ? QRectF(box.right() - knobWidth, box.top(), knobWidth, box.height())
                               : QRectF(box.left(), box.top(), knobWidth, box.height());
    QLinearGradient knobFill(knob.topLeft(), knob.bottomLeft());
    knobFill.setColorAt(0, grey(1.0));
    knobFill.setColorAt(1, grey(0.82));
    painter.setBrush(knobFill);
    painter.setPen(QPen(grey(0.55), 1));
    painter.drawRoundedRect(knob, r, r);

    const QRectF label = isOn() ? QRectF(box.left(), box.top(), box.width() - knobWidth, box.height())
                                : QRectF(knob.right(), box.top(), box.width() - knobWidth, box.height());
    painter.setFont(systemFont(16, true));
    painter.setPen(isOn() ? QColor(Qt::white) : grey(0.45));
    painter.drawText(label, Qt::AlignCenter, isOn() ? localizedString("ON") : localizedString("OFF"));
    if (hasFocus()) paintFocusRing(painter, rect(), r + 2);
}

void Switch::keyPressEvent(QKeyEvent* event) {
    // Keys that tapOnReturn does not take must reach the base class, which handles Space.
    if (!tapOnReturn(*this, *event)) QAbstractButton::keyPressEvent(event);
}

} // namespace brindlet::toolkit
