#pragma once

#include "Snapshot.h"

#include <optional>
#include <string>

namespace brindlet::backup {

// Puts a snapshot in place of the working file. Call it only while holding the data folder's lock
// (SingleInstance), so that no window of Brindlet has the file open.
//
// What is there now is kept first: as a snapshot of its own (Reason::Restore), or, when it is
// damaged and cannot be copied whole, under its own bytes beside it, "BrindletDB.sql.damaged-<time>".
// A journal or log still beside it after that means another program has the file open: nothing
// more is done then, since the old file's journal would be played into the new one.
// Then the chosen snapshot, checked once more, is copied beside the working file, synced and renamed
// over it: a kill at any moment leaves either the old file or the new one, whole. A restored file
// that had joined a sync ledger first takes the device's counters of the file it replaces
// (journal::takeSyncCountersOf), so that its device goes on where it stood.
struct Restored {
    Snapshot restored;
    std::optional<Snapshot> before; // the file as it was, unless it was damaged or missing
    std::string keptDamaged;        // where the damaged file is kept, when it was damaged
    Problem problem;

    explicit operator bool() const { return !problem; }
};
Restored restoreSnapshot(const std::string& workingFile, const std::string& id, double now);

// The newest snapshot that passes quick_check: the one to offer for a damaged working file.
std::optional<Snapshot> newestWholeSnapshot(const std::string& workingFile);

} // namespace brindlet::backup
