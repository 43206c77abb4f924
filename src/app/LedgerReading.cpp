#include "LedgerReading.h"

#include "SingleInstance.h"
#include "core/AppDelegate.h"
#include "core/DatabaseUpgrade.h"

#include <sqlite3.h>

#include <filesystem>

namespace brindlet {
namespace {

// Why the engine could not read the file, by its answer.
std::string readProblem(const std::string& path, int result, const std::string& words) {
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return path + " is locked by another program (" + words + "); try again once it is done";
    case SQLITE_NOTADB:
    case SQLITE_ERROR: return path + " is not a Brindlet ledger: " + words;
    case SQLITE_CORRUPT: return path + ": " + damagedFileProblem(words);
    default: return path + " cannot be read: " + words;
    }
}

// Whether the open file reads as a ledger of this version, or why not.
std::string readableAsItIs(Database& file, const std::string& path, bool& needsUpgrade) {
    Statement probe;
    const int prepared = probe.prepare(file.handle(), "SELECT 1 FROM tblTransactions LIMIT 1");
    const int stepped = prepared == SQLITE_OK ? probe.step() : prepared;
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return readProblem(path, stepped, probe.errorMessage());
    probe.finalize();
    const UpgradeCheck check = checkUpgrade(file);
    if (!check.unreadable.empty()) return path + " cannot be read: " + check.unreadable;
    needsUpgrade = check.needed;
    return {};
}

// A file an older Brindlet wrote is brought up to date as a start of the window does it, once, and
// under the data folder's lock, so that no window uses the file meanwhile.
std::string upgradeUnderTheLock(AppDelegate& ledger, const std::string& dataFolder) {
    const std::string path = ledger.workingDatabasePath();
    SingleInstance instance(dataFolder);
    if (const auto problem = instance.lock())
        return path + " needs the upgrade a start of Brindlet makes, and " + problem->problem;
    if (const auto problem = checkWorkingFile(path)) return path + ": " + problem->problem;
    ledger.openDatabase();
    if (const WriteResult upgraded = ledger.keepDatabaseUpToDate(); !upgraded)
        return path + " could not be brought up to date (" + upgraded.why() + ")";
    return {};
}

} // namespace

std::string openForReading(AppDelegate& ledger, const std::string& dataFolder) {
    const std::string path = ledger.workingDatabasePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no working file at " + path;
    for (bool upgraded = false;; upgraded = true) {
        if (const int opened = ledger.openDatabaseForReading(); opened != SQLITE_OK)
            return "cannot open " + path + ": " + sqlite3_errstr(opened);
        bool needsUpgrade = false;
        if (std::string problem = readableAsItIs(*ledger.database(), path, needsUpgrade); !problem.empty())
            return problem;
        if (!needsUpgrade) return {};
        if (upgraded) return path + " is still not up to date after its upgrade";
        if (std::string problem = upgradeUnderTheLock(ledger, dataFolder); !problem.empty()) return problem;
    }
}

std::string readFailure(const FailureWatch& reads, const std::string& path) {
    if (const auto& failure = reads.first()) return path + ": " + failure->what + " (" + failure->why + ")";
    if (damageSeen()) return path + ": " + damagedFileProblem(sqlite3_errstr(SQLITE_CORRUPT));
    return {};
}

} // namespace brindlet
