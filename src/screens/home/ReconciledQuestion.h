#pragma once

#include "records/Transaction.h"

#include <functional>

class QObject;

namespace brindlet {

// What a user is about to do to an entry reconciled with a statement.
enum class ReconciledChange { Edit, Delete };

// Runs `proceed` at once for an entry no statement holds. For one that a statement holds it asks
// first, naming the statement, and runs `proceed` only after "Edit" or "Delete"; `declined`, when
// given, runs after "Cancel".
void confirmReconciledChange(QObject* context, const Transaction& entry, ReconciledChange change,
                             const std::function<void()>& proceed, const std::function<void()>& declined = {});

} // namespace brindlet
