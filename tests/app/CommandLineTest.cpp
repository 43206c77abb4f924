/*
 * Checks the command line from two sides: by running the built executable and reading its exit
 * status and streams, and by calling CommandLine::parse inside the test process. The helper
 * brindlet() serves the runs that answer and exit by themselves, on fresh folders. Requests that
 * would open a window go through parse alone, so they need no display. The settings test drives
 * its own QProcess, because that child stays alive and has to be watched and then ended.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

using brindlet::CommandLine;

struct Answer {
    int exitCode;
    QString out, err;
};

// Runs the real executable with no display at all: what it answers here needs none.
Answer brindlet(const QStringList& arguments) {
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", folder.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    // An inherited QT_QPA_PLATFORM such as offscreen would let a run that needs a display pass
    // unnoticed, so it goes too.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(BRINDLET_EXECUTABLE, arguments);
    EXPECT_TRUE(process.waitForFinished(10000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        const Answer run = brindlet({help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("Usage: brindlet [options] [URL]\n")) << run.out.toStdString();
        for (const char* option : {"--help", "--version", "--settings"})
            EXPECT_TRUE(run.out.contains(option)) << option;
        // Qt's own options are taken quietly, not offered.
        EXPECT_FALSE(run.out.contains("platform"));
        EXPECT_EQ(run.err, "");
    }
    for (const char* version : {"--version", "-v"}) {
        const Answer run = brindlet({version});
        EXPECT_EQ(run.exitCode, 0) << version;
        // The literals join at compile time, so BRINDLET_VERSION must be a string literal. The
        // whole output is compared, so an extra line fails.
        EXPECT_EQ(run.out, "brindlet " BRINDLET_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, ABadOptionGetsOneLineAndANonZeroStatus) {
    const std::pair<QStringList, QString> cases[] = {
        {{"--bogus"}, "brindlet: Unknown option 'bogus'. Try 'brindlet --help'.\n"},
        {{"-x"}, "brindlet: Unknown option 'x'. Try 'brindlet --help'.\n"},
        {{"first:url", "second:url"}, "brindlet: Expected at most one URL, got 2. Try 'brindlet --help'.\n"},
        {{"--settings", "some:url"}, "brindlet: --settings takes no URL. Try 'brindlet --help'.\n"},
        {{"-platform"}, "brindlet: Missing value after '-platform'. Try 'brindlet --help'.\n"},
        {{"--version=2"}, "brindlet: Unexpected value after '--version'. Try 'brindlet --help'.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Answer run = brindlet(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, message);
        // Standard output stays empty on an error, so a script that reads it never takes the
        // message for an answer.
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, AURLIsARequestToOpenItBesideQtsOwnOptions) {
    struct Case {
        QStringList arguments;
        std::optional<std::string> url;
    };
    // The first element is the program's name, as in argv, so {"brindlet"} alone means no URL.
    // "offscreen" and "fusion" are taken as values of the options before them, while -reverse
    // takes none and leaves "x:y" as the URL. After "--" even a word with leading dashes is a URL.
    const Case cases[] = {
        {{"brindlet"}, std::nullopt},
        {{"brindlet", "brindlet://open?x=1"}, "brindlet://open?x=1"},
        {{"brindlet", "-platform", "offscreen", "mailto:someone@example.com"}, "mailto:someone@example.com"},
        {{"brindlet", "--style", "fusion", "-reverse", "x:y"}, "x:y"},
        {{"brindlet", "--", "--not-an-option"}, "--not-an-option"},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action(), CommandLine::Action::OpenWindow) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.url(), c.url) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(CommandLine::parse({"brindlet", "--settings"}).action(), CommandLine::Action::OpenSettings);
}

TEST(CommandLine, SettingsStartsTheSettingsProgram) {
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlet-test-bus");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(BRINDLET_EXECUTABLE, {"--settings"});
    // Without a started child there is no process id to build the /proc path from, so the test
    // stops here.
    ASSERT_TRUE(process.waitForStarted(10000));
    // The same process goes on as the settings program.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    QString running;
    // Until the switch the link still names the first executable, so it is read again every 50 ms,
    // for about 10 seconds at most.
    for (int waited = 0; waited < 10000 && !running.endsWith("/brindlet-settings"); waited += 50) {
        QThread::msleep(50);
        running = QFile::symLinkTarget(exe);
    }
    EXPECT_TRUE(running.endsWith("/brindlet-settings")) << running.toStdString();
    // The settings program does not end by itself. Waiting for its end also keeps the temporary
    // folder in place while it runs.
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(10000));
}

} // namespace
