#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <csignal>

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
    VirtualDisplay display;
    if (!display.isReady()) GTEST_SKIP() << "no Xvfb to lose";
    ShutdownChild child;
    display.showOn(child);
    child.startInFolder();
    ASSERT_TRUE(child.waitForLine("ready")) << child.process.readAllStandardError().toStdString();
    ASSERT_TRUE(display.end());
    ASSERT_TRUE(child.process.waitForFinished(10000));
    const std::string errors = child.process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("connection broke"), std::string::npos) << errors;
    EXPECT_EQ(child.memoInTheFile(), "changed before the end") << errors;
}
