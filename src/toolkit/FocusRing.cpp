/*
 * Draws the keyboard focus ring as a child widget laid over its parent's contents, placed by
 * surround and transparent to the mouse.
 */
#include "FocusRing.h"

#include "View.h"

#include <QPainter>

namespace brindlet::toolkit {

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setObjectName("focusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::surround(const QRect& area) {
    if (area.isEmpty()) return hide();
    setGeometry(area);
    show();
    // Siblings created later would otherwise cover the ring.
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFocusRing(painter, rect(), 6);
}

} // namespace brindlet::toolkit
