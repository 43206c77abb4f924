#pragma once

#include "core/AppEnvironment.h"
#include "core/Settings.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace brindlet {

// The window's sync: after each action and every few minutes, while the window is open, the
// working file syncs with its ledger on a connection of its own, off the window's thread, with
// the settings read at start and the password from the keyring. Only a file that has joined its
// ledger (through Sync Now or `brindlet sync`) syncs; a server out of reach is tried again later,
// and the actions wait in the outbox meanwhile. Once changes arrive, `changed` is called on the
// window's thread with how many conflicts they brought.
class AutoSync final : public QObject {
public:
    static constexpr int kIntervalMilliseconds = 5 * 60 * 1000;

    AutoSync(const AppEnvironment& environment, std::string workingFile, std::function<void(int conflicts)> changed);
    ~AutoSync() override;

    // Syncs soon: at once, or after the sync under way.
    void request();

private:
    void run();
    void finished(int pulled, int conflicts);

    Settings settings_;
    std::string workingFile_;
    std::function<void(int)> changed_;
    std::optional<std::string> password_;
    QTimer every_;
    bool running_ = false;
    bool again_ = false;
    class QThread* worker_ = nullptr;
};

} // namespace brindlet
