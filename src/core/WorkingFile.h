#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brindlet {

// Why the program cannot use a file or folder it needs: the path, and the problem in words for the
// user. Whoever meets one stops before anything is written.
struct FileProblem {
    std::string path;
    std::string problem;
    // The user stopped the work that needed the file (the upgrade's window was closed): the file is
    // as it was and there is nothing wrong with it to report.
    bool stoppedByUser = false;
};

// Makes the folder and any missing folder above it, each readable by its owner only. An existing
// folder is left as it is.
std::optional<FileProblem> makePrivateFolder(const std::string& folder);

// Whether the file holds nothing of the user's: it is empty, or a database with none of the seed's
// tables and no row anyone made (what a failed first copy and one start on it leave). Only a sure
// answer counts: a file that cannot be read is not empty.
bool holdsNothingOfTheUsers(const std::string& path);

// Copies the seed beside the working file, readable by its owner only and synced, then renames it
// into place: the working file is either the whole seed or as it was.
std::optional<FileProblem> copySeedFile(const std::string& seed, const std::string& working);

// A look at the working file before it is used, cheap enough for every start: it is a whole SQLite
// file, its schema reads, the six tables and the columns the program needs are there or the upgrade
// can add them, nothing in them refuses the rows the program writes, and a write can begin. It reads
// the header, the schema and the first and last rows of each table, never every page, and changes
// nothing.
std::optional<FileProblem> checkWorkingFile(const std::string& path);

// The engine reports a damaged page it meets anywhere through a process-wide log. Installed before
// the first connection opens; answers false when the engine was already in use.
bool watchForDamage();
// Called on the thread that met the damage, with the engine's words, each time it is met.
void setDamageHandler(std::function<void(const std::string& message)> handler);
// Whether damage was met since the last reset.
bool damageSeen();
void resetDamageSeen();
// The problem text of a damaged file, shared by the check and whoever meets the damage later.
std::string damagedFileProblem(const std::string& detail);

} // namespace brindlet
