#include "SettingsValues.h"

#include "core/AppDelegate.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace brindlet {
namespace {

// Present, as the application object sees a setting: the store answers a text for it.
bool has(const QSettings& store, const char* key) {
    return store.contains(key) && store.value(key).canConvert<QString>();
}

std::string text(const QSettings& store, const char* key, const std::string& absent) {
    return has(store, key) ? store.value(key).toString().toStdString() : absent;
}

// An address the documents client talks to, that is a plain base it can add its paths to.
bool usableHost(const std::string& value) {
    const QUrl url(QString::fromStdString(value), QUrl::StrictMode);
    return DocsService::isPermittedAddress(url) && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

bool usableDomain(const std::string& value) {
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    const QString ascii = QString::fromLatin1(QUrl::toAce(QString::fromStdString(value)));
    if (ascii.isEmpty() || ascii.size() > 253) return false;
    for (const QString& part : ascii.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch()) return false;
    return true;
}

void writeOrRemove(QSettings& store, const char* key, const std::string& value, const std::string& absent) {
    if (value.empty() || value == absent)
        store.remove(key);
    else
        store.setValue(key, QString::fromStdString(value));
}

} // namespace

SettingsValues SettingsValues::read(const std::string& settingsFile) {
    const QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    SettingsValues values;
    values.showDetail = has(store, kshowDetail) ? store.value(kshowDetail).toBool() : true;
    values.autoClear = has(store, kautoClear) ? store.value(kautoClear).toBool() : true;
    values.catScope = text(store, kcatScope, "1");
    values.googleUserID = text(store, kGoogleUserIDKey, "");
    const DocsSettings hosts = DocsSettings::read(settingsFile);
    values.googleAccountsBaseURL = hosts.accountsBaseURL;
    values.googleDocsBaseURL = hosts.docsBaseURL;
    values.googleMailDomain = hosts.mailDomain;
    values.fileDamaged = store.status() == QSettings::FormatError;
    return values;
}

bool SettingsValues::hasOlderPassword(const std::string& settingsFile) {
    return QSettings(QString::fromStdString(settingsFile), QSettings::IniFormat).contains(kGooglePasswordKey);
}

SettingsValues::Problem SettingsValues::problem() const {
    if (!usableHost(googleAccountsBaseURL)) return Problem::AccountsHost;
    if (!usableHost(googleDocsBaseURL)) return Problem::DocsHost;
    if (!usableDomain(googleMailDomain)) return Problem::MailDomain;
    return Problem::None;
}

SettingsValues::Written SettingsValues::write(const std::string& settingsFile, bool dropOlderPassword) const {
    const QString file = QString::fromStdString(settingsFile);
    QSettings store(file, QSettings::IniFormat);
    // QSettings would write its own reading of a file it could not read over the user's bytes. It
    // tells so only to the first reader of the file in a process, hence the flag from read().
    if (fileDamaged || store.status() == QSettings::FormatError) return Written::NotASettingsFile;
    store.setValue(kshowDetail, showDetail);
    store.setValue(kautoClear, autoClear);
    store.setValue(kcatScope, QString::fromStdString(catScope));
    writeOrRemove(store, kGoogleUserIDKey, googleUserID, "");
    const DocsSettings defaults;
    writeOrRemove(store, kGoogleAccountsBaseURLKey, googleAccountsBaseURL, defaults.accountsBaseURL);
    writeOrRemove(store, kGoogleDocsBaseURLKey, googleDocsBaseURL, defaults.docsBaseURL);
    writeOrRemove(store, kGoogleMailDomainKey, googleMailDomain, defaults.mailDomain);
    if (dropOlderPassword) store.remove(kGooglePasswordKey);
    store.sync();
    switch (store.status()) {
    case QSettings::NoError: break;
    case QSettings::AccessError: return Written::NotWritable;
    case QSettings::FormatError: return Written::NotASettingsFile;
    }
    // The file holds an account name; it is the user's alone.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Written::Yes;
}

} // namespace brindlet
