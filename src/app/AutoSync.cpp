/*
 * Runs one sync at a time on a worker thread and folds the requests that come meanwhile into one
 * further run. Timer ticks and outside calls meet in request(), which starts run() or sets again_;
 * the worker posts its report to finished(), which frees the worker and makes way for the next
 * run. The worker itself touches none of the flags: it works on copies and a connection of its
 * own.
 */
#include "AutoSync.h"

#include "sync/Sync.h"

#include <QPointer>
#include <QThread>

#include <ctime>

namespace brindlet {

AutoSync::AutoSync(const AppEnvironment& environment, std::string workingFile,
                   std::function<void(int conflicts)> changed)
    : settings_(Settings::read(environment.settingsFile)), workingFile_(std::move(workingFile)),
      changed_(std::move(changed)) {
    if (settings_.syncServer.empty() || settings_.syncLedger.empty()) return;
    every_.setInterval(kIntervalMilliseconds);
    connect(&every_, &QTimer::timeout, this, &AutoSync::request);
    QPointer<AutoSync> self(this);
    const auto start = [self](std::optional<std::string> password, bool) {
        if (!self) return;
        // An engaged password_, even an empty one, is what lets request() go on, so a missing
        // password becomes "" rather than nothing.
        self->password_ = password.value_or("");
        self->every_.start();
        self->request();
    };
    if (environment.credentials)
        environment.credentials->readPassword(kSyncPasswordKey, start);
    else
        start(std::nullopt, false);
}

AutoSync::~AutoSync() {
    // The last sync finishes its transaction; the file is never left mid-way.
    if (worker_) worker_->wait();
    // Its answer, queued for this object, is never delivered now.
    delete worker_;
}

void AutoSync::request() {
    if (!password_) return; // not configured, or the keyring has not answered yet
    if (running_) {
        again_ = true;
        return;
    }
    run();
}

void AutoSync::run() {
    running_ = true;
    again_ = false;
    sync::Request request;
    request.address = {settings_.syncServer, settings_.syncUser, *password_};
    request.ledger = settings_.syncLedger;
    const std::string path = workingFile_;
    QPointer<AutoSync> self(this);
    worker_ = QThread::create([self, request, path] {
        Database file;
        sync::Report report;
        // If the file does not open, the report stays as constructed and finished() is still
        // called; without that call running_ would stay set and later requests would only set
        // again_.
        if (file.open(path, SQLITE_OPEN_READWRITE) == SQLITE_OK)
            report = sync::syncOnce(file, path, request, static_cast<double>(std::time(nullptr)));
        QMetaObject::invokeMethod(
            self, [self, report] { if (self) self->finished(report.pulled, report.conflicts); }, Qt::QueuedConnection);
    });
    worker_->start();
}

void AutoSync::finished(int pulled, int conflicts) {
    // The answer is posted from inside the thread's function, so the thread may still be ending;
    // Qt does not allow a running QThread to be deleted.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    running_ = false;
    // running_ is already false here, so a request() made from within changed_ starts the next run
    // itself; run() then clears again_, and the test below does not start a second one.
    if (pulled > 0 && changed_) changed_(conflicts);
    if (again_) run();
}

} // namespace brindlet
