#pragma once

#include "AppEnvironment.h"
#include "db/Database.h"

#include <string>
#include <vector>

namespace brindlet {

// Brings the schema of the open working file up to date with the fixed upgrade sequence, then makes
// the indexes the loads need and the journal's tables (journal::prepareJournal), all inside one SQL
// transaction (one file sync on a first start). Each step keeps its meaning: an ALTER whose column
// exists and an UPDATE whose column or table is missing are skipped (the engine would refuse them
// at preparation), an emptied accounts table gets "Main" again, and every back-fill still fills
// what another program left empty, but reads only the rows it changes (through the indexes), so a
// current file's start reads no transaction rows. Fails when the accounts table could not be read,
// when the transaction could not be committed, or when it was stopped (UpgradeWatch,
// core/AppEnvironment.h).
WriteResult upgradeDatabase(Database& database, const UpgradeWatch& watch = {});

// Whether the upgrade is about to change the file's schema: a table, column or index that one of
// its steps makes is missing, or the journal's (journal::journalNeedsPreparing). Back-fills of
// values another program left empty do not count. Cheap: it reads the schema only.
bool upgradeChangesSchema(Database& database);

// Whether the upgrade would change the file: a table, column or index it would add, a row it would
// fill, no account, or the journal's tables (journal::journalNeedsPreparing). It runs only reads,
// the same a current file's upgrade reads, so it works on a read-only connection and changes
// nothing. `unreadable` tells why a read failed; `needed` then tells nothing.
struct UpgradeCheck {
    bool needed = false;
    std::string unreadable;
};
UpgradeCheck checkUpgrade(Database& database);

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
