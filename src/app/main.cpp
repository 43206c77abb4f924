#include "ApplicationWindow.h"
#include "ProcessSetup.h"
#include "ShutdownWriteBack.h"
#include "SingleInstance.h"
#include "StartupProblem.h"
#include "TerminationSignals.h"
#include "core/AppDelegate.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    brindlet::setUpProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlet");
    brindlet::quitOnTerminationSignals(app);

    const QString resources =
        QDir::cleanPath(QDir(QApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
    brindlet::toolkit::setResourceFolder(resources);
    brindlet::toolkit::loadTranslations();

    auto environment = brindlet::AppEnvironment::standard(resources.toStdString());
    brindlet::SingleInstance instance(environment.documentsFolder);
    if (const auto problem = instance.lock()) return brindlet::reportFileProblem(*problem);

    brindlet::ApplicationWindow window;
    brindlet::AppDelegate delegate(std::move(environment), &window);
    if (const auto problem = delegate.applicationDidFinishLaunching()) return brindlet::reportFileProblem(*problem);
    brindlet::ShutdownWriteBack shutdown(delegate, delegate.workingDatabasePath());
    // A URL given on the command line is a request to open it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) delegate.applicationHandleOpenURL(arguments.at(1).toStdString());
    const int result = app.exec();
    shutdown.writeBack();
    return result;
}
