#pragma once

#include <QTimer>
#include <QWidget>

class QScrollBar;

namespace brindlet::toolkit {

// The thin bar that shows, over the rows, where a scrolling list is and how much of it is in
// view. It appears while the list moves and fades away a moment after.
class ScrollIndicator final : public QWidget {
public:
    static constexpr int kWidth = 3;
    static constexpr int kShowMilliseconds = 700;

    // Follows the scroll bar's position over the area `over` of the parent.
    ScrollIndicator(QScrollBar* bar, QWidget* parent);
    void setArea(const QRect& over);
    // Shows the indicator for a moment (a scroll just happened).
    void flash();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QScrollBar* bar_;
    QRect area_;
    QTimer hideTimer_;
};

} // namespace brindlet::toolkit
