/*
 * Carries out the backup subcommand: checks the words after it, works out the path of the working
 * file and hands it to list(), create() or restore(), whose answer becomes the exit status. Bad
 * arguments are refused with 2 before any path is worked out; what fails later ends in 1. Results
 * go to standard output, problems through fail(). Only restore() takes the data folder's lock,
 * since it alone puts another file in the working file's place.
 */
#include "BackupCommand.h"

#include "BackupWords.h"
#include "CommandLedger.h"
#include "SingleInstance.h"
#include "backup/Restore.h"
#include "core/AppDelegate.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kUsage =
    "Usage: brindlet backup list\n"
    "       brindlet backup create\n"
    "       brindlet backup restore ID\n"
    "\n"
    "Snapshots of Brindlet's working file, each checked before it is kept, in the folder \"backups\"\n"
    "beside it: one on the first start of each day, one before an upgrade changes the file, one\n"
    "before every restore, and those made here. Kept: the daily ones of the last 7 days, 4 weeks\n"
    "and 12 months; the others for 30 days; and always the newest.\n"
    "\n"
    "  list        one snapshot a line, newest first: its ID, the local time it was taken, why,\n"
    "              the entries it holds and its size\n"
    "  create      take a snapshot now and print its line\n"
    "  restore ID  put snapshot ID in place of the working file, after a snapshot of the file as it\n"
    "              is (a damaged file is kept beside it instead); refused while Brindlet is open\n"
    "              with the same data folder\n"
    "  --help      show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when a snapshot cannot be taken, found or restored, 2 on bad\n"
    "arguments.\n";

int fail(int status, const std::string& message) { return commandFailed("backup", status, message); }

// The line `list` prints: the ID first, then fields a script can cut at two spaces.
std::string lineOf(const backup::Snapshot& snapshot) {
    const backup::SnapshotDetails details = backup::detailsOf(snapshot);
    const std::string when = QDateTime::fromSecsSinceEpoch(snapshot.time).toString("yyyy-MM-dd HH:mm:ss").toStdString();
    // The count is optional: a snapshot without one still gets its line, with "unreadable" in that
    // field. Date and time, like a number and "entries", are parted by a single space, which is
    // why the fields need a gap of two.
    const std::string entries = details.entries ? std::to_string(*details.entries) + " entries" : "unreadable";
    return snapshot.id + "  " + when + "  " + std::string(backup::wordOf(snapshot.reason)) + "  " + entries + "  " +
           sizeText(details.bytes);
}

int list(const std::string& workingFile) {
    for (const backup::Snapshot& snapshot : backup::listSnapshots(workingFile))
        std::printf("%s\n", lineOf(snapshot).c_str());
    // printf() may only fill a buffer, so a full disk or a closed pipe can show first at the
    // flush; that too has to end in status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int create(const std::string& workingFile) {
    const backup::Taken taken = backup::snapshotBefore(workingFile, backup::Reason::Manual);
    // A Taken that tests false carries its problem; only after this test may its snapshot be
    // dereferenced.
    if (!taken) return fail(1, problemText(taken.problem));
    std::printf("%s\n", lineOf(*taken.snapshot).c_str());
    return 0;
}

int restore(const std::string& dataFolder, const std::string& workingFile, const std::string& id) {
    // Asked first, so that a wrong ID leaves even a missing data folder missing.
    if (!backup::findSnapshot(workingFile, id))
        return fail(1, problemText({backup::Problem::Kind::NoSuchSnapshot, id}));
    // A window writes the file it has open: it must be closed first.
    SingleInstance instance(dataFolder);
    // The lock belongs to the local instance, so it is held until this function returns and covers
    // the whole of the restore below.
    if (const auto refused = instance.lock()) return fail(1, refused->path + ": " + refused->problem);
    const backup::Restored restored = backup::restoreSnapshot(workingFile, id, static_cast<double>(std::time(nullptr)));
    if (!restored) return fail(1, restoredText(restored));
    std::printf("%s\n", restoredText(restored).c_str());
    return 0;
}

} // namespace

int runBackupCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");

    // argv[0] is the program and argv[1] "backup", so the words begin at argv[2]. For "brindlet
    // backup restore 42" they are "restore" and "42". argc must be at least 2, or the range would
    // end before it begins.
    const std::vector<std::string> words(argv + 2, argv + argc);
    // Help wins wherever it stands: "restore x --help" prints the usage, because this loop ends
    // before any other check begins.
    for (const std::string& word : words)
        if (word == "--help" || word == "-h") return std::fputs(kUsage, stdout) >= 0 ? 0 : 1;
    for (const std::string& word : words)
        if (word.starts_with("-")) return fail(2, "unknown option \"" + word + "\" (see brindlet backup --help)");
    if (words.empty()) return fail(2, "say what to do: list, create or restore ID (see brindlet backup --help)");

    const std::string& action = words.front();
    // The number of words the action takes after itself. "restore" alone has 0 of 1 and is told to
    // name an ID; "list x" has 1 of 0, and words[0 + 1], the "x", is named as unexpected. The
    // subtraction below cannot wrap, as empty words were refused above, and words[1] surely exists
    // once restore() is reached.
    const size_t operands = action == "restore" ? 1 : 0;
    if (action != "list" && action != "create" && action != "restore")
        return fail(2, "unknown action \"" + action + "\": list, create or restore ID");
    if (words.size() - 1 < operands) return fail(2, "restore needs the ID of a snapshot (see brindlet backup list)");
    if (words.size() - 1 > operands)
        return fail(2, "unexpected \"" + words[operands + 1] + "\" after " + action + (operands ? " ID" : ""));

    const std::string dataFolder = AppEnvironment::standard({}).documentsFolder;
    const std::string workingFile = (std::filesystem::path(dataFolder) / kDatabaseFileName).string();
    if (action == "list") return list(workingFile);
    if (action == "create") return create(workingFile);
    return restore(dataFolder, workingFile, words[1]);
}

} // namespace brindlet
