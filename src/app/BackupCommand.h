#pragma once

namespace brindlet {

// `brindlet backup list | create | restore ID`: the snapshots of the working file, without a window.
// argv[1] is "backup". Answers the exit status: 0 on success, 1 when a snapshot cannot be taken, found
// or restored, 2 on bad arguments.
int runBackupCommand(int argc, char** argv);

} // namespace brindlet
