/*
 * Stands between a wish to edit or delete an entry and the change itself. It looks up the
 * statement that holds the entry; with none, the caller's action runs before the function returns,
 * otherwise an alert is shown and its answer picks the callback. Callers should therefore put
 * whatever depends on the answer into the callbacks.
 */
#include "ReconciledQuestion.h"

#include "core/AppDelegate.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

void confirmReconciledChange(QObject* context, const Transaction& entry, ReconciledChange change,
                             const std::function<void()>& proceed, const std::function<void()>& declined) {
    const auto statement = AppDelegate::shared()->statementOfEntry(entry);
    if (!statement) {
        proceed();
        return;
    }
    const QString date = toQString(statementDateText(statement->date));
    const bool deleting = change == ReconciledChange::Delete;
    const QString message =
        deleting ? localizedString("This entry is reconciled with the statement of %1. Deleting it changes the "
                                   "balance that statement agreed on.")
                       .arg(date)
                 : localizedString("This entry is reconciled with the statement of %1. Editing it may change the "
                                   "balance that statement agreed on.")
                       .arg(date);
    auto* alert = new AlertView(localizedString("Reconciled Entry"), message, localizedString("Cancel"),
                                {deleting ? localizedString("Delete") : localizedString("Edit")}, context,
                                [proceed, declined](int index) {
                                    // Index 1 is the Edit or Delete button. `declined` may be
                                    // empty and is tested first, while `proceed` must hold a
                                    // function.
                                    if (index == 1) proceed();
                                    else if (declined) declined();
                                });
    alert->setDestructive(true); // Return answers Cancel: the statement's agreement is at stake
    alert->show();
}

} // namespace brindlet
