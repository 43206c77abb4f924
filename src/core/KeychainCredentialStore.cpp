#include "KeychainCredentialStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace brindlet {
namespace {

constexpr const char* kServiceName = "Brindlet";
constexpr int kWaitMilliseconds = 5000;

// Runs a keychain job to its end (or the time limit). The job deletes itself when it finishes,
// even after the wait has given up on it.
template <class Job, class Result> std::optional<Result> runJob(Job* job, Result (*read)(Job*)) {
    if (!QCoreApplication::instance()) {
        delete job;
        return std::nullopt;
    }
    auto outcome = std::make_shared<std::optional<Result>>();
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, job, [job, read, outcome, done, &loop](QKeychain::Job*) {
        if (*done) return;
        *done = true;
        if (job->error() == QKeychain::NoError) *outcome = read(job);
        loop.quit();
    });
    QTimer::singleShot(kWaitMilliseconds, &loop, [&loop, done] {
        *done = true;
        loop.quit();
    });
    job->setAutoDelete(true);
    job->start();
    if (!*done) loop.exec();
    return *outcome;
}

std::string passwordOf(QKeychain::ReadPasswordJob* job) { return job->textData().toStdString(); }
bool succeeded(QKeychain::WritePasswordJob*) { return true; }

} // namespace

std::optional<std::string> KeychainCredentialStore::readPassword(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kServiceName);
    job->setKey(QString::fromStdString(key));
    return runJob(job, &passwordOf);
}

bool KeychainCredentialStore::writePassword(const std::string& key, const std::string& password) {
    auto* job = new QKeychain::WritePasswordJob(kServiceName);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(password));
    return runJob(job, &succeeded).value_or(false);
}

} // namespace brindlet
