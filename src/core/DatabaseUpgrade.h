#pragma once

#include "AppEnvironment.h"
#include "db/Database.h"

#include <vector>

namespace brindlet {

// Brings the schema of the open working file up to date with the fixed upgrade sequence, then
// makes the indexes the loads need, all inside one SQL transaction (one file sync on a first
// start). Each step keeps its meaning: an ALTER whose column exists and an UPDATE whose column or
// table is missing are skipped (the engine would refuse them at preparation), an emptied accounts
// table gets "Main" again, and every back-fill still fills what another program left empty, but
// reads only the rows it changes (through the indexes), so a current file's start reads no
// transaction rows. Fails only when the transaction could not be committed, or was stopped
// (UpgradeWatch, core/AppEnvironment.h).
WriteResult upgradeDatabase(Database& database, const UpgradeWatch& watch = {});

// A column of a table that the upgrade adds when the table lacks it.
struct UpgradeColumn {
    const char* table;
    const char* column;
};
// What the upgrade can mend, read from its own steps, so a look at a file before the upgrade
// accepts what the upgrade will add: the columns it adds, and the tables it makes when missing.
std::vector<UpgradeColumn> columnsTheUpgradeAdds();
std::vector<const char*> tablesTheUpgradeCreates();

} // namespace brindlet
