#pragma once

#include "core/AppEnvironment.h"

#include <QWidget>

#include <functional>

class QProgressBar;

namespace brindlet {

// The small window of an upgrade that takes a while: "Updating your ledger…", a bar, and a line
// that says closing it stops the update and leaves the file as it was. Closing it asks `stop`.
class UpgradeProgressWindow final : public QWidget {
public:
    explicit UpgradeProgressWindow(std::function<void()> stop);
    // The part done, from 0 to 1.
    void showDone(double part);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    std::function<void()> stop_;
};

// How long an upgrade may take before its window shows.
inline constexpr int kUpgradeWindowDelayMilliseconds = 500;

// Runs the upgrade on a thread of its own while this one keeps drawing: when it takes longer than
// half a second, its window shows its progress until it ends. Closing that window, or the end of
// the event loop (a signal to quit), stops it and waits for its rollback. Answers the upgrade's
// result once its thread is done with the file.
WriteResult runUpgradeWithProgress(const Upgrade& upgrade);

} // namespace brindlet
