#pragma once

// One ledger on several devices. Every action the journal records on a file that joined a ledger
// waits in the file's outbox (journal/Journal.h) until a sync pushes it; a sync pulls first what
// other devices pushed since the last seq this file saw, applies each changeset in the server's
// order, rebases the outbox on what it settled, and pushes the outbox only when it is up to date,
// so every device applies the same changes in the same order and every copy ends the same.
//
// Keys. Each device adds rows under keys from its own range (journal::kDeviceKeySpan), given out
// by the server at its first sync, so rows added on two devices never share a key; the keys stay
// plain integers, and the file reads as it always has.
//
// Conflicts, settled for money, as the later change in the server's order: the same insert
// arriving twice is skipped; edits of different fields of a row both stay; the same field edited
// here and on another device keeps this device's value (its push comes later), and the other
// value is kept in tblSyncConflicts; an edit beats a delete (the row stays, or comes back with
// the edit); a change the ledger's rules refuse is skipped. Each is a row of tblSyncConflicts.
// A changeset that names a table or columns that are not the ledger's is refused whole, and the
// sync stops before it with nothing applied.
//
// Joining. The first device to sync a ledger founds it with a snapshot of its ledger's tables;
// any other starts from that snapshot and the changes after it, its own rows replaced (a
// snapshot of the file is taken first). A file restored from one of its snapshots goes on as the
// same device (the restore keeps its counters, journal::takeSyncCountersOf): what the device
// pushed after that snapshot comes back in the next pull and is applied as any other change.
// Nothing here shows a window or reads a setting.

#include "Server.h"
#include "db/Database.h"

#include <string>

namespace brindlet::sync {

struct Request {
    Address address;
    std::string ledger;
    // Whether a file that has not joined a ledger may join (or found) one now, its rows replaced
    // by the ledger's: only on the user's word, never in an automatic sync.
    bool mayJoin = false;
};

struct Report {
    bool done = false;
    std::string problem; // why not, in the server's, libpq's or the engine's words
    bool founded = false, joined = false;
    std::string keptSnapshot; // the ID of the snapshot of the file taken before it joined
    int pushed = 0, pulled = 0, conflicts = 0;
};

// Syncs the working file `database` (open at `workingFile`) once, at `now`: joins when it may,
// pulls, pushes, and answers what it did. Whatever fails, the file holds every change it held.
Report syncOnce(Database& database, const std::string& workingFile, const Request& request, double now);

// The ledger the file has joined, or "" when none.
std::string joinedLedger(Database& database);
// The actions waiting in the outbox.
int64_t waitingChanges(Database& database);

} // namespace brindlet::sync
