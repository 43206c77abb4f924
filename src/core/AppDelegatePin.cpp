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
    Statement query(&database_, kReadPinSql);
    return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
}

WriteResult AppDelegate::clearPIN() { return reportFailure(database_.execute(kClearPinSql), "Could Not Remove PIN"); }

WriteResult AppDelegate::savePIN(const std::string& pin) {
    if (pin.empty()) return clearPIN();
    return reportFailure(writePIN(pin), "Could Not Save PIN");
}

// The old PIN gives way only together with the new one landing: a failed save never leaves the
// application unprotected.
WriteResult AppDelegate::writePIN(const std::string& pin) {
    const auto record = PinRecord::make(pin);
    if (!record) return WriteResult::failed(kNoSecureRandomMessage);
    if (!database_.isOpen()) return WriteResult::failed(kNoDatabaseMessage);
    SqlTransaction unit(database_);
    if (!unit.isActive()) return unit.began();
    WriteResult written = database_.execute(kClearPinSql);
    if (written) {
        Statement insert(&database_, kSavePinSql);
        insert.bindText(1, *record);
        written = writeResultOf(insert, insert.step());
    }
    return written ? unit.commit() : written;
}

bool AppDelegate::verifyPIN(const std::string& typed) { return matchesStoredPIN(getPIN(), typed); }

bool AppDelegate::matchesStoredPIN(const std::string& stored, const std::string& typed) {
    if (stored.empty()) return false;
    if (PinRecord::isRecord(stored)) return PinRecord::matches(stored, typed);
    // A PIN kept in plain by an older file: accepted once more, then kept only as a record.
    if (!plainEquals(stored, typed)) return false;
    writePIN(typed); // a failed move to the record form is logged and tried again next time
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
        post(std::move(answer), matchesStoredPIN(stored, typed));
        return;
    }
    // Only the stored record and the typed text go to the worker: the connection stays here.
    QThreadPool::globalInstance()->start([stored, typed, answer = std::move(answer), post]() mutable {
        post(std::move(answer), PinRecord::matches(stored, typed));
    });
}

} // namespace brindlet
