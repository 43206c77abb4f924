#pragma once

#include "backup/Snapshot.h"
#include "core/WorkingFile.h"

#include <optional>
#include <string>

namespace brindlet {

// The exit status of a start that met a file or folder it cannot use.
inline constexpr int kExitUnusableFile = 1;

// Tells the user why Brindlet stops, at start or while it runs: always one line on standard error,
// and a window of its own when there is a display to show it on. Answers the exit status; a stop
// the user asked for (closing the upgrade's window) gets the line only, and status 0.
enum class Stopping { AtStart, WhileRunning };
int reportFileProblem(const FileProblem& problem, Stopping when = Stopping::AtStart);

// The snapshot to offer when start-up stopped at the working file because it is damaged (it fails
// quick_check, or is no database at all): the newest that passes its check. None for a file that
// cannot be looked at, a whole one, or a problem elsewhere.
std::optional<backup::Snapshot> snapshotToOffer(const FileProblem& problem, const std::string& workingFile);

// Tells why Brindlet cannot start as reportFileProblem does, and offers the snapshot: standard
// error names the command that restores it; a window, when there is a display, has a button that
// restores it. Answers whether the user chose to restore it now.
bool offerSnapshot(const FileProblem& problem, const backup::Snapshot& snapshot);

} // namespace brindlet
