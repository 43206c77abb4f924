/*
 * Runs an upgrade on a worker thread and shows a progress window from the calling thread if the
 * work is slow. The threads talk through two atomics and a future: the worker stores the part
 * done, which a timer copies to the bar; closing the window sets the stop flag that the upgrade
 * was given; the future tells the timer when the work has ended and carries the result.
 */
#include "UpgradeProgress.h"

#include "core/UserText.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace brindlet {
namespace {

constexpr int kBarSteps = 1000;
// How often the window looks at the upgrade's progress.
constexpr int kPollMilliseconds = 40;

QString text(const char* english) { return QString::fromStdString(userText(english)); }

} // namespace

UpgradeProgressWindow::UpgradeProgressWindow(std::function<void()> stop)
    : bar_(new QProgressBar(this)), stop_(std::move(stop)) {
    setObjectName(QStringLiteral("upgradeProgress"));
    setWindowTitle(QStringLiteral("Brindlet"));
    auto* title = new QLabel(text(QT_TRANSLATE_NOOP("Brindlet", "Updating your ledger…")), this);
    title->setObjectName(QStringLiteral("upgradeTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* note = new QLabel(text(QT_TRANSLATE_NOOP("Brindlet", "This happens once after Brindlet was updated. Closing "
                                                               "this window stops it; the file stays as it was.")),
                            this);
    note->setObjectName(QStringLiteral("upgradeNote"));
    note->setWordWrap(true);
    bar_->setObjectName(QStringLiteral("upgradeBar"));
    bar_->setRange(0, kBarSteps);
    bar_->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addWidget(bar_);
    setFixedWidth(380);
    setFixedHeight(sizeHint().height());
}

void UpgradeProgressWindow::showDone(double part) {
    // Clamped so that a part outside 0 to 1 stays in the bar's range: 0.25 gives 250 of 1000
    // steps, 1.2 gives 1000.
    bar_->setValue(static_cast<int>(std::clamp(part, 0.0, 1.0) * kBarSteps));
}

void UpgradeProgressWindow::closeEvent(QCloseEvent* event) {
    // The window stays until the upgrade has rolled back; the run closes it then.
    event->ignore();
    // Can run several times, once for each attempt to close; the callback used below just sets a
    // flag, so repeats change nothing.
    if (stop_) stop_();
}

WriteResult runUpgradeWithProgress(const Upgrade& upgrade) {
    std::atomic<bool> stop{false};
    std::atomic<double> done{0.0};
    UpgradeWatch watch;
    watch.progress = [&done](double part) { done.store(part, std::memory_order_relaxed); };
    watch.stop = &stop;
    // The task refers to upgrade and watch, and watch refers to stop and done, all owned by this
    // call or its caller. The thread must therefore be joined before this function returns.
    std::packaged_task<WriteResult()> task([&upgrade, &watch] { return upgrade(watch); });
    std::future<WriteResult> result = task.get_future();
    std::thread worker(std::move(task));

    if (result.wait_for(std::chrono::milliseconds(kUpgradeWindowDelayMilliseconds)) != std::future_status::ready) {
        UpgradeProgressWindow window([&stop] { stop = true; });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            window.showDone(done.load(std::memory_order_relaxed));
            // A wait of zero asks whether the result is there without holding up the drawing.
            if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) loop.quit();
        });
        poll.start(kPollMilliseconds);
        window.showDone(done.load());
        window.show();
        loop.exec();
        // The loop also ends when the program is asked to quit: the upgrade then stops too.
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) stop = true;
        poll.stop();
    }
    // After a stop this blocks until the upgrade has returned. An exception it threw is kept in
    // the future and thrown again by get(), when the thread is already joined.
    worker.join();
    return result.get();
}

} // namespace brindlet
