/*
 * Draws a thin marker whose length and position come from a scroll bar, and shows it on each
 * flash() until a one-shot timer hides it.
 */
#include "ScrollIndicator.h"

#include "View.h"

#include <QPainter>
#include <QScrollBar>

namespace brindlet::toolkit {

ScrollIndicator::ScrollIndicator(QScrollBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    setObjectName("scrollIndicator");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShowMilliseconds);
    QObject::connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ScrollIndicator::setArea(const QRect& over) {
    area_ = over;
    // While hidden only the area is stored, as flash() places the marker before showing it.
    if (isVisible()) place();
}

void ScrollIndicator::flash() {
    // Nothing to show when everything is in view.
    if (bar_->maximum() <= bar_->minimum()) return hide();
    place();
    show();
    raise();
    // Starting a running timer restarts it, so continued scrolling keeps the marker visible.
    hideTimer_.start();
}

void ScrollIndicator::place() {
    const int range = bar_->maximum() - bar_->minimum();
    const int page = std::max(1, bar_->pageStep());
    const int track = area_.height() - 4;
    // With a track of 200, a range of 300 and a page of 100, the length is 200 * 100 / 400 = 50;
    // at value 150 the top is 150 * 150 / 300 = 75.
    const int length = std::max(24, track * page / std::max(1, range + page));
    const int top = range > 0 ? (track - length) * (bar_->value() - bar_->minimum()) / range : 0;
    setGeometry(area_.right() - kWidth - 2, area_.top() + 2 + top, kWidth, length);
    update();
}

void ScrollIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(0, 0.45));
    painter.drawRoundedRect(QRectF(rect()), kWidth / 2.0, kWidth / 2.0);
}

} // namespace brindlet::toolkit
