/*
 * Runs the real executable as a child process and judges it from outside: by its exit, its
 * standard error, and the files and modes it leaves. The environment names the folders, so copying
 * it from one object to another puts both programs on the same data. A test sets the environment
 * up first, then starts the program; checks of the running program come before endWith(), checks
 * of its exit code after it.
 */
#include "BrindletProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace brindlet::test;

namespace {

class BrindletProcess : public ChildProcess {
public:
    BrindletProcess() : ChildProcess(BRINDLET_EXECUTABLE) {}

    // Started, with its working file in place and its event loop reached.
    bool startAndSettle() {
        start();
        if (!process.waitForStarted(10000) || !waitFor([this] { return QFile::exists(workingFile()); })) return false;
        // The working file is in place before the event loop runs. The pause covers the gap, and
        // the check after it catches a program that ended meanwhile.
        QThread::msleep(300);
        return process.state() == QProcess::Running;
    }

    // True means only that the process was gone within 10 seconds; how it ended is for the caller
    // to read from exitStatus() and exitCode().
    bool endWith(int signal) {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        return process.waitForFinished(10000);
    }
};

// Gives 0 when the path cannot be read, so a missing file fails a comparison with 0600 or 0700.
// The mask keeps the setuid, setgid and sticky bits, so these must be clear too.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(BrindletProcess, TermIntAndHupEndItWithStatusZero) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        BrindletProcess brindlet;
        ASSERT_TRUE(brindlet.startAndSettle()) << signal;
        ASSERT_TRUE(brindlet.endWith(signal)) << signal;
        // A signal left to its default action would kill the process and show as CrashExit;
        // NormalExit means the program caught it and left by itself.
        EXPECT_EQ(brindlet.process.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(brindlet.process.exitCode(), 0) << signal;
        EXPECT_FALSE(QFile::exists(brindlet.dataFolder() + "/Brindlet.lock")) << signal;
    }
}

TEST(BrindletProcess, AFirstStartMakesItsFilesAndFoldersForTheOwnerOnly) {
    BrindletProcess brindlet;
    ASSERT_TRUE(brindlet.startAndSettle());
    EXPECT_EQ(modeOf(brindlet.workingFile()), 0600u);
    EXPECT_EQ(modeOf(brindlet.dataFolder()), 0700u);
    EXPECT_EQ(modeOf(brindlet.environment.value("XDG_DATA_HOME")), 0700u);
    EXPECT_EQ(modeOf(brindlet.dataFolder() + "/Brindlet.lock"), 0600u);
    ASSERT_TRUE(brindlet.endWith(SIGTERM));
}

TEST(BrindletProcess, ASecondStartOnTheSameDataFolderSaysBrindletIsRunning) {
    BrindletProcess first;
    ASSERT_TRUE(first.startAndSettle());

    BrindletProcess second;
    second.environment = first.environment;
    ASSERT_TRUE(second.run());
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.process.exitCode(), 0);
    EXPECT_TRUE(second.process.readAllStandardError().contains("Brindlet is already running"));
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // Once the first is gone, a start works again; so it does after one that was killed.
    ASSERT_TRUE(first.endWith(SIGTERM));
    // SIGKILL goes first: it gives no chance to tidy up, so the second round has to start over
    // whatever the killed one left behind.
    for (const int end : {SIGKILL, SIGTERM}) {
        BrindletProcess next;
        next.environment = first.environment;
        ASSERT_TRUE(next.startAndSettle()) << next.process.readAllStandardError().toStdString();
        ASSERT_TRUE(next.endWith(end));
    }
}

TEST(BrindletProcess, OtherDataFoldersRunSideBySide) {
    BrindletProcess one;
    BrindletProcess two;
    ASSERT_TRUE(one.startAndSettle());
    ASSERT_TRUE(two.startAndSettle());
    ASSERT_TRUE(one.endWith(SIGTERM));
    ASSERT_TRUE(two.endWith(SIGTERM));
    EXPECT_EQ(one.process.exitCode(), 0);
    EXPECT_EQ(two.process.exitCode(), 0);
}

TEST(BrindletProcess, AFirstCopyThatFailsTellsTheUserLeavesNoWorkingFileAndIsTriedAgain) {
    BrindletProcess full;
    // The data folder takes no file above 8 KB, as a nearly full disk would.
    full.process.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        // A write past 8192 bytes raises SIGXFSZ, which kills by default. Ignored, and still
        // ignored after exec, it lets the write fail with an error the program can report.
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(full.run());
    EXPECT_EQ(full.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(full.process.exitCode(), 0);
    EXPECT_TRUE(full.process.readAllStandardError().contains("could not put its starting file in place"));
    EXPECT_FALSE(QFile::exists(full.workingFile()));
    EXPECT_FALSE(QFile::exists(full.workingFile() + ".partial"));

    BrindletProcess freed;
    // Only the environment is taken over, not the child modifier, so the same folder is used
    // without the size limit.
    freed.environment = full.environment;
    ASSERT_TRUE(freed.startAndSettle());
    EXPECT_GT(QFileInfo(freed.workingFile()).size(), 8192);
    ASSERT_TRUE(freed.endWith(SIGTERM));
}

// A pipe where the settings file belongs holds up no start: it is never opened.
TEST(BrindletProcess, APipeWhereTheSettingsFileBelongsHoldsUpNoStart) {
    BrindletProcess brindlet;
    const QString settings = brindlet.environment.value("XDG_CONFIG_HOME") + "/Brindlet/Brindlet.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a program
    // that opened it would hang in its start.
    ASSERT_EQ(::mkfifo(settings.toLocal8Bit(), 0600), 0);
    ASSERT_TRUE(brindlet.startAndSettle()) << brindlet.process.readAllStandardError().toStdString();
    ASSERT_TRUE(brindlet.endWith(SIGTERM));
    EXPECT_EQ(brindlet.process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(settings).isFile()) << "the pipe stays a pipe";
}

// On a real display, with no session bus named, so libdbus looks for one through the X server:
// the sanitizer build's leak check passes on the whole program too.
TEST(BrindletProcess, OnARealDisplayItStartsAndEndsCleanly) {
    VirtualDisplay display;
    if (!display.isReady()) GTEST_SKIP() << "no Xvfb";
    BrindletProcess brindlet;
    display.showOn(brindlet);
    brindlet.environment.remove("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(brindlet.startAndSettle());
    ASSERT_TRUE(brindlet.endWith(SIGTERM));
    EXPECT_EQ(brindlet.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brindlet.process.exitCode(), 0) << brindlet.process.readAllStandardError().toStdString();
}
