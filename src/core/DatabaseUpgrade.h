#pragma once

#include "db/Database.h"

namespace brindlet {

// Brings the schema of the open working file up to date with the fixed upgrade sequence, then
// makes the indexes the loads need, all inside one SQL transaction (one file sync on a first
// start). Each step keeps its meaning: an ALTER whose column exists and an UPDATE whose column or
// table is missing are skipped (the engine would refuse them at preparation), an emptied accounts
// table gets "Main" again, and every back-fill still fills what another program left empty, but
// reads only the rows it changes (through the indexes), so a current file's start reads no
// transaction rows. Fails only when the transaction could not be committed.
WriteResult upgradeDatabase(Database& database);

} // namespace brindlet
