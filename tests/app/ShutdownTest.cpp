/*
 * Ends a child program in three ways and reads from its file whether the last write-back happened.
 * The child saves a record with the memo "as typed", changes the memo in memory, says "ready" and
 * waits. A signal or a lost display must leave the changed memo in the file, a damaged page the
 * first one. A test has to wait for "ready" before it acts, and for the child's end before it
 * reads the memo.
 */
#include "BrindletProcess.h"
#include "LedgerFiles.h"

#include <gtest/gtest.h>

#include <QDir>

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
        // The highest ID is the child's own row, even in the test that seeds 3000 others.
        Statement memo(file.handle(), "SELECT MEMO FROM tblTransactions ORDER BY ID DESC LIMIT 1");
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
    // Shows that the lost connection ended the child, not something else.
    EXPECT_NE(errors.find("connection broke"), std::string::npos) << errors;
    EXPECT_EQ(child.memoInTheFile(), "changed before the end") << errors;
}

TEST(Shutdown, ADamagedPageMetWhileRunningIsSaidAndNothingMoreIsWritten) {
    ShutdownChild child;
    const QString working = child.documents() + "/BrindletDB.sql";
    QDir().mkpath(child.documents());
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ledgerBytes());
    }
    int middle = 0;
    {
        Database file;
        ASSERT_EQ(file.open(working.toStdString()), SQLITE_OK);
        // Takes the eleventh leaf page of the table, where rows lie; the scan reads the table
        // without an index and so must meet it.
        Statement leaf(file.handle(), "SELECT pageno FROM dbstat WHERE name = 'tblTransactions' AND pagetype = "
                                      "'leaf' ORDER BY pageno LIMIT 1 OFFSET 10");
        ASSERT_EQ(leaf.step(), SQLITE_ROW);
        middle = leaf.columnInt(0);
    }
    child.startInFolder();
    ASSERT_TRUE(child.waitForLine("ready")) << child.process.readAllStandardError().toStdString();

    // Damage a page behind the program's back, and move the change counter on, so it reads again.
    ASSERT_TRUE(damagePage(working, middle));
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite drops its cached pages when the counter at 24 has changed; the number at 92 has
        // to match it for the page count in the header to hold. The length 4 is given because the
        // bytes include zeros, which would end a plain string.
        for (const qint64 counter : {24, 92}) {
            file.seek(counter);
            file.write(QByteArray("\x7f\x00\x00\x01", 4));
        }
    }
    const QByteArray damaged = fileBytes(working);
    child.process.write("scan\n");
    ASSERT_TRUE(child.process.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(child.process.readAllStandardError());
    EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(child.process.exitCode(), 0);
    EXPECT_TRUE(errors.contains("brindlet: " + working + ": This file is damaged")) << errors.toStdString();
    // Compared byte by byte, so neither the write-back nor the closing of the file may have
    // written.
    EXPECT_EQ(fileBytes(working), damaged);
    EXPECT_EQ(child.memoInTheFile(), "as typed");
}
