#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace brindlet::toolkit {

class ViewController;

// Loads the named layout (a Qt Designer file "NAME.ui" in the resource folder's layouts) with
// the toolkit's own widgets. A layout may name the navigation items its screen shows, as
// properties of its top widget: "leftBarButtonItem" and "rightBarButtonItem" hold a system item
// ("Cancel", "Save", "Done", "Edit", "Add"), "leftAction" and "rightAction" the owner's action.
// Answers none when the file cannot be read.
QWidget* loadLayout(const QString& name, ViewController* owner);

} // namespace brindlet::toolkit
