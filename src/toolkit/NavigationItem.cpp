/*
 * Stores what a screen puts in the navigation bar and emits changed after a write, so that a
 * listener already reads the new value. Setting the same title again stays silent.
 */
#include "NavigationItem.h"

#include "BarButtonItem.h"

namespace brindlet::toolkit {

void NavigationItem::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) {
    left_ = item;
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item) {
    right_ = item;
    emit changed();
}

void NavigationItem::setBackTitle(const QString& title) {
    backTitle_ = title;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBack_ = hides;
    emit changed();
}

} // namespace brindlet::toolkit
