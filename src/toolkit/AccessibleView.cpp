#include "AccessibleView.h"

#include "Question.h"
#include "TableViewCell.h"
#include "View.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <algorithm>

namespace brindlet::toolkit {

namespace {

// Views a reader never meets: plain views without a name, which only hold others (a screen's
// view, a row's content area, a list's scrolling parts) or only draw (a separator, a ring).
bool passesThrough(QWidget* view) {
    if (view->isWindow()) return false;
    const QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(view);
    return shown && shown->role() == QAccessible::Client && shown->text(QAccessible::Name).isEmpty();
}

// The window that draws a view embedded in its scene (the phone), if any.
QGraphicsView* drawingWindow(const QWidget* view) {
    const QGraphicsProxyWidget* proxy = view->graphicsProxyWidget();
    if (!proxy || !proxy->scene()) return nullptr;
    const QList<QGraphicsView*> views = proxy->scene()->views();
    return views.isEmpty() ? nullptr : views.first();
}

QWidget* shownParent(const QWidget* view) {
    // The phone, drawn in the window's scene, belongs to the window.
    if (view->isWindow()) return drawingWindow(view);
    QWidget* parent = view->parentWidget();
    while (parent && passesThrough(parent)) parent = parent->parentWidget();
    return parent;
}

// An open question covers everything in the area it is shown over but itself.
bool coveredByQuestion(const QWidget* view) {
    const Question* question = Question::active();
    if (!question || !question->isVisible()) return false;
    const QWidget* area = question->parentWidget();
    return area && area->isAncestorOf(view) && view != question && !question->isAncestorOf(view);
}

bool isOpaque(const QWidget* view) {
    if (auto* plain = dynamic_cast<const View*>(view)) return plain->backgroundColor().alpha() == 255;
    return view->autoFillBackground() && view->palette().color(view->backgroundRole()).alpha() == 255;
}

// A view lies under an opaque view stacked above it, or above one of its parents, that hides all
// of it: the screen under a presented one, the history under the menu.
bool coveredByView(const QWidget* view) {
    for (const QWidget* part = view; part && !part->isWindow() && part->parentWidget(); part = part->parentWidget()) {
        const QObjectList& siblings = part->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(part)) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() && isOpaque(above) &&
                above->geometry().contains(part->geometry()))
                return true;
        }
    }
    return false;
}

void collect(const QWidget* view, QList<QWidget*>& into) {
    for (QObject* object : view->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        if (!passesThrough(child))
            into << child;
        else if (!child->isHidden()) // what a hidden view holds is not shown
            collect(child, into);
    }
}

} // namespace

QRect screenRect(const QWidget* view, const QRectF& local) {
    // Mapping follows the window that draws the phone, its scale included.
    return QRectF(view->mapToGlobal(local.topLeft()), view->mapToGlobal(local.bottomRight())).toRect();
}

QList<QWidget*> readingOrder(const QWidget* view) {
    QList<QWidget*> parts;
    collect(view, parts);
    struct Placed {
        QWidget* part;
        QRect frame;
    };
    std::vector<Placed> placed;
    for (QWidget* part : parts) placed.push_back({part, QRect(part->mapTo(view, QPoint(0, 0)), part->size())});
    auto byTop = [](const Placed& a, const Placed& b) { return a.frame.top() < b.frame.top(); };
    auto byLeft = [](const Placed& a, const Placed& b) { return a.frame.left() < b.frame.left(); };
    std::stable_sort(placed.begin(), placed.end(), byTop);
    // Lines from top to bottom, each read from left to right: a view belongs to a line when it
    // begins above the middle of the line's shortest view (a tall background does not swallow
    // the lines it lies under).
    QList<QWidget*> ordered;
    for (auto line = placed.begin(); line != placed.end();) {
        auto end = std::next(line);
        int middle = line->frame.center().y();
        for (int shortest = line->frame.height(); end != placed.end() && end->frame.top() <= middle; ++end)
            if (end->frame.height() < shortest) {
                shortest = end->frame.height();
                middle = end->frame.center().y();
            }
        std::stable_sort(line, end, byLeft);
        for (auto each = line; each != end; ++each) ordered << each->part;
        line = end;
    }
    return ordered;
}

QString rowTitle(const QWidget* view) {
    for (const QWidget* part = view; part; part = part->parentWidget())
        if (auto* cell = dynamic_cast<const TableViewCell*>(part)) return cell->accessibilityTexts().value(0);
    return {};
}

AccessibleView::AccessibleView(QWidget* view, QAccessible::Role role) : QAccessibleWidget(view, role) {}

QString AccessibleView::givenName() const { return widget()->accessibleName(); }

QAccessible::Role AccessibleView::role() const {
    const QVariant given = widget()->property(kAccessibleRoleProperty);
    return given.isValid() ? static_cast<QAccessible::Role>(given.toInt()) : QAccessibleWidget::role();
}

QAccessible::State AccessibleView::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (!state.invisible && (coveredByQuestion(widget()) || coveredByView(widget()))) state.offscreen = true;
    return state;
}

QRect AccessibleView::rect() const { return screenRect(widget(), widget()->rect()); }

QAccessibleInterface* AccessibleView::parent() const {
    if (QWidget* shown = shownParent(widget())) return QAccessible::queryAccessibleInterface(shown);
    return QAccessibleWidget::parent();
}

QList<QWidget*> AccessibleView::shownChildren() const { return readingOrder(widget()); }

int AccessibleView::childCount() const { return static_cast<int>(shownChildren().size()); }

QAccessibleInterface* AccessibleView::child(int index) const {
    const QList<QWidget*> children = shownChildren();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* AccessibleView::childAt(int x, int y) const {
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* shown = child(i);
        if (shown && !shown->state().invisible && shown->rect().contains(x, y)) return shown;
    }
    return nullptr;
}

} // namespace brindlet::toolkit
