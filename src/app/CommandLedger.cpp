#include "CommandLedger.h"

#include <cstdio>
#include <filesystem>

namespace brindlet {

CommandLedger::CommandLedger() : environment_(AppEnvironment::standard({})), instance_(environment_.documentsFolder) {
    environment_.credentials = nullptr; // no command needs the password
}

CommandLedger::~CommandLedger() {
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

int commandFailed(const char* command, int status, const std::string& message) {
    std::fprintf(stderr, "brindlet %s: %s\n", command, message.c_str());
    return status;
}

bool printOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

} // namespace brindlet
