/*
 * Opens the working file for a command in a fixed order: the file must exist, the data folder's
 * lock must be won, and only then is the database opened and given the user's settings. A failed
 * step returns its reason at once. app() and database() may be used only after open() has answered
 * "".
 */
#include "CommandLedger.h"

#include <filesystem>

namespace brindlet {

CommandLedger::CommandLedger() : environment_(AppEnvironment::standard({})), instance_(environment_.documentsFolder) {
    environment_.credentials = nullptr; // no command needs the password
}

CommandLedger::~CommandLedger() {
    // open() may have stopped before app_ or its database existed; then there is nothing to shut
    // down.
    if (app_ && app_->database()) app_->applicationWillTerminate();
}

std::string CommandLedger::open() {
    const std::string path = (std::filesystem::path(environment_.documentsFolder) / kDatabaseFileName).string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no working file at " + path;
    if (const auto problem = instance_.lock()) return problem->problem;
    app_.emplace(environment_);
    app_->openDatabase();
    if (!app_->database()) return "cannot open " + path;
    const Settings settings = Settings::read(environment_.settingsFile);
    app_->setCatScopeMode(settings.catScope);
    app_->setAutoClear(settings.autoClear);
    app_->getCurrentAccount();
    return {};
}

} // namespace brindlet
