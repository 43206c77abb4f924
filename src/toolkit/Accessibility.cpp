#include "Accessibility.h"

#include "AccessibleView.h"

#include <QAccessibleApplication>
#include <QCoreApplication>
#include <QWidget>

namespace brindlet::toolkit {
namespace {

// The application's windows, but for the phone: the window that draws it holds it.
class AccessibleApplication final : public QAccessibleApplication {
public:
    int childCount() const override { return static_cast<int>(windows().size()); }
    QAccessibleInterface* child(int index) const override { return windows().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(windows().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> windows() const {
        QList<QAccessibleInterface*> shown;
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
            QAccessibleInterface* window = QAccessibleApplication::child(i);
            QObject* object = window ? window->object() : nullptr;
            const bool drawnInside =
                object && object->isWidgetType() && static_cast<QWidget*>(object)->graphicsProxyWidget();
            if (window && !drawnInside) shown << window;
        }
        return shown;
    }
};

// Asked with the object's class name first, then with each base class's: the first answer wins,
// ours before Qt's. A toolkit view is known by its type; any other plain view is a container.
QAccessibleInterface* toolkitInterface(const QString& className, QObject* object) {
    if (object && object == QCoreApplication::instance()) return new AccessibleApplication;
    if (!object || !object->isWidgetType()) return nullptr;
    auto* view = static_cast<QWidget*>(object);
    if (QAccessibleInterface* known = accessibleControl(view)) return known;
    if (QAccessibleInterface* known = accessibleList(view)) return known;
    if (QAccessibleInterface* known = accessiblePicker(view)) return known;
    if (className == QLatin1String("QWidget")) return new AccessibleView(view);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(toolkitInterface);
    // A screen reader may have asked for the application before: asked again, it gets ours.
    if (QObject* application = QCoreApplication::instance())
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(application);
            made && !dynamic_cast<AccessibleApplication*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setAccessibleRole(QWidget* view, QAccessible::Role role) {
    view->setProperty(kAccessibleRoleProperty, static_cast<int>(role));
}

void announceFocus(QObject* object, int child) {
    if (!QAccessible::isActive() || !object) return;
    QAccessibleEvent event(object, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace brindlet::toolkit
