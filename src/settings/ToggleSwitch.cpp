/*
 * Draws an on/off switch and animates its knob. The checked state of QAbstractButton is the truth;
 * knob_ only supplies positions between 0 and 1 while a change is sliding, and each new value asks
 * for a repaint. At rest, painting goes by the checked state alone.
 */
#include "ToggleSwitch.h"

#include <QPainter>

namespace brindlet {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    knob_.setDuration(120);
    knob_.setEasingCurve(QEasingCurve::InOutQuad);
    // Both ends are set so that currentValue() is a valid number before the first toggle.
    knob_.setStartValue(0.0);
    knob_.setEndValue(0.0);
    connect(&knob_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        knob_.stop();
        // A toggle in mid-slide carries on from where the knob is instead of jumping to an end.
        knob_.setStartValue(knob_.currentValue());
        knob_.setEndValue(on ? 1.0 : 0.0);
        // Unseen, the knob simply is where the state says.
        if (isVisible())
            knob_.start();
        else
            knob_.setStartValue(knob_.endValue());
        update();
    });
}

QSize ToggleSwitch::sizeHint() const { return {44, 24}; }

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double position =
        knob_.state() == QAbstractAnimation::Running ? knob_.currentValue().toDouble() : (isChecked() ? 1.0 : 0.0);

    const QRectF track = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double radius = track.height() / 2;
    const QColor off = palette().color(QPalette::Mid);
    const QColor on = palette().color(QPalette::Highlight);
    // Mixes each channel by position: from 100 to 200 at 0.25 gives 125.
    QColor fill(off.red() + (on.red() - off.red()) * position, off.green() + (on.green() - off.green()) * position,
                off.blue() + (on.blue() - off.blue()) * position);
    if (!isEnabled()) fill.setAlphaF(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    if (hasFocus()) {
        QColor ring = on;
        ring.setAlphaF(0.55);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + 1, radius + 1);
    }

    const double diameter = track.height() - 4;
    // At 44 by 24 the track is 40 by 20 and the knob 16 wide, so its left edge runs from 4 to 24.
    const QRectF knob(track.left() + 2 + (track.width() - diameter - 4) * position, track.top() + 2, diameter,
                      diameter);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(245, 245, 245));
    painter.drawEllipse(knob);
}

} // namespace brindlet
