#pragma once

#include "db/WriteResult.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindlet {

// The platform's secure credential store. It answers when it can, never holding up the caller:
// a desktop's secret service may take its time or not answer at all.
class CredentialStore {
public:
    // The password kept under the key; none when none is kept, and none when no store answered at
    // all (no keyring runs, or it refused access): `answered` tells the two apart.
    using ReadDone = std::function<void(std::optional<std::string> password, bool answered)>;
    using WriteDone = std::function<void(bool stored)>;
    virtual ~CredentialStore() = default;
    virtual void readPassword(const std::string& key, ReadDone done) = 0;
    virtual void writePassword(const std::string& key, const std::string& password, WriteDone done) = 0;
};

// How the upgrade of the working file is watched while it runs, maybe off the UI thread: it calls
// `progress` now and then, on the thread that runs it, with the part done from 0 to 1 (1 once
// committed); once `stop` is set, from any thread, the statement running ends, the transaction
// rolls back whole, the file is as it was, and the upgrade answers failed ("interrupted").
struct UpgradeWatch {
    std::function<void(double done)> progress;
    const std::atomic<bool>* stop = nullptr;
    bool stopped() const { return stop && stop->load(); }
};
using Upgrade = std::function<WriteResult(const UpgradeWatch& watch)>;

// What the application object asks of the window; the window layer supplies it.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Runs the start's upgrade, which takes seconds on a large file an older version wrote. A
    // window runs it off the UI thread, shows its progress when it takes longer than half a
    // second, and stops it when the user closes that window. Without a window it just runs.
    virtual WriteResult runUpgrade(const Upgrade& upgrade) { return upgrade({}); }
    virtual void showHomeScreen() = 0;
    virtual void showLogin() = 0;
    // A notice with one "OK" button that only closes it.
    virtual void showAlert(const std::string& title, const std::string& message) = 0;
    // The notice that a sync settled values changed here and on another device, with a way to
    // look at them; without a window it is a plain notice.
    virtual void showConflictsAlert(const std::string& title, const std::string& message) { showAlert(title, message); }
    // Lets go of the shared field editor, which is made again on its next use.
    virtual void releaseSharedEditor() = 0;
    // An action named `name` was recorded; `offerUndo` when it removed or cleared data, so the
    // window offers to take it back at once.
    virtual void actionRecorded(const std::string& /*name*/, bool /*offerUndo*/) {}
    // An undo, a redo or a restore changed rows under everything on screen: the application
    // object's lists are loaded again, and every screen shows the file anew.
    virtual void ledgerReloaded() {}
};

// Where the application object finds its files, settings and secrets. The standard environment
// follows the XDG variables, so tests and users can point every part of it elsewhere.
struct AppEnvironment {
    std::string documentsFolder;
    std::string resourceFolder;
    std::string settingsFile;
    std::shared_ptr<CredentialStore> credentials;

    // The user's data and settings folders, `resourceFolder` and the platform keychain.
    static AppEnvironment standard(const std::string& resourceFolder);
};

} // namespace brindlet
