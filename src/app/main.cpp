#include "ApplicationWindow.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "ProcessSetup.h"
#include "ShutdownWriteBack.h"
#include "SingleInstance.h"
#include "StartupProblem.h"
#include "TerminationSignals.h"
#include "core/AppDelegate.h"
#include "export/DesktopLinkOpener.h"
#include "settings/DesktopIdentity.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>

#include <string_view>

int main(int argc, char** argv) {
    brindlet::setUpProcess();
    // A command runs without a window.
    if (argc > 1 && std::string_view(argv[1]) == "export") return brindlet::runExportCommand(argc, argv);
    const brindlet::CommandLine commandLine = brindlet::CommandLine::handle(argc, argv);
    if (commandLine.finished()) return commandLine.exitCode();

    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlet");
    brindlet::quitOnTerminationSignals(app);
    brindlet::DesktopLinkOpener::install();

    const QString resources =
        QDir::cleanPath(QDir(QApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
    brindlet::toolkit::setResourceFolder(resources);
    brindlet::toolkit::loadTranslations();
    brindlet::useDesktopIdentity(brindlet::kApplicationID);

    auto environment = brindlet::AppEnvironment::standard(resources.toStdString());
    brindlet::SingleInstance instance(environment.documentsFolder);
    if (const auto problem = instance.lock()) return brindlet::reportFileProblem(*problem);

    brindlet::ApplicationWindow window;
    brindlet::AppDelegate delegate(std::move(environment), &window);
    if (const auto problem = delegate.applicationDidFinishLaunching()) return brindlet::reportFileProblem(*problem);
    brindlet::ShutdownWriteBack shutdown(delegate, delegate.workingDatabasePath());
    // A URL given on the command line is a request to open it.
    if (commandLine.url()) delegate.applicationHandleOpenURL(commandLine.url());
    const int result = app.exec();
    shutdown.writeBack();
    return result;
}
