/*
 * Starts the program in one of two ways: a known first word hands the run to a command and returns
 * its status; otherwise the window is built and the event loop runs until it ends. The way to the
 * window has a fixed order: command line, application object, resources and translations, the data
 * folder's lock, then the ledger. If the ledger does not open, the user may be offered a snapshot,
 * and the start is tried once more with that in place.
 */
#include "BrindletMain.h"

#include "ApplicationWindow.h"
#include "BalanceCommand.h"
#include "BackupCommand.h"
#include "BackupWords.h"
#include "CommandLine.h"
#include "DailySnapshot.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "JournalCommands.h"
#include "ProcessSetup.h"
#include "ShutdownWriteBack.h"
#include "SingleInstance.h"
#include "StartupProblem.h"
#include "TerminationSignals.h"
#include "backup/Restore.h"
#include "core/AppDelegate.h"
#include "core/UserText.h"
#include "export/DesktopLinkOpener.h"
#include "settings/DesktopIdentity.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>

#include <ctime>
#include <memory>
#include <string_view>

namespace brindlet {

QString installedResourceFolder() {
    // cleanPath() folds the relative part into the folder: with a relative path of "../share", a
    // program in /opt/b/bin gets /opt/b/share.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
}

int brindletMain(int argc, char** argv, const std::function<void()>& started) {
    setUpProcess();
    // A command runs without a window.
    if (argc > 1 && std::string_view(argv[1]) == "export") return runExportCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "balance") return runBalanceCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "backup") return runBackupCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "history") return runHistoryCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "undo") return runUndoCommand(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "import") return runImportCommand(argc, argv);
    // Handled before QApplication is made, which ends the program when it finds no display; help,
    // version and refused arguments thus work on a bare terminal too.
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
    // Locked before the ledger is opened and declared before the delegate, so it is destroyed
    // after it: the folder stays locked for as long as the delegate exists.
    SingleInstance instance(environment.documentsFolder);
    if (const auto problem = instance.lock()) return reportFileProblem(*problem);

    // The delegate is given a pointer to this window, and locals are destroyed in reverse order,
    // so the window must be declared first to outlive it.
    ApplicationWindow window;
    auto delegate = std::make_unique<AppDelegate>(environment, &window);
    // Kept as a copy, since the restore below needs the path after the delegate is gone.
    const std::string workingFile = delegate->workingDatabasePath();
    if (const auto problem = delegate->applicationDidFinishLaunching()) {
        // With no snapshot to offer, the problem is reported; a declined offer ends with
        // kExitUnusableFile; only an accepted one goes on to the restore.
        const auto offered = snapshotToOffer(*problem, workingFile);
        if (!offered) return reportFileProblem(*problem);
        if (!offerSnapshot(*problem, *offered)) return kExitUnusableFile;
        // The damaged file is let go of before the snapshot takes its place; then the start begins anew.
        delegate->applicationWillTerminate();
        delegate.reset();
        const backup::Restored restored =
            backup::restoreSnapshot(workingFile, offered->id, static_cast<double>(std::time(nullptr)));
        if (!restored) return reportFileProblem({workingFile, restoredText(restored)});
        delegate = std::make_unique<AppDelegate>(environment, &window);
        // A second failure is reported without another offer, so the start cannot go round in
        // circles.
        if (const auto again = delegate->applicationDidFinishLaunching()) return reportFileProblem(*again);
        window.showAlert(userText(QT_TRANSLATE_NOOP("Brindlet", "Snapshot Restored")), restoredText(restored, true));
    }
    // Made only after a possible restore, which replaces the delegate: it must be given the one in
    // use from here on.
    ShutdownWriteBack shutdown(*delegate, workingFile);
    DailySnapshot dailySnapshot(workingFile);
    // A URL given on the command line is a request to open it.
    if (commandLine.url()) delegate->applicationHandleOpenURL(commandLine.url());
    const int result = app.exec();
    shutdown.writeBack();
    return result;
}

} // namespace brindlet
