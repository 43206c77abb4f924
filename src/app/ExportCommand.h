#pragma once

namespace brindlet {

// `brindlet export ...`: the clean CSV or QIF text of the working file, without a window, to a
// file or to standard output. argv[1] is "export". Answers the exit status: 0 on success, 1 when
// the working file cannot be read or the output cannot be written, 2 on bad arguments.
int runExportCommand(int argc, char** argv);

} // namespace brindlet
