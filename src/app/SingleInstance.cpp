/*
 * Claims a data folder for one process. lock() prepares the folder, tests that it can be written,
 * then tries a QLockFile inside it; the first step that fails ends the call with a FileProblem. An
 * empty answer means the lock is held, and the object must then be kept alive for as long as the
 * folder is in use.
 */
#include "SingleInstance.h"

#include "core/UserText.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace brindlet {
namespace {

constexpr const char* kLockFileName = "Brindlet.lock";

} // namespace

SingleInstance::SingleInstance(std::string dataFolder) : folder_(std::move(dataFolder)) {}

std::optional<FileProblem> SingleInstance::lock() {
    if (auto problem = makePrivateFolder(folder_)) return problem;
    // Creating a file in a folder needs both write and search permission. Tested before the lock,
    // so that such a folder gets a message with the system's reason.
    if (::access(folder_.c_str(), W_OK | X_OK) != 0)
        return FileProblem{
            folder_,
            userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet may not write in the folder for its data (%1), so it "
                                                   "could not save changes."),
                     {std::strerror(errno)})};
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(folder_ + "/" + kLockFileName));
    // A lock is stale only when its process is gone, however long a Brindlet has been running.
    lock_->setStaleLockTime(0);
    // A timeout of 0 makes one attempt without waiting.
    if (lock_->tryLock(0)) return std::nullopt;
    if (lock_->error() == QLockFile::LockFailedError)
        return FileProblem{folder_, userText(QT_TRANSLATE_NOOP(
                                        "Brindlet", "Brindlet is already running with this data folder. Use the "
                                                    "window that is open, or quit it first."))};
    return FileProblem{folder_, userText(QT_TRANSLATE_NOOP(
                                    "Brindlet", "Brindlet could not lock the folder for its data, so it cannot tell "
                                                "whether another Brindlet is using it."))};
}

} // namespace brindlet
