#include "DailySnapshot.h"

#include "backup/Retention.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include <ctime>

namespace brindlet {
namespace {

Q_LOGGING_CATEGORY(brindletBackup, "brindlet.backup")

} // namespace

DailySnapshot::DailySnapshot(std::string workingFile) : workingFile_(std::move(workingFile)) {
    QCoreApplication::instance()->installEventFilter(this);
}

DailySnapshot::~DailySnapshot() {
    if (worker_.joinable()) worker_.join();
}

bool DailySnapshot::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so it begins once the whole first paint is done.
        QTimer::singleShot(0, this, &DailySnapshot::start);
    }
    return false;
}

void DailySnapshot::start() {
    worker_ = std::thread([file = workingFile_] {
        const backup::Upkeep upkeep = backup::dailyUpkeep(file, static_cast<double>(std::time(nullptr)));
        // For developers: the user has the file, and tomorrow's start tries again.
        if (upkeep.taken && !*upkeep.taken)
            qCWarning(brindletBackup).noquote()
                << "no snapshot kept today:" << QString::fromStdString(upkeep.taken->problem.detail);
    });
}

} // namespace brindlet
