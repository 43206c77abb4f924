#pragma once

#include "SingleInstance.h"
#include "core/AppDelegate.h"

#include <optional>
#include <string>

namespace brindlet {

// The working file for a command without a window: it must be there, and no window may hold its
// data folder (the lock, kept while this lives). The settings are read as a start reads them.
//
//     CommandLedger ledger;
//     if (const std::string problem = ledger.open(); !problem.empty()) return fail(1, problem);
//     ledger.app().undo();
class CommandLedger {
public:
    CommandLedger();
    ~CommandLedger();
    CommandLedger(const CommandLedger&) = delete;
    CommandLedger& operator=(const CommandLedger&) = delete;

    // Answers why the working file cannot be used, or "".
    std::string open();
    AppDelegate& app() { return *app_; }
    Database& database() { return *app_->database(); }

private:
    AppEnvironment environment_;
    SingleInstance instance_;
    std::optional<AppDelegate> app_;
};

} // namespace brindlet
