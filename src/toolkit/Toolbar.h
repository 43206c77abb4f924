#pragma once

#include "BarItemButton.h"
#include "Geometry.h"
#include "View.h"

#include <vector>

namespace brindlet::toolkit {

// A bar of items along the bottom of a view; flexible spaces share the room left over.
class Toolbar : public View {
public:
    static constexpr int kHeight = kBarHeight;
    // The size of the items' titles, and the least they shrink to where the bar is short of room.
    static constexpr double kTitleSize = 12;
    static constexpr double kSmallestTitleSize = 9;
    explicit Toolbar(QWidget* parent);
    void setItems(const std::vector<BarButtonItem*>& items);
    const std::vector<BarItemButton*>& buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    std::vector<QPointer<BarButtonItem>> items_;
    std::vector<BarItemButton*> buttons_;
    std::vector<QWidget*> views_; // one per item; null for flexible spaces
};

} // namespace brindlet::toolkit
