#include "AppEnvironment.h"

#include "KeychainCredentialStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace brindlet {

AppEnvironment AppEnvironment::standard(const std::string& resourceFolder) {
    AppEnvironment environment;
    // Named, not the application's own, so the settings program finds the ledger's folder too.
    environment.documentsFolder =
        (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Brindlet").toStdString();
    environment.resourceFolder = resourceFolder;
    environment.settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Brindlet", "Brindlet").fileName().toStdString();
    environment.credentials = std::make_shared<KeychainCredentialStore>();
    return environment;
}

} // namespace brindlet
