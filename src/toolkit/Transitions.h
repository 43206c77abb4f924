#pragma once

#include <QWidget>

#include <functional>

namespace brindlet::toolkit {

// Applies the changes to a view's subviews at once and shows them as the view turning over,
// its right edge coming forward, for `seconds`.
void transitionFlipFromRight(QWidget* view, double seconds, const std::function<void()>& changes);

// The card turning over while a flip plays on the view, or none.
QWidget* runningFlip(QWidget* view);

} // namespace brindlet::toolkit
