#include "Restore.h"

#include "FileReplace.h"
#include "journal/Journal.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace brindlet::backup {
namespace {

// What the engine keeps beside a file while it writes it: the rollback journal, or the write-ahead
// log and its index.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};
constexpr const char* kDamagedMark = ".damaged-";
constexpr const char* kRestoringMark = ".restoring";

// A second name for the damaged file, so the rename of the new one leaves its bytes where they were.
int keepBeside(const std::string& file, const std::string& kept) {
    if (::link(file.c_str(), kept.c_str()) == 0) return 0;
    return replaceWithCopy(file, kept).error;
}

// Clears the way for the new file: a journal or log of the old one would be played into it. Once a
// connection of ours has opened the old file, the engine has played back or removed what a crash
// left; an empty one holds nothing; any other belongs to a program that has the file open.
Problem clearSideFiles(const std::string& workingFile) {
    for (const char* side : kSideFiles) {
        const std::string beside = workingFile + side;
        struct stat info {};
        if (::lstat(beside.c_str(), &info) != 0) continue;
        if (info.st_size != 0) return Problem{Problem::Kind::WorkingFileInUse, beside};
        if (::unlink(beside.c_str()) != 0) return Problem::ofError(Problem::Kind::NotWritten, errno);
    }
    return {};
}

// The restored copy, not yet in place, keeps the device's counters of sync (journal/Journal.h);
// answers why not, or "".
std::string takeCountersOfReplaced(const std::string& copy, const std::string& replaced) {
    Database restored;
    if (restored.open(copy, SQLITE_OPEN_READWRITE) != SQLITE_OK) return restored.openFailure();
    const WriteResult taken = journal::takeSyncCountersOf(restored, replaced);
    return taken ? std::string() : taken.why();
}

} // namespace

Restored restoreSnapshot(const std::string& workingFile, const std::string& id, double now) {
    Restored out;
    const auto chosen = findSnapshot(workingFile, id);
    if (!chosen) {
        out.problem = {Problem::Kind::NoSuchSnapshot, id};
        return out;
    }
    if (const FileCheck check = checkFile(chosen->path); check.verdict != FileCheck::Verdict::Whole) {
        out.problem = {Problem::Kind::SnapshotDamaged, check.detail};
        return out;
    }
    out.restored = *chosen;

    bool damaged = false;
    if (struct stat info{}; ::lstat(workingFile.c_str(), &info) == 0) {
        Taken before = takeSnapshot(workingFile, Reason::Restore, now);
        if (before) {
            out.before = std::move(before.snapshot);
        } else if (before.problem.kind == Problem::Kind::Damaged) {
            damaged = true;
        } else {
            out.problem = std::move(before.problem);
            return out;
        }
    }
    if ((out.problem = clearSideFiles(workingFile))) return out;
    if (damaged) {
        const std::string kept = workingFile + kDamagedMark + timeStamp(static_cast<int64_t>(now));
        if (const int error = keepBeside(workingFile, kept)) {
            out.problem = Problem::ofError(Problem::Kind::NotWritten, error);
            return out;
        }
        out.keptDamaged = kept;
    }
    // The copy takes its sync counters from the file it replaces before it takes that file's name.
    const std::string prepared = workingFile + kRestoringMark;
    // A journal left beside an earlier copy by a kill would be played into this one.
    for (const char* side : kSideFiles) ::unlink((prepared + side).c_str());
    if (const CopyResult copied = replaceWithCopy(chosen->path, prepared); !copied) {
        out.problem =
            Problem::ofError(copied.reading ? Problem::Kind::SnapshotDamaged : Problem::Kind::NotWritten, copied.error);
        return out;
    }
    if (std::string why = takeCountersOfReplaced(prepared, workingFile); !why.empty()) {
        std::filesystem::remove(prepared);
        out.problem = {Problem::Kind::NotWritten, why};
        return out;
    }
    if (::rename(prepared.c_str(), workingFile.c_str()) != 0) {
        out.problem = Problem::ofError(Problem::Kind::NotWritten, errno);
        std::filesystem::remove(prepared);
        return out;
    }
    syncPath(std::filesystem::path(workingFile).parent_path().string());
    return out;
}

std::optional<Snapshot> newestWholeSnapshot(const std::string& workingFile) {
    for (Snapshot& snapshot : listSnapshots(workingFile))
        if (checkFile(snapshot.path).verdict == FileCheck::Verdict::Whole) return std::move(snapshot);
    return std::nullopt;
}

} // namespace brindlet::backup
