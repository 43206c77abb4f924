#pragma once

#include <QAccessibleWidget>

namespace brindlet::toolkit {

// Where setAccessibleRole keeps a view's role.
inline constexpr const char* kAccessibleRoleProperty = "brindletAccessibleRole";

// The accessible interface every view of the phone has, and the base of the toolkit's others.
// It places the view in the tree a reader walks: the phone inside the window that draws it, and
// no plain views without a name (a screen's view, a row's content area, a list's scrolling parts):
// what they hold hangs from the next view up, so the rows of a list lie directly under the list.
// Children come in reading order. Extents follow the window's scale, and a view under an open
// question or under an opaque view reports that it is not showing.
class AccessibleView : public QAccessibleWidget {
public:
    explicit AccessibleView(QWidget* view, QAccessible::Role role = QAccessible::Client);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

protected:
    // The views a reader meets inside this one, in reading order.
    virtual QList<QWidget*> shownChildren() const;
    // The name the view was given with setAccessibleName, if any.
    QString givenName() const;
};

// Where a rectangle of a view (in its own points) lies on the screen, at the window's scale.
QRect screenRect(const QWidget* view, const QRectF& local);
// The views inside `view` a reader meets, seen through the plain ones, in reading order: lines
// from top to bottom, each from left to right.
QList<QWidget*> readingOrder(const QWidget* view);
// The first text a reader hears of the table row `view` lies in; empty outside a row.
QString rowTitle(const QWidget* view);

// The interfaces of the toolkit's own views, or none for a view of another kind.
QAccessibleInterface* accessibleControl(QWidget* view); // labels, buttons, fields, bars, questions, the window
QAccessibleInterface* accessibleList(QWidget* view);    // tables and their rows
QAccessibleInterface* accessiblePicker(QWidget* view);  // a picker's columns and their rows

} // namespace brindlet::toolkit
