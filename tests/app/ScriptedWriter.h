#pragma once

// What the scripted writers the crash tests kill share: the application object started on the
// working file in a folder, and lines that leave in one write each, so a kill never cuts one in half.

#include "core/AppDelegate.h"

#include <memory>
#include <string>

#include <unistd.h>

namespace brindlet::test {

inline void say(const std::string& line) {
    const std::string whole = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, whole.data(), whole.size());
}

// Started as a start starts it, or none when it cannot be (the reason said as "problem ...").
inline std::unique_ptr<AppDelegate> startedLedger(const std::string& folder) {
    auto app = std::make_unique<AppDelegate>(AppEnvironment{folder, BRINDLET_SEED_DIR, folder + "/settings.ini", {}});
    if (const auto problem = app->applicationDidFinishLaunching()) {
        say("problem " + problem->problem);
        return nullptr;
    }
    return app;
}

} // namespace brindlet::test
