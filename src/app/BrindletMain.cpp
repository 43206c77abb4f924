#include "BrindletMain.h"

#include "ApplicationWindow.h"
#include "BalanceCommand.h"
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

namespace brindlet {

QString installedResourceFolder() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
}

int brindletMain(int argc, char** argv, const std::function<void()>& started) {
    setUpProcess();
    // A command runs without a window.
    if (argc > 1 && std::string_view(argv[1]) == "export") return runExportCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "balance") return runBalanceCommand(argc, argv);
    const CommandLine commandLine = CommandLine::handle(argc, argv);
    if (commandLine.finished()) return commandLine.exitCode();

    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlet");
    if (started) started();
    quitOnTerminationSignals(app);
    DesktopLinkOpener::install();

    const QString resources = installedResourceFolder();
    toolkit::setResourceFolder(resources);
    toolkit::loadTranslations();
    useDesktopIdentity(kApplicationID);

    auto environment = AppEnvironment::standard(resources.toStdString());
    SingleInstance instance(environment.documentsFolder);
    if (const auto problem = instance.lock()) return reportFileProblem(*problem);

    ApplicationWindow window;
    AppDelegate delegate(std::move(environment), &window);
    if (const auto problem = delegate.applicationDidFinishLaunching()) return reportFileProblem(*problem);
    ShutdownWriteBack shutdown(delegate, delegate.workingDatabasePath());
    // A URL given on the command line is a request to open it.
    if (commandLine.url()) delegate.applicationHandleOpenURL(commandLine.url());
    const int result = app.exec();
    shutdown.writeBack();
    return result;
}

} // namespace brindlet
