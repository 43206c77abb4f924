#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// Runs the real executable on fresh XDG folders of its own.
class BrindletProcess {
public:
    BrindletProcess() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // No display and no session bus: the run can reach neither the user's desktop nor keychain.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlet-test-bus");
        process.setProcessEnvironment(environment);
        process.setProgram(BRINDLET_EXECUTABLE);
    }
    QString workingFile() const { return folder.filePath("data/Brindlet/BrindletDB.sql"); }

    bool waitForWorkingFile() {
        for (int waited = 0; waited < 10000; waited += 50) {
            if (QFile::exists(workingFile())) return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir folder;
    QProcess process;
};

TEST(BrindletProcess, AFirstStartCreatesTheWorkingFileAndTermEndsItWithStatusZero) {
    for (const int signal : {SIGTERM, SIGINT}) {
        BrindletProcess brindlet;
        brindlet.process.start();
        ASSERT_TRUE(brindlet.process.waitForStarted(10000));
        ASSERT_TRUE(brindlet.waitForWorkingFile());
        QThread::msleep(300); // let start-up reach the event loop
        ::kill(static_cast<pid_t>(brindlet.process.processId()), signal);
        ASSERT_TRUE(brindlet.process.waitForFinished(10000));
        EXPECT_EQ(brindlet.process.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(brindlet.process.exitCode(), 0) << signal;
    }
}

} // namespace
