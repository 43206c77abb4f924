#pragma once

#include <QAccessible>

class QObject;
class QWidget;

namespace brindlet::toolkit {

// Screen readers (AT-SPI on the desktop) read the phone through accessible interfaces that the
// toolkit gives its views: labels by their text, buttons, switches, fields and progress bars with
// their names, states and actions, table rows as list items named after their labels, pickers
// with their rows, alerts and sheets as alerts and dialogs. The phone's tree hangs in the window
// that draws it, with every extent scaled as the window draws it. Installed once, by the window.
void installAccessibility();

// The part a plain view plays for a screen reader (a status bar, a tool bar, a heading); a view
// without one is a plain container.
void setAccessibleRole(QWidget* view, QAccessible::Role role);

// Tells a screen reader that the keyboard is on `object` now: a row of a list, or the row
// `child` of a picker's column.
void announceFocus(QObject* object, int child = -1);

} // namespace brindlet::toolkit
