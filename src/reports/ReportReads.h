#pragma once

#include "records/LedgerContext.h"
#include "records/Record.h"

#include <optional>
#include <string>

namespace brindlet::reports {

// The account whose figures the reports show: the current one, or every account (none) where
// categories are shared.
inline std::optional<std::string> scopeAccount(const LedgerContext& context) {
    if (context.categoryScope() == CategoryScope::Shared) return std::nullopt;
    return context.currentAccountID();
}

// Reads every row, handing each to `row`; answers whether the read went through (a failure is
// reported as `what`).
template <class Row> bool readRows(Statement& query, const char* what, Row row) {
    int stepped;
    while ((stepped = query.step()) == SQLITE_ROW) row(query);
    return readThrough(query, stepped, what);
}

} // namespace brindlet::reports
