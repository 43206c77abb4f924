#include "AppDelegate.h"
#include "DatabaseUpgrade.h"

#include <filesystem>
#include <system_error>

namespace brindlet {

std::string AppDelegate::workingDatabasePath() const {
    return (std::filesystem::path(environment_.documentsFolder) / kDatabaseFileName).string();
}

void AppDelegate::createEditableCopyOfDatabaseIfNeeded() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path working = workingDatabasePath();
    if (fs::exists(working, ignored)) return;
    fs::create_directories(working.parent_path(), ignored);
    const fs::path seed = fs::path(environment_.resourceFolder) / kDatabaseFileName;
    // Copy beside the working file and rename into place, so a failed copy never leaves half a file.
    const fs::path partial = fs::path(working).concat(".partial");
    if (fs::copy_file(seed, partial, fs::copy_options::overwrite_existing, ignored))
        fs::rename(partial, working, ignored);
    if (ignored) fs::remove(partial, ignored);
}

void AppDelegate::openDatabase() { database_.open(workingDatabasePath()); }

WriteResult AppDelegate::keepDatabaseUpToDate() { return upgradeDatabase(database_); }

} // namespace brindlet
