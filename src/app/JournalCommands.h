#pragma once

namespace brindlet {

// `brindlet history [--limit N]`: the newest entries of the journal, one a line (local time, what
// was done), without a window. `brindlet undo`: undoes the newest action and says what it undid.
// argv[1] is the command's name. Both refuse while a window holds the data folder. Each answers
// the exit status: 0 when done, 1 when the working file cannot be used or nothing was undone, 2
// on bad arguments.
int runHistoryCommand(int argc, char** argv);
int runUndoCommand(int argc, char** argv);

} // namespace brindlet
