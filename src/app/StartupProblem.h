#pragma once

#include "core/WorkingFile.h"

namespace brindlet {

// The exit status of a start that met a file or folder it cannot use.
inline constexpr int kExitUnusableFile = 1;

// Tells the user why Brindlet stops, at start or while it runs: always one line on standard error,
// and a window of its own when there is a display to show it on. Answers the exit status; a stop
// the user asked for (closing the upgrade's window) gets the line only, and status 0.
enum class Stopping { AtStart, WhileRunning };
int reportFileProblem(const FileProblem& problem, Stopping when = Stopping::AtStart);

} // namespace brindlet
