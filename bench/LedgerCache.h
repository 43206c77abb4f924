#pragma once

#include "core/AppEnvironment.h"

#include <string>

namespace brindlet::bench {

// A generated ledger of that many transactions, kept between runs, in three forms, each a working
// file (kDatabaseFileName) in a documents folder of its own. Made on first use; a run that stops half
// way leaves no ledger behind, only a folder the next run replaces.
struct CachedLedger {
    // As an older version of the program wrote it: every table and column, no index. The form the
    // ledgers are generated in, so the first start on it is the upgrade a user meets.
    std::string olderFolder;
    // The same rows in the oldest schema: the seed's three tables with their first columns only,
    // before accounts existed (every entry then belongs to the account "Main").
    std::string oldestFolder;
    // The older file after one start: upgraded as a start upgrades it, for the loads and figures.
    std::string currentFolder;
};
CachedLedger cachedLedger(int transactions);

// The folder of the current form, for benchmarks that only read.
inline std::string cachedLedgerFolder(int transactions) { return cachedLedger(transactions).currentFolder; }

// An environment on that folder, with settings in a folder of their own and no secret store.
AppEnvironment ledgerEnvironment(const std::string& documentsFolder, const std::string& settingsFolder);

} // namespace brindlet::bench
