#include "Settings.h"

#include "WorkingFile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <filesystem>

#include <sys/stat.h>

namespace brindlet {
namespace {

// Present, as every program sees a setting: the store answers a text for it.
bool has(const QSettings& store, const char* key) {
    return store.contains(key) && store.value(key).canConvert<QString>();
}

std::string textOr(const QSettings& store, const char* key, const std::string& absent) {
    return has(store, key) ? store.value(key).toString().toStdString() : absent;
}

bool booleanOr(const QSettings& store, const char* key, bool absent) {
    return has(store, key) ? store.value(key).toBool() : absent;
}

// A host is read trimmed; an empty one is the public service's.
std::string hostOr(const QSettings& store, const char* key, const std::string& absent) {
    const QString value = store.value(key).toString().trimmed();
    return value.isEmpty() ? absent : value.toStdString();
}

void writeOrRemove(QSettings& store, const char* key, const std::string& value, const std::string& absent) {
    if (value.empty() || value == absent)
        store.remove(key);
    else
        store.setValue(key, QString::fromStdString(value));
}

void ownerOnly(const std::string& settingsFile) {
    QFile::setPermissions(QString::fromStdString(settingsFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A settings file is opened when it is a regular file or none yet (or a folder, which QSettings
// turns down at once); a pipe, a device or a socket is never opened: a read of it may never end.
bool mayBeOpened(const std::string& settingsFile) {
    struct stat info {};
    return ::stat(settingsFile.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

} // namespace

CategoryScope Settings::scopeOf(const std::string& catScope) {
    return catScope == kSharedScope ? CategoryScope::Shared : CategoryScope::PerAccount;
}

Settings Settings::read(const std::string& settingsFile) {
    Settings settings;
    if (!mayBeOpened(settingsFile)) {
        settings.fileDamaged = settings.notAFile = true;
        return settings;
    }
    const QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    settings.showDetail = booleanOr(store, kshowDetail, settings.showDetail);
    settings.autoClear = booleanOr(store, kautoClear, settings.autoClear);
    settings.catScope = textOr(store, kcatScope, settings.catScope);
    if (has(store, kGoogleUserIDKey)) settings.googleUserID = store.value(kGoogleUserIDKey).toString().toStdString();
    settings.googleAccountsBaseURL = hostOr(store, kGoogleAccountsBaseURLKey, settings.googleAccountsBaseURL);
    settings.googleDocsBaseURL = hostOr(store, kGoogleDocsBaseURLKey, settings.googleDocsBaseURL);
    settings.googleMailDomain = hostOr(store, kGoogleMailDomainKey, settings.googleMailDomain);
    settings.olderPasswordKept = store.contains(kGooglePasswordKey);
    settings.fileDamaged = store.status() == QSettings::FormatError;
    return settings;
}

Settings::Written Settings::write(const std::string& settingsFile, bool dropOlderPassword) const {
    // QSettings would write its own reading of a file it could not read over the user's bytes. It
    // tells so only to the first reader of the file in a process, hence the flag from read().
    if (fileDamaged || !mayBeOpened(settingsFile)) return Written::NotASettingsFile;
    // The folders hold the user's account name with the file: the owner's only, as Brindlet's others.
    if (makePrivateFolder(std::filesystem::path(settingsFile).parent_path().string())) return Written::NotWritable;
    QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    if (store.status() == QSettings::FormatError) return Written::NotASettingsFile;
    store.setValue(kshowDetail, showDetail);
    store.setValue(kautoClear, autoClear);
    store.setValue(kcatScope, QString::fromStdString(catScope));
    writeOrRemove(store, kGoogleUserIDKey, googleUserID.value_or(""), "");
    writeOrRemove(store, kGoogleAccountsBaseURLKey, googleAccountsBaseURL, kPublicAccountsBaseURL);
    writeOrRemove(store, kGoogleDocsBaseURLKey, googleDocsBaseURL, kPublicDocsBaseURL);
    writeOrRemove(store, kGoogleMailDomainKey, googleMailDomain, kPublicMailDomain);
    if (dropOlderPassword) store.remove(kGooglePasswordKey);
    store.sync();
    switch (store.status()) {
    case QSettings::NoError: break;
    case QSettings::AccessError: return Written::NotWritable;
    case QSettings::FormatError: return Written::NotASettingsFile;
    }
    // The file holds an account name; it is the user's alone.
    ownerOnly(settingsFile);
    return Written::Yes;
}

std::optional<std::string> Settings::olderPassword(const std::string& settingsFile) {
    if (!mayBeOpened(settingsFile)) return std::nullopt;
    const QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    if (!store.contains(kGooglePasswordKey)) return std::nullopt;
    return store.value(kGooglePasswordKey).toString().toStdString();
}

void Settings::eraseOlderPassword(const std::string& settingsFile) {
    if (!mayBeOpened(settingsFile)) return;
    QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    if (!store.contains(kGooglePasswordKey)) return;
    store.remove(kGooglePasswordKey);
    store.sync();
    ownerOnly(settingsFile);
}

namespace {

QString mappingKey(const std::string& headerKey) {
    return QStringLiteral("%1/%2").arg(QLatin1String(kImportMappingsGroup), QString::fromStdString(headerKey));
}

} // namespace

std::optional<std::string> Settings::importMapping(const std::string& settingsFile, const std::string& headerKey) {
    if (!mayBeOpened(settingsFile)) return std::nullopt;
    const QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    const QString key = mappingKey(headerKey);
    if (!store.contains(key) || !store.value(key).canConvert<QString>()) return std::nullopt;
    return store.value(key).toString().toStdString();
}

Settings::Written Settings::rememberImportMapping(const std::string& settingsFile, const std::string& headerKey,
                                                  const std::string& mapping) {
    if (!mayBeOpened(settingsFile)) return Written::NotASettingsFile;
    if (makePrivateFolder(std::filesystem::path(settingsFile).parent_path().string())) return Written::NotWritable;
    QSettings store(QString::fromStdString(settingsFile), QSettings::IniFormat);
    if (store.status() == QSettings::FormatError) return Written::NotASettingsFile;
    store.setValue(mappingKey(headerKey), QString::fromStdString(mapping));
    store.sync();
    if (store.status() == QSettings::AccessError) return Written::NotWritable;
    if (store.status() == QSettings::FormatError) return Written::NotASettingsFile;
    ownerOnly(settingsFile);
    return Written::Yes;
}

std::string Settings::userFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Brindlet/Brindlet.ini";
}

} // namespace brindlet
