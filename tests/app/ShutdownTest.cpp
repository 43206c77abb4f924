#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <csignal>
#include <random>

using namespace brindlet;
using namespace brindlet::test;

namespace {

class ShutdownChild : public ChildProcess {
public:
    ShutdownChild() : ChildProcess(SHUTDOWN_CHILD) {}
    QString documents() const { return folder.filePath("documents"); }
    void startInFolder() { start({documents()}); }

    // The memo of the one transaction, as the file holds it once the child is gone.
    std::string memoInTheFile() const {
        Database file;
        if (file.open((documents() + "/BrindletDB.sql").toStdString()) != SQLITE_OK) return "<no file>";
        Statement memo(file.handle(), "SELECT MEMO FROM tblTransactions");
        return memo.step() == SQLITE_ROW ? memo.columnText(0) : "<no row>";
    }
};

} // namespace

TEST(Shutdown, EachTerminationSignalWritesTheChangedRecordsBack) {
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        ShutdownChild child;
        child.startInFolder();
        ASSERT_TRUE(child.waitForLine("ready")) << child.process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(child.process.processId()), signal);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(child.process.exitCode(), 0) << signal;
        EXPECT_EQ(child.memoInTheFile(), "changed before the end") << signal;
    }
}

TEST(Shutdown, ALostDisplayStillWritesTheChangedRecordsBack) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb to lose";
    // A display number of our own, picked where no server has its lock.
    std::random_device seed;
    int display = 0;
    for (int tries = 0; tries < 50 && !display; ++tries) {
        const int candidate = 300 + static_cast<int>(seed() % 600);
        if (!QFile::exists(QString("/tmp/.X%1-lock").arg(candidate))) display = candidate;
    }
    ASSERT_NE(display, 0);
    QProcess server;
    server.start(xvfb, {QString(":%1").arg(display), "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    ASSERT_TRUE(server.waitForStarted(10000));

    ShutdownChild child;
    ASSERT_TRUE(child.waitFor([&] { return QFile::exists(QString("/tmp/.X11-unix/X%1").arg(display)); }));
    child.environment.insert("DISPLAY", QString(":%1").arg(display));
    child.environment.insert("QT_QPA_PLATFORM", "xcb");
    child.startInFolder();
    ASSERT_TRUE(child.waitForLine("ready")) << child.process.readAllStandardError().toStdString();
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(10000));
    ASSERT_TRUE(child.process.waitForFinished(10000));
    const std::string errors = child.process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("connection broke"), std::string::npos) << errors;
    EXPECT_EQ(child.memoInTheFile(), "changed before the end") << errors;
}
