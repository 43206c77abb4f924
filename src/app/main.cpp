#include "ApplicationWindow.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "core/AppDelegate.h"
#include "export/DesktopLinkOpener.h"
#include "settings/DesktopIdentity.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop like closing the window, so the shutdown sequence runs.
void quitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // A command runs without a window.
    if (argc > 1 && std::string_view(argv[1]) == "export") return brindlet::runExportCommand(argc, argv);
    const brindlet::CommandLine commandLine = brindlet::CommandLine::handle(argc, argv);
    if (commandLine.finished()) return commandLine.exitCode();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brindlet");
    quitOnTerminationSignals(app);
    brindlet::DesktopLinkOpener::install();

    const QString resources =
        QDir::cleanPath(QDir(QApplication::applicationDirPath()).filePath(BRINDLET_RESOURCE_RELPATH));
    brindlet::toolkit::setResourceFolder(resources);
    brindlet::toolkit::loadTranslations();
    brindlet::useDesktopIdentity(brindlet::kApplicationID);

    brindlet::ApplicationWindow window;
    brindlet::AppDelegate delegate(brindlet::AppEnvironment::standard(resources.toStdString()), &window);
    delegate.applicationDidFinishLaunching();
    // A URL given on the command line is a request to open it.
    if (commandLine.url()) delegate.applicationHandleOpenURL(commandLine.url());
    const int result = app.exec();
    delegate.applicationWillTerminate();
    return result;
}
