#include "AppDelegate.h"
#include "PinRecord.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <openssl/crypto.h>

namespace brindlet {
namespace {

constexpr const char* kReadPinSql = "SELECT PIN FROM tblPIN";
constexpr const char* kClearPinSql = "DELETE FROM tblPIN";
constexpr const char* kSavePinSql = "INSERT INTO tblPIN (PIN) VALUES (?)";

bool plainEquals(const std::string& stored, const std::string& typed) {
    return stored.size() == typed.size() && CRYPTO_memcmp(stored.data(), typed.data(), stored.size()) == 0;
}

} // namespace

std::string AppDelegate::getPIN() {
    Statement query(database_.handle(), kReadPinSql);
    return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
}

void AppDelegate::clearPIN() { database_.run(kClearPinSql); }

void AppDelegate::savePIN(const std::string& pin) {
    if (pin.empty()) return clearPIN();
    // The old PIN gives way only together with the new one landing: a failed save never leaves the
    // application unprotected.
    const auto record = PinRecord::make(pin);
    if (!record || !database_.isOpen()) return;
    SqlTransaction unit(database_);
    if (!unit.isActive()) return;
    clearPIN();
    Statement insert(database_.handle(), kSavePinSql);
    insert.bindText(1, *record);
    if (insert.step() == SQLITE_DONE) unit.commit();
}

bool AppDelegate::verifyPIN(const std::string& typed) {
    const std::string stored = getPIN();
    if (stored.empty()) return false;
    if (PinRecord::isRecord(stored)) return PinRecord::matches(stored, typed);
    // A PIN kept in plain by an older file: accepted once more, then kept only as a record.
    if (!plainEquals(stored, typed)) return false;
    savePIN(typed);
    return true;
}

void AppDelegate::verifyPINAsync(const std::string& typed, QObject* context, std::function<void(bool right)> done) {
    // The answer always comes from the event loop, after the keystroke has been drawn.
    auto answer = [guard = QPointer<QObject>(context), done = std::move(done)](bool right) {
        if (guard) done(right);
    };
    auto post = [](auto answer, bool right) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [answer = std::move(answer), right] { answer(right); }, Qt::QueuedConnection);
    };
    const std::string stored = getPIN();
    if (!PinRecord::isRecord(stored)) {
        // No PIN, or one kept in plain by an older file: cheap to compare here.
        post(std::move(answer), verifyPIN(typed));
        return;
    }
    // Only the stored record and the typed text go to the worker: the connection stays here.
    QThreadPool::globalInstance()->start([stored, typed, answer = std::move(answer), post]() mutable {
        post(std::move(answer), PinRecord::matches(stored, typed));
    });
}

} // namespace brindlet
