/*
 * Builds a screen's widget tree from a .ui file and fills in its navigation items. Qt asks the
 * loader subclass for widgets by class name, and it answers with the toolkit's own type where
 * there is one. Once the tree exists, loadLayout reads dynamic properties from it: first the style
 * of the tables, then the bar items named on the top widget.
 */
#include "Layout.h"

#include "BarButtonItem.h"
#include "Button.h"
#include "Geometry.h"
#include "Label.h"
#include "NavigationItem.h"
#include "Resources.h"
#include "TableView.h"
#include "TextField.h"

#include <QDir>
#include <QFile>
#include <QUiLoader>

namespace brindlet::toolkit {
namespace {

class ToolkitLoader final : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = nullptr;
        if (className == QLatin1String("TableView"))
            widget = new TableView(kContentFrame, TableView::Style::Plain, parent);
        else if (className == QLatin1String("TextField"))
            widget = new TextField(parent);
        else if (className == QLatin1String("Label"))
            widget = new Label(parent);
        else if (className == QLatin1String("Button"))
            widget = new Button(Button::Kind::RoundedRect, parent);
        else if (className == QLatin1String("View"))
            widget = new View(parent);
        // Class names without a toolkit counterpart, QWidget for instance, are left to Qt, which
        // also sets their name.
        if (!widget) return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }
};

std::optional<BarButtonItem::SystemItem> systemItemNamed(const QString& name) {
    using Item = BarButtonItem::SystemItem;
    if (name == QLatin1String("Cancel")) return Item::Cancel;
    if (name == QLatin1String("Save")) return Item::Save;
    if (name == QLatin1String("Done")) return Item::Done;
    if (name == QLatin1String("Edit")) return Item::Edit;
    if (name == QLatin1String("Add")) return Item::Add;
    // Reached for an unknown name and for the empty string a missing property reads as; loadLayout
    // then adds no item on that side.
    return std::nullopt;
}

} // namespace

QWidget* loadLayout(const QString& name, NavigationItem* item, std::function<void(const QString& action)> perform) {
    QFile file(QDir(resourceFolder()).filePath(QStringLiteral("layouts/%1.ui").arg(name)));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    ToolkitLoader loader;
    QWidget* root = loader.load(&file);
    if (!root) return nullptr;

    // A table's style is a property of the layout, applied once the table exists.
    for (QScrollArea* area : root->findChildren<QScrollArea*>())
        if (auto* table = dynamic_cast<TableView*>(area);
            table && table->property("tableStyle").toString() == QLatin1String("grouped"))
            table->setStyle(TableView::Style::Grouped);

    if (!item) return root;
    for (const char* side : {"left", "right"}) {
        const auto system = systemItemNamed(root->property(QByteArray(side) + "BarButtonItem").toString());
        if (!system) continue;
        const QString action = root->property(QByteArray(side) + "Action").toString();
        // The closure holds its own copies of perform and action because it runs after loadLayout
        // has returned. With an empty perform it does nothing.
        auto* barItem = new BarButtonItem(
            *system,
            [perform, action] {
                if (perform) perform(action);
            },
            item);
        if (QByteArray(side) == "left")
            item->setLeftBarButtonItem(barItem);
        else
            item->setRightBarButtonItem(barItem);
    }
    return root;
}

} // namespace brindlet::toolkit
