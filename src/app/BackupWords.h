#pragma once

#include "backup/Restore.h"
#include "backup/Snapshot.h"

#include <string>

namespace brindlet {

// The user's words for snapshots and what became of them, shared by the command line, the settings
// program and the start-up message; in the user's language where translations are loaded.

// Why it was taken: "Daily", "Before an upgrade", ...
std::string reasonText(backup::Reason reason);
// When it was taken, in the locale's medium date and short time.
std::string snapshotTimeText(const backup::Snapshot& snapshot);
// Its size: "812 KB", "198.8 MB".
std::string sizeText(int64_t bytes);
// What went wrong, in one or two sentences.
std::string problemText(const backup::Problem& problem);
// What a restore did: the snapshot put in place, and where the file as it was is kept, by the
// snapshot's ID or the damaged file's name, or, `briefly`, only that it is kept (for an alert as
// narrow as the phone).
std::string restoredText(const backup::Restored& restored, bool briefly = false);

} // namespace brindlet
