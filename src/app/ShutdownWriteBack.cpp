#include "ShutdownWriteBack.h"

#include "StartupProblem.h"
#include "core/AppDelegate.h"

#include <QCoreApplication>
#include <QThread>

namespace brindlet {
namespace {

ShutdownWriteBack* current = nullptr;

// What the X11 and Wayland plugins say just before they end the process.
bool isLostDisplay(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke"));
}

} // namespace

ShutdownWriteBack::ShutdownWriteBack(AppDelegate& delegate, std::string workingFile)
    : delegate_(delegate), workingFile_(std::move(workingFile)) {
    current = this;
    previous_ = qInstallMessageHandler(&ShutdownWriteBack::onMessage);
    setDamageHandler([this](const std::string&) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { stopOnDamage(); }, Qt::QueuedConnection);
    });
}

ShutdownWriteBack::~ShutdownWriteBack() {
    setDamageHandler(nullptr);
    qInstallMessageHandler(previous_);
    current = nullptr;
}

void ShutdownWriteBack::writeBack() {
    if (done_) return;
    done_ = true;
    delegate_.applicationWillTerminate();
}

void ShutdownWriteBack::stopOnDamage() {
    if (done_) return;
    // Writing on into a damaged file could spread the damage; the file stays as the engine found it.
    done_ = true;
    reportFileProblem({workingFile_, damagedFileProblem(sqlite3_errstr(SQLITE_CORRUPT))}, Stopping::WhileRunning);
    QCoreApplication::exit(kExitUnusableFile);
}

void ShutdownWriteBack::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current && current->previous_) current->previous_(type, context, message);
    if (current && isLostDisplay(message) && QThread::currentThread() == QCoreApplication::instance()->thread())
        current->writeBack();
}

} // namespace brindlet
