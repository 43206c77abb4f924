#pragma once

#include "BarItemButton.h"
#include "Geometry.h"
#include "NavigationItem.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace brindlet::toolkit {

class BarButtonItem;
class Label;

// The black translucent bar at the top of the navigation stack.
class NavigationBar : public QWidget {
public:
    static constexpr int kHeight = kBarHeight;
    explicit NavigationBar(QWidget* parent);

    // Shows the top screen's item; the item below names the back button (none for the root).
    void showItems(NavigationItem* top, NavigationItem* below, std::function<void()> back);

    QString titleText() const;
    // The buttons shown, for whoever looks at the bar: left (or back) and right.
    BarItemButton* leftButton() const { return left_; }
    BarItemButton* rightButton() const { return right_; }
    QWidget* rightView() const;
    QWidget* leftView() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();
    QWidget* makeView(BarButtonItem* item, BarItemButton::Shape shape, BarItemButton** button);

    QPointer<NavigationItem> top_;
    QPointer<NavigationItem> below_;
    std::function<void()> back_;
    Label* title_;
    QPointer<QWidget> leftView_;
    QPointer<QWidget> rightView_;
    BarItemButton* left_ = nullptr;
    BarItemButton* right_ = nullptr;
    QMetaObject::Connection topChanged_;
};

} // namespace brindlet::toolkit
