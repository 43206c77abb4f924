/*
 * Routes the layout's action names to the virtual handlers; false reports a name not handled here.
 */
#include "FormViewController.h"

namespace brindlet::toolkit {

bool FormViewController::performAction(const QString& action) {
    if (action == QLatin1String("save:"))
        save();
    else if (action == QLatin1String("cancel:"))
        cancel();
    else
        return false;
    return true;
}

} // namespace brindlet::toolkit
