#pragma once

// Snapshots of the working file: whole copies made with SQLite's online backup API, on a connection
// of their own, so a window may go on writing while one is taken. A copy is kept only when it passes
// PRAGMA quick_check; it is written readable by its owner only into the folder "backups" beside the
// working file (made 0700), under a name that says when (UTC, to the second) and why:
//
//     backups/20261218T083005Z-daily.sql         its ID is the name without ".sql"
//     backups/20261218T083005Z-manual-2.sql      a second one of the same second and reason
//
// Nothing here makes texts: every answer is a value, and the callers (the command line, the
// settings program, the start-up message) turn it into words.
//
// Wiring.
// - Start of the window: after the first paint, off the UI thread, dailyUpkeep() (Retention.h).
// - The upgrade: AppDelegate takes Reason::Upgrade before the upgrade's transaction, when the
//   upgrade is about to change the file's schema.
// - Import, Delete All Transactions and account delete call, before their transaction, on the UI
//   thread, once the user has said yes:
//
//       if (const Taken taken = backup::snapshotBefore(workingDatabasePath(), backup::Reason::DeleteAll);
//           !taken) ... // the operation goes on, but say that no snapshot could be kept (taken.problem)
//
//   A snapshot of a million entries takes about half a second.
// - Restore (Restore.h) is only called with the data folder's lock held.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet::backup {

// Why a snapshot was taken. Daily ones follow the daily, weekly and monthly retention; every other
// reason is an event, kept for 30 days.
enum class Reason { Daily, Upgrade, Import, Restore, DeleteAll, AccountDelete, SyncJoin, Manual };

// The reason's word in a snapshot's name ("daily", "upgrade", "import", "restore", "delete-all",
// "account-delete", "sync-join", "manual"), and back.
std::string_view wordOf(Reason reason);
std::optional<Reason> reasonOfWord(std::string_view word);

inline constexpr const char* kBackupFolderName = "backups";
inline constexpr const char* kSnapshotSuffix = ".sql";

// The folder of the snapshots of a working file: "backups" beside it.
std::string backupFolderOf(const std::string& workingFile);

struct Snapshot {
    std::string id;
    std::string path;
    int64_t time = 0; // seconds since 1970, UTC, as the name says
    Reason reason = Reason::Manual;
};

// A moment as the names write it: "20261218T083005Z".
std::string timeStamp(int64_t time);

// Newest first; of one second, by ID (so a "-2" comes before the first of its reason).
void sortNewestFirst(std::vector<Snapshot>& snapshots);

// The snapshot a file name stands for, when it is one of ours ("...Z-reason[-N].sql").
std::optional<Snapshot> snapshotNamed(const std::string& folder, const std::string& fileName);

// The snapshots of the working file, newest first. Files of other names in the folder are not theirs.
std::vector<Snapshot> listSnapshots(const std::string& workingFile);
std::optional<Snapshot> findSnapshot(const std::string& workingFile, const std::string& id);

// What went wrong, with the engine's or the system's words in `detail`.
struct Problem {
    enum class Kind {
        None,
        NoWorkingFile,    // there is no working file to copy
        Unreadable,       // the working file could not be read (locked, not permitted, gone)
        Damaged,          // the working file fails its check: its copy would be damaged too
        NotWritten,       // the backup folder, the copy or the replacement could not be written
        NoSuchSnapshot,   // no snapshot has that ID
        SnapshotDamaged,  // the chosen snapshot fails its check
        WorkingFileInUse, // another program holds the working file open (a journal or log remains beside it)
    };
    Kind kind = Kind::None;
    std::string detail;

    // The system's words for an errno.
    static Problem ofError(Kind kind, int error);
    explicit operator bool() const { return kind != Kind::None; }
};

// A snapshot taken, or why none was kept (then nothing of it is left in the folder).
struct Taken {
    std::optional<Snapshot> snapshot;
    Problem problem;

    explicit operator bool() const { return snapshot.has_value(); }
};

// Copies the working file, as it stands at one moment, into a new snapshot; `now` names it.
Taken takeSnapshot(const std::string& workingFile, Reason reason, double now);
// The same, named by the clock: the ready call for the operations that remove data.
Taken snapshotBefore(const std::string& workingFile, Reason reason);

// How a file stands as a database, by PRAGMA quick_check. A file that cannot be looked at (locked
// by another program, which is not waited for; not permitted) is neither whole nor damaged as far
// as anyone knows.
struct FileCheck {
    enum class Verdict { Whole, Damaged, Unreadable };
    Verdict verdict = Verdict::Unreadable;
    std::string detail; // the check's first complaint, or the engine's words
};
FileCheck checkFile(const std::string& path);

// What a list of snapshots shows beside time and reason: the entries in it (none when it cannot be
// read) and its size in bytes.
struct SnapshotDetails {
    std::optional<int64_t> entries;
    int64_t bytes = 0;
};
SnapshotDetails detailsOf(const Snapshot& snapshot);

} // namespace brindlet::backup
