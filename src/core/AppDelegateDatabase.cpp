#include "AppDelegate.h"
#include "DatabaseUpgrade.h"
#include "UserText.h"
#include "backup/Snapshot.h"

#include <filesystem>
#include <system_error>

namespace brindlet {

std::string AppDelegate::workingDatabasePath() const {
    return (std::filesystem::path(environment_.documentsFolder) / kDatabaseFileName).string();
}

std::optional<FileProblem> AppDelegate::createEditableCopyOfDatabaseIfNeeded() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const std::string working = workingDatabasePath();
    // A file of the user's is never replaced; one that holds nothing (a failed first copy left an
    // empty or seedless file) would never work, so it gets the seed as a missing one does.
    if (fs::exists(working, ignored) && !holdsNothingOfTheUsers(working)) return std::nullopt;
    if (auto problem = makePrivateFolder(environment_.documentsFolder)) return problem;
    auto problem = copySeedFile((fs::path(environment_.resourceFolder) / kDatabaseFileName).string(), working);
    seededThisStart_ = !problem;
    return problem;
}

void AppDelegate::openDatabase() { database_.open(workingDatabasePath()); }

int AppDelegate::openDatabaseForReading() { return database_.open(workingDatabasePath(), SQLITE_OPEN_READONLY); }

std::optional<FileProblem> AppDelegate::prepareDatabase() {
    resetDamageSeen();
    seededThisStart_ = false;
    if (auto problem = createEditableCopyOfDatabaseIfNeeded()) return problem;
    if (auto problem = checkWorkingFile(workingDatabasePath())) return problem;
    openDatabase();
    if (!database_.isOpen())
        return FileProblem{workingDatabasePath(),
                           userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot open this file (%1)."),
                                    {sqlite3_errstr(SQLITE_CANTOPEN)})};
    if (auto problem = snapshotBeforeUpgrade()) return problem;
    if (const WriteResult upgraded = keepDatabaseUpToDate(); !upgraded) {
        if (upgradeStopped_)
            return FileProblem{
                workingDatabasePath(),
                userText(QT_TRANSLATE_NOOP("Brindlet", "The update was stopped; the file is as it was.")), true};
        // An upgrade that met damage says so, as a load that meets it does.
        if (damageSeen()) return FileProblem{workingDatabasePath(), damagedFileProblem(upgraded.why())};
        return FileProblem{
            workingDatabasePath(),
            userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not bring this file up to date (%1)."),
                     {upgraded.why()})};
    }
    return std::nullopt;
}

// An upgrade that changes the schema is the one moment the program itself rewrites the user's file
// wholesale: a copy of the file as it was comes first, and without one the file stays as it is.
// The seed just copied holds nothing to keep.
std::optional<FileProblem> AppDelegate::snapshotBeforeUpgrade() {
    if (seededThisStart_ || !upgradeChangesSchema(database_)) return std::nullopt;
    const backup::Taken taken = backup::snapshotBefore(workingDatabasePath(), backup::Reason::Upgrade);
    if (taken) return std::nullopt;
    if (taken.problem.kind == backup::Problem::Kind::Damaged)
        return FileProblem{workingDatabasePath(), damagedFileProblem(taken.problem.detail)};
    return FileProblem{workingDatabasePath(),
                       userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not keep a copy of this file before "
                                                              "bringing it up to date (%1), so it left the file as "
                                                              "it was."),
                                {taken.problem.detail})};
}

WriteResult AppDelegate::keepDatabaseUpToDate() {
    upgradeStopped_ = false;
    const Upgrade upgrade = [this](const UpgradeWatch& watch) {
        WriteResult upgraded = upgradeDatabase(database_, watch);
        upgradeStopped_ = !upgraded && watch.stopped();
        return upgraded;
    };
    return windowHost_ ? windowHost_->runUpgrade(upgrade) : upgrade({});
}

} // namespace brindlet
