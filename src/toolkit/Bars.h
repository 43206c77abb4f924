#pragma once

#include "BarButtonItem.h"
#include "Geometry.h"
#include "View.h"

#include <QAbstractButton>
#include <QPointer>

#include <vector>

namespace brindlet::toolkit {

class Label;

// The button a bar shows for an item, in the bar's dark glossy style. Tab reaches it; Space or
// Return taps it.
class BarItemButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shape { Bordered, Back, Plain };
    BarItemButton(BarButtonItem* item, Shape shape, QWidget* parent);
    BarButtonItem* item() const { return item_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<BarButtonItem> item_;
    Shape shape_;
};

// What a screen shows in the navigation bar: its title, its left and right items, and the title
// of the back item that the screens pushed above it show.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    QString title() const { return title_; }
    void setTitle(const QString& title);
    BarButtonItem* leftBarButtonItem() const { return left_; }
    BarButtonItem* rightBarButtonItem() const { return right_; }
    void setLeftBarButtonItem(BarButtonItem* item);
    void setRightBarButtonItem(BarButtonItem* item);
    QString backTitle() const { return backTitle_; }
    void setBackTitle(const QString& title);
    void setHidesBackButton(bool hides);
    bool hidesBackButton() const { return hidesBack_; }

signals:
    void changed();

private:
    QString title_;
    QString backTitle_;
    QPointer<BarButtonItem> left_;
    QPointer<BarButtonItem> right_;
    bool hidesBack_ = false;
};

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

// A bar of items along the bottom of a view; flexible spaces share the room left over.
class Toolbar : public View {
public:
    static constexpr int kHeight = kBarHeight;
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
