// The window of a long upgrade at start, driven as a user meets it: it shows only when the upgrade
// takes longer than half a second, follows its progress, and closing it stops the upgrade, whose
// rollback the program waits for.
#include "app/UpgradeProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

using namespace brindlet;

namespace {

UpgradeProgressWindow* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<UpgradeProgressWindow*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

// An upgrade of `steps` steps of 10 ms each that reports its progress and heeds a stop.
Upgrade slowUpgrade(int steps, std::thread::id* ranOn = nullptr) {
    return [steps, ranOn](const UpgradeWatch& watch) {
        if (ranOn) *ranOn = std::this_thread::get_id();
        for (int step = 1; step <= steps; ++step) {
            if (watch.stopped()) return WriteResult::failed("interrupted");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (watch.progress) watch.progress(static_cast<double>(step) / steps);
        }
        return WriteResult::done();
    };
}

} // namespace

TEST(UpgradeWindow, AQuickUpgradeRunsOffTheUiThreadAndShowsNoWindow) {
    std::thread::id ranOn;
    bool seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { seen = seen || shownWindow(); });
    look.start(5);
    const WriteResult result = runUpgradeWithProgress(slowUpgrade(20, &ranOn));
    EXPECT_TRUE(result);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    QApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST(UpgradeWindow, ALongUpgradeShowsItsProgressAfterHalfASecondAndClosesWhenDone) {
    QElapsedTimer clock;
    qint64 firstSeenAt = -1;
    std::vector<int> values;
    QString title;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (UpgradeProgressWindow* window = shownWindow()) {
            if (firstSeenAt < 0) firstSeenAt = clock.elapsed();
            values.push_back(window->findChild<QProgressBar*>("upgradeBar")->value());
            title = window->findChild<QLabel*>("upgradeTitle")->text();
        }
    });
    clock.start();
    look.start(20);
    EXPECT_TRUE(runUpgradeWithProgress(slowUpgrade(120)));
    EXPECT_GE(firstSeenAt, kUpgradeWindowDelayMilliseconds);
    EXPECT_EQ(title, "Updating your ledger…");
    ASSERT_GE(values.size(), 3u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.back(), values.front());
    QApplication::processEvents();
    EXPECT_EQ(shownWindow(), nullptr) << "gone once the upgrade is done";
}

TEST(UpgradeWindow, ClosingTheWindowStopsTheUpgradeAndWaitsForItsRollback) {
    bool closed = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (UpgradeProgressWindow* window = shownWindow(); window && !closed) {
            closed = true;
            window->close(); // as the window manager's close button does
            EXPECT_TRUE(window->isVisible()) << "it stays until the rollback is done";
        }
    });
    look.start(20);
    QElapsedTimer clock;
    clock.start();
    const WriteResult result = runUpgradeWithProgress(slowUpgrade(1000)); // ten seconds, unless stopped
    EXPECT_TRUE(closed);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.why(), "interrupted");
    EXPECT_LT(clock.elapsed(), 3000);
    QApplication::processEvents();
    EXPECT_EQ(shownWindow(), nullptr);
}
