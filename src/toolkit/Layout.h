#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace brindlet::toolkit {

class NavigationItem;

// Loads the named layout (a Qt Designer file "NAME.ui" in the resource folder's layouts) with
// the toolkit's own widgets. A layout may name the navigation items its screen shows, as
// properties of its top widget: "leftBarButtonItem" and "rightBarButtonItem" hold a system item
// ("Cancel", "Save", "Done", "Edit", "Add"), "leftAction" and "rightAction" the action a tap
// runs, given to `perform` ("save:" for instance). The items go into `item` when there is one.
// Answers none when the file cannot be read.
QWidget* loadLayout(const QString& name, NavigationItem* item = nullptr,
                    std::function<void(const QString& action)> perform = {});

} // namespace brindlet::toolkit
