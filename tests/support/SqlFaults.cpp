/*
 * Keeps one shared list of faults and installs codeFor() as the step hook that works through it
 * until clear().
 */
#include "SqlFaults.h"

#include "db/Database.h"

#include <vector>

namespace brindlet {
namespace {

std::vector<SqlFaults::Fault>& faults() {
    static std::vector<SqlFaults::Fault> injected;
    return injected;
}

} // namespace

void SqlFaults::inject(Fault fault) {
    faults().push_back(std::move(fault));
    Statement::setStepHook(&SqlFaults::codeFor);
}

void SqlFaults::clear() {
    faults().clear();
    Statement::setStepHook(nullptr);
}

// With skip 1 and times 2, the first matching step runs, the next two fail and later ones run; a
// spent fault leaves the step to the faults after it.
int SqlFaults::codeFor(std::string_view sql) {
    for (Fault& fault : faults()) {
        if (sql.find(fault.sqlContains) == std::string_view::npos) continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.times == 0) continue;
        if (fault.times > 0) --fault.times;
        return fault.code;
    }
    return SQLITE_OK;
}

} // namespace brindlet
