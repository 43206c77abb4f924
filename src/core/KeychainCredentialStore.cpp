/*
 * Reads and writes passwords as asynchronous QtKeychain jobs, one new job for each call, whose
 * outcome reaches the caller through the callback moved into the finished handler.
 */
#include "KeychainCredentialStore.h"

#include <qt6keychain/keychain.h>

namespace brindlet {
namespace {

// Reads and writes must share this name, or a stored password would not be found again.
constexpr const char* kServiceName = "Brindlet";

} // namespace

void KeychainCredentialStore::readPassword(const std::string& key, ReadDone done) {
    auto* job = new QKeychain::ReadPasswordJob(kServiceName);
    // The job deletes itself once finished, so nothing here keeps or frees the pointer.
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(key));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
        // The flag tells an absent entry (none, true) from a failed read (none, false).
        if (read->error() == QKeychain::NoError)
            done(read->textData().toStdString(), true);
        else
            done(std::nullopt, read->error() == QKeychain::EntryNotFound);
    });
    job->start();
}

void KeychainCredentialStore::writePassword(const std::string& key, const std::string& password, WriteDone done) {
    auto* job = new QKeychain::WritePasswordJob(kServiceName);
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(password));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        done(finished->error() == QKeychain::NoError);
    });
    job->start();
}

} // namespace brindlet
