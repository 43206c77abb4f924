// A Brindlet without screens for the shutdown tests: the process edges of the real program around
// one changed record that only the last write-back saves. Prints "ready" once the change is made.
#include "app/ProcessSetup.h"
#include "app/ShutdownWriteBack.h"
#include "app/StartupProblem.h"
#include "app/TerminationSignals.h"
#include "core/AppDelegate.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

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
    std::printf("ready\n");
    std::fflush(stdout);

    const int result = app.exec();
    shutdown.writeBack();
    return result;
}
