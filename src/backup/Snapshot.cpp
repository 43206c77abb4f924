#include "Snapshot.h"

#include "FileReplace.h"
#include "db/Database.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

namespace brindlet::backup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQuickCheckSql = "PRAGMA quick_check";
constexpr const char* kJournalModeSql = "PRAGMA journal_mode";
constexpr const char* kRollbackJournalSql = "PRAGMA journal_mode=DELETE";
constexpr const char* kEntriesSql = "SELECT count(*) FROM tblTransactions";
// The copy is a new file that nobody reads until it is checked and named: it needs neither a
// journal nor a sync per step, only one sync of the whole at the end.
constexpr const char* kUnjournaledSql = "PRAGMA journal_mode=OFF";
constexpr const char* kUnsyncedSql = "PRAGMA synchronous=OFF";
// Reading the working file through memory saves a copy of every page.
constexpr const char* kMappedSql = "PRAGMA mmap_size=1073741824";

// Pages copied under one read lock of the working file: 16 MiB, a few hundredths of a second, so a
// window's write waits no longer than that.
constexpr int kPagesPerStep = 4096;
// A window that keeps writing starts the copy over each time; after that many, the rest is copied
// under one lock.
constexpr int kRestartsBeforeOneStep = 3;
// How long a copy waits for a writer that holds the file without a break, beyond the connection's
// own wait: three seconds. A writer that commits often makes many short waits over a long copy,
// each of which ends when a step goes through, so only waits in a row count against it.
constexpr int kBusyPauseMilliseconds = 20;
constexpr int kBusyPausesInARow = 150;

constexpr const char* kTimeFormat = "%Y%m%dT%H%M%SZ";
constexpr size_t kTimeLength = 16; // "20261218T083005Z"

struct ReasonWord {
    Reason reason;
    std::string_view word;
};
constexpr ReasonWord kReasonWords[] = {
    {Reason::Daily, "daily"},     {Reason::Upgrade, "upgrade"},      {Reason::Import, "import"},
    {Reason::Restore, "restore"}, {Reason::DeleteAll, "delete-all"}, {Reason::AccountDelete, "account-delete"},
    {Reason::SyncJoin, "sync-join"}, {Reason::Manual, "manual"},
};

// The moment a name's time stands for; only a name written as timeStamp() writes it counts.
std::optional<int64_t> timeOfName(std::string_view name) {
    if (name.size() != kTimeLength) return std::nullopt;
    std::tm utc{};
    const std::string text(name);
    const char* end = ::strptime(text.c_str(), kTimeFormat, &utc);
    if (!end || *end != '\0') return std::nullopt;
    const auto time = static_cast<int64_t>(::timegm(&utc));
    return timeStamp(time) == text ? std::optional<int64_t>(time) : std::nullopt;
}

Problem problemOf(Problem::Kind kind, std::string detail) { return Problem{kind, std::move(detail)}; }

// Whether an engine's answer says the file is no whole database.
bool meansDamaged(int result) { return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB; }

// What an engine's answer during a copy means: the working file could not be read, is damaged, or
// the copy could not be written.
Problem copyProblem(int result) {
    const std::string words = sqlite3_errstr(result);
    if (meansDamaged(result)) return problemOf(Problem::Kind::Damaged, words);
    switch (result & 0xff) {
    case SQLITE_IOERR:
        return problemOf(result == SQLITE_IOERR_READ || result == SQLITE_IOERR_SHORT_READ ? Problem::Kind::Unreadable
                                                                                          : Problem::Kind::NotWritten,
                         words);
    case SQLITE_FULL:
    case SQLITE_READONLY: return problemOf(Problem::Kind::NotWritten, words);
    default: return problemOf(Problem::Kind::Unreadable, words);
    }
}

// The backup API's copy of every page, in steps, waiting out a writer that holds the file.
int copyPages(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) return sqlite3_extended_errcode(target);
    int pages = kPagesPerStep;
    int left = INT_MAX;
    int restarts = 0;
    int pausesInARow = 0;
    int result;
    while ((result = sqlite3_backup_step(backup, pages)) == SQLITE_OK || result == SQLITE_BUSY ||
           result == SQLITE_LOCKED) {
        if (result != SQLITE_OK) {
            if (++pausesInARow > kBusyPausesInARow) break;
            sqlite3_sleep(kBusyPauseMilliseconds);
            continue;
        }
        pausesInARow = 0;
        // A step that leaves no fewer pages to copy started over: a write landed since the last.
        const int remaining = sqlite3_backup_remaining(backup);
        if (remaining >= left && ++restarts >= kRestartsBeforeOneStep) pages = -1;
        left = remaining;
    }
    const int finished = sqlite3_backup_finish(backup);
    return result == SQLITE_DONE ? finished : result;
}

// The first column of a statement's first row, and the step's answer.
struct FirstRow {
    int result;
    std::string text;
};
FirstRow firstRowOf(Database& file, const char* sql) {
    Statement query(file.handle(), sql);
    const int result = query.step();
    return {result, result == SQLITE_ROW ? query.columnText(0) : std::string()};
}

// Names the checked copy as the snapshot, without ever replacing another: a second one of the same
// second and reason is "-2", then "-3".
std::optional<Snapshot> publish(const std::string& partial, const std::string& folder, int64_t time, Reason reason,
                                int& error) {
    const std::string base = timeStamp(time) + "-" + std::string(wordOf(reason));
    for (int number = 1; number < 1000; ++number) {
        const std::string id = number == 1 ? base : base + "-" + std::to_string(number);
        const std::string path = folder + "/" + id + kSnapshotSuffix;
        if (::link(partial.c_str(), path.c_str()) == 0) {
            ::unlink(partial.c_str());
            syncPath(folder);
            return Snapshot{id, path, time, reason};
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return std::nullopt;
}

} // namespace

Problem Problem::ofError(Kind kind, int error) { return Problem{kind, std::strerror(error)}; }

std::string_view wordOf(Reason reason) {
    for (const ReasonWord& known : kReasonWords)
        if (known.reason == reason) return known.word;
    return "manual";
}

std::optional<Reason> reasonOfWord(std::string_view word) {
    for (const ReasonWord& known : kReasonWords)
        if (known.word == word) return known.reason;
    return std::nullopt;
}

std::string timeStamp(int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, kTimeFormat, &utc));
}

void sortNewestFirst(std::vector<Snapshot>& snapshots) {
    std::sort(snapshots.begin(), snapshots.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.time != b.time ? a.time > b.time : a.id > b.id; });
}

std::string backupFolderOf(const std::string& workingFile) {
    return (fs::path(workingFile).parent_path() / kBackupFolderName).string();
}

std::optional<Snapshot> snapshotNamed(const std::string& folder, const std::string& fileName) {
    const std::string_view name(fileName);
    if (!name.ends_with(kSnapshotSuffix)) return std::nullopt;
    const std::string_view id = name.substr(0, name.size() - std::strlen(kSnapshotSuffix));
    if (id.size() < kTimeLength + 2 || id[kTimeLength] != '-') return std::nullopt;
    const auto time = timeOfName(id.substr(0, kTimeLength));
    if (!time) return std::nullopt;
    std::string_view word = id.substr(kTimeLength + 1);
    // A trailing "-N" counts snapshots of the same second and reason.
    if (const size_t dash = word.rfind('-');
        dash != std::string_view::npos && dash + 1 < word.size() &&
        std::all_of(word.begin() + dash + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        if (!reasonOfWord(word)) word = word.substr(0, dash);
    const auto reason = reasonOfWord(word);
    if (!reason) return std::nullopt;
    return Snapshot{std::string(id), folder + "/" + fileName, *time, *reason};
}

std::vector<Snapshot> listSnapshots(const std::string& workingFile) {
    const std::string folder = backupFolderOf(workingFile);
    std::vector<Snapshot> snapshots;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored)) continue;
        if (auto snapshot = snapshotNamed(folder, entry.path().filename().string()))
            snapshots.push_back(std::move(*snapshot));
    }
    sortNewestFirst(snapshots);
    return snapshots;
}

std::optional<Snapshot> findSnapshot(const std::string& workingFile, const std::string& id) {
    for (Snapshot& snapshot : listSnapshots(workingFile))
        if (snapshot.id == id) return std::move(snapshot);
    return std::nullopt;
}

Taken takeSnapshot(const std::string& workingFile, Reason reason, double now) {
    auto failed = [](Problem problem) { return Taken{std::nullopt, std::move(problem)}; };
    struct stat info {};
    if (::stat(workingFile.c_str(), &info) != 0) return failed(Problem::ofError(Problem::Kind::NoWorkingFile, errno));
    if (!S_ISREG(info.st_mode)) return failed(Problem::ofError(Problem::Kind::NoWorkingFile, EINVAL));

    const std::string folder = backupFolderOf(workingFile);
    if (const int error = makeOwnFolder(folder)) return failed(Problem::ofError(Problem::Kind::NotWritten, error));
    std::string partial = folder + "/" + timeStamp(static_cast<int64_t>(now)) + ".partial-XXXXXX";
    const int made = ::mkstemp(partial.data());
    if (made < 0) return failed(Problem::ofError(Problem::Kind::NotWritten, errno));
    ::close(made);
    auto discard = [&](Problem problem) {
        ::unlink(partial.c_str());
        return failed(std::move(problem));
    };

    bool rollbackJournal = true;
    {
        // Read-write, so that a write a crash left half done is taken back before the copy.
        Database source;
        if (const int opened = source.open(workingFile, SQLITE_OPEN_READWRITE); opened != SQLITE_OK)
            return discard(copyProblem(opened));
        Database copy;
        if (const int opened = copy.open(partial, SQLITE_OPEN_READWRITE); opened != SQLITE_OK)
            return discard(problemOf(Problem::Kind::NotWritten, copy.openFailure()));
        sqlite3_extended_result_codes(source.handle(), 1);
        source.run(kMappedSql);
        copy.run(kUnjournaledSql);
        copy.run(kUnsyncedSql);
        if (const int copied = copyPages(source.handle(), copy.handle()); copied != SQLITE_OK)
            return discard(copyProblem(copied));
        rollbackJournal = firstRowOf(source, kJournalModeSql).text != "wal";
    }
    // A copy of a file kept with a write-ahead log would want one beside it to be read.
    if (!rollbackJournal) {
        Database copy;
        if (copy.open(partial, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            return discard(problemOf(Problem::Kind::NotWritten, copy.openFailure()));
        if (copy.run(kRollbackJournalSql) != SQLITE_ROW)
            return discard(problemOf(Problem::Kind::NotWritten, sqlite3_errmsg(copy.handle())));
    }

    // The flush to disk is waiting and the check is work: they overlap.
    auto flushed = std::async(std::launch::async, [&partial] { return syncPath(partial); });
    const FileCheck check = checkFile(partial);
    const int flushError = flushed.get();
    if (check.verdict != FileCheck::Verdict::Whole) return discard(problemOf(Problem::Kind::Damaged, check.detail));
    if (flushError) return discard(Problem::ofError(Problem::Kind::NotWritten, flushError));

    int error = 0;
    auto snapshot = publish(partial, folder, static_cast<int64_t>(now), reason, error);
    if (!snapshot) return discard(Problem::ofError(Problem::Kind::NotWritten, error));
    return Taken{std::move(snapshot), {}};
}

Taken snapshotBefore(const std::string& workingFile, Reason reason) {
    return takeSnapshot(workingFile, reason, static_cast<double>(std::time(nullptr)));
}

FileCheck checkFile(const std::string& path) {
    Database file;
    // A file another program holds is not waited for: it cannot be looked at now.
    const int opened = file.open(path, SQLITE_OPEN_READONLY, false);
    if (opened != SQLITE_OK) {
        return {meansDamaged(opened) ? FileCheck::Verdict::Damaged : FileCheck::Verdict::Unreadable,
                file.openFailure()};
    }
    file.run(kMappedSql);
    const FirstRow answer = firstRowOf(file, kQuickCheckSql);
    if (answer.result == SQLITE_ROW)
        return {answer.text == "ok" ? FileCheck::Verdict::Whole : FileCheck::Verdict::Damaged, answer.text};
    return {meansDamaged(answer.result) ? FileCheck::Verdict::Damaged : FileCheck::Verdict::Unreadable,
            sqlite3_errmsg(file.handle())};
}

SnapshotDetails detailsOf(const Snapshot& snapshot) {
    SnapshotDetails details;
    struct stat info {};
    if (::stat(snapshot.path.c_str(), &info) == 0) details.bytes = info.st_size;
    Database file;
    if (file.open(snapshot.path, SQLITE_OPEN_READONLY) != SQLITE_OK) return details;
    Statement count(file.handle(), kEntriesSql);
    if (count.step() == SQLITE_ROW) details.entries = count.columnInt64(0);
    return details;
}

} // namespace brindlet::backup
