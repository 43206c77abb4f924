#include "AppEnvironment.h"

#include "KeychainCredentialStore.h"
#include "Settings.h"

#include <QStandardPaths>

namespace brindlet {

AppEnvironment AppEnvironment::standard(const std::string& resourceFolder) {
    AppEnvironment environment;
    // Named, not the application's own, so the settings program finds the ledger's folder too.
    environment.documentsFolder =
        (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Brindlet").toStdString();
    environment.resourceFolder = resourceFolder;
    environment.settingsFile = Settings::userFile();
    environment.credentials = std::make_shared<KeychainCredentialStore>();
    return environment;
}

} // namespace brindlet
