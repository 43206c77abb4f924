#include "DesktopIdentity.h"
#include "SettingsWindow.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>

// The settings program: edits what Brindlet reads when it starts.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A name of its own, so the desktop does not take its window for the ledger's; the settings
    // file is the ledger's all the same (AppEnvironment names it).
    QApplication::setApplicationName("brindlet-settings");

    const QString resources =
        QDir::cleanPath(QDir(QApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
    brindlet::toolkit::setResourceFolder(resources);
    brindlet::toolkit::loadTranslations();
    brindlet::useDesktopIdentity(brindlet::kSettingsApplicationID);

    brindlet::SettingsWindow window(brindlet::AppEnvironment::standard(resources.toStdString()));
    window.show();
    return app.exec();
}
