#include "AppEnvironment.h"

#include "KeychainCredentialStore.h"
#include "Settings.h"

#include <QStandardPaths>

namespace brindlet {

AppEnvironment AppEnvironment::standard(const std::string& resourceFolder) {
    AppEnvironment environment;
    environment.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    environment.resourceFolder = resourceFolder;
    environment.settingsFile = Settings::userFile();
    environment.credentials = std::make_shared<KeychainCredentialStore>();
    return environment;
}

} // namespace brindlet
