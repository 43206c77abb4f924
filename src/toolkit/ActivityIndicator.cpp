/*
 * Draws a wheel of twelve spokes that turns while a timer runs: each tick advances step_ and asks
 * for a repaint, which shades the spokes by how far they trail step_. The timer id doubles as the
 * running flag, so a second start keeps the same timer.
 */
#include "ActivityIndicator.h"

#include "Resources.h"

#include <QPainter>
#include <QTimerEvent>

namespace brindlet::toolkit {

ActivityIndicator::ActivityIndicator(QWidget* parent, Style style) : QWidget(parent), style_(style) {
    if (style == Style::Gray)
        resize(20, 20);
    else
        resize(37, 37);
    hide();
}

void ActivityIndicator::startAnimating() {
    if (!timer_) timer_ = startTimer(80);
    show();
}

void ActivityIndicator::stopAnimating() {
    if (timer_) killTimer(timer_);
    timer_ = 0;
    hide();
}

void ActivityIndicator::timerEvent(QTimerEvent*) {
    step_ = (step_ + 1) % 12;
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int spoke = 0; spoke < 12; ++spoke) {
        // With step_ at 2, spoke 2 has age 0 and full strength, while spoke 3 has age 11 and fades
        // to 1 - 11/13, about 0.15.
        const int age = (step_ - spoke + 12) % 12;
        const double fade = 1.0 - age / 13.0;
        painter.setPen(
            QPen(style_ == Style::Gray ? grey(0.35, fade) : grey(1.0, fade), radius / 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(30);
    }
}

} // namespace brindlet::toolkit
