#pragma once

namespace brindlet {

// `brindlet schedule add ...`, `brindlet schedule list` and `brindlet schedule run`: schedules of
// the working file without a window; `run` enters what is due as of today (the system's local
// date), as the window does at start, for a system timer while the window is closed. argv[1] is
// "schedule". Every form refuses while a window holds the data folder. Answers the exit status: 0
// when done, 1 when the working file cannot be used or the write failed, 2 on bad arguments.
int runScheduleCommand(int argc, char** argv);

} // namespace brindlet
