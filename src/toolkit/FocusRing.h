#pragma once

#include <QWidget>

namespace brindlet::toolkit {

// The keyboard focus drawn over whatever it surrounds (a table row, an empty table), letting
// every click through.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* parent);
    // Shows the ring around the rectangle of the parent, or hides it for an empty one.
    void surround(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brindlet::toolkit
