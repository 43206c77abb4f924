#pragma once

#include <QtGlobal>

#include <string>

namespace brindlet {

class AppDelegate;

// Writes every changed record back once, on whichever way out comes first: the end of the event
// loop, or a lost connection to the display, after which the platform plugin ends the process
// with exit() from inside the event loop, so the loop never returns. A damaged working file is
// the one way out that writes nothing more: the user is told, and the process ends non-zero.
class ShutdownWriteBack {
public:
    ShutdownWriteBack(AppDelegate& delegate, std::string workingFile);
    ~ShutdownWriteBack();
    ShutdownWriteBack(const ShutdownWriteBack&) = delete;
    ShutdownWriteBack& operator=(const ShutdownWriteBack&) = delete;

    void writeBack();

private:
    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void stopOnDamage();

    AppDelegate& delegate_;
    std::string workingFile_;
    bool done_ = false;
    QtMessageHandler previous_;
};

} // namespace brindlet
