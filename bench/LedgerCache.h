#pragma once

#include "core/AppEnvironment.h"

#include <string>

namespace brindlet::bench {

// A generated ledger of that many transactions, kept between runs: its documents folder (holding the
// working file, upgraded as a start upgrades it). Made on first use; a run that stops half way
// leaves no ledger behind, only a folder the next run replaces.
std::string cachedLedgerFolder(int transactions);

// An environment on that folder, with settings in a folder of their own and no secret store.
AppEnvironment ledgerEnvironment(const std::string& documentsFolder, const std::string& settingsFolder);

} // namespace brindlet::bench
