// A Brindlet without screens for the shutdown tests: the process edges of the real program around
// one changed record that only the last write-back saves. Prints "ready" once the change is made;
// a line "scan" on standard input reads every transaction row, as a figure of a screen would.
#include "app/ProcessSetup.h"
#include "app/ShutdownWriteBack.h"
#include "app/StartupProblem.h"
#include "app/TerminationSignals.h"
#include "core/AppDelegate.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    brindlet::setUpProcess();
    QApplication app(argc, argv);
    brindlet::quitOnTerminationSignals(app);
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    brindlet::AppDelegate delegate(brindlet::AppEnvironment{folder, BRINDLET_SEED_DIR, folder + "/settings.ini", {}});
    if (const auto problem = delegate.applicationDidFinishLaunching()) return brindlet::reportFileProblem(*problem);
    brindlet::ShutdownWriteBack shutdown(delegate, delegate.workingDatabasePath());

    delegate.addTransaction(brindlet::SpendSubCategory("Food", ""), "1.00", "Shop", "as typed", "");
    delegate.loadTransactions();
    delegate.transactions().at(0)->setMemo("changed before the end");
    QWidget window;
    window.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0) return input.setEnabled(false);
        delegate.database()->run("SELECT sum(length(MEMO)) FROM tblTransactions NOT INDEXED");
    });
    std::printf("ready\n");
    std::fflush(stdout);

    const int result = app.exec();
    shutdown.writeBack();
    return result;
}
