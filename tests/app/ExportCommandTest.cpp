// `brindlet export` at its edges, run as a script runs it: where it refuses to write, what it
// does to the working file (nothing, but for one upgrade of an older file, under the lock), how
// it waits for another program, and that an export it cannot finish is never called a success.
#include "BrindletProcess.h"
#include "LedgerFiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLockFile>

#include <iostream>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

const QStringList kJanuary{"export", "--data",     "transactions", "--format",  "csv",
                           "--from", "2026-01-01", "--to",         "2026-01-31"};

// The command on a data folder of its own, with the ledger in place.
class ExportCommand : public ChildProcess {
public:
    ExportCommand() : ChildProcess(BRINDLET_EXECUTABLE) {
        QDir().mkpath(dataFolder());
        environment.insert("TZ", "UTC");
    }
    void writeLedger(const QByteArray& bytes) {
        QFile file(workingFile());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    // A file of an older Brindlet: no accounts table yet, no indexes.
    void writeOlderLedger() {
        QFile::remove(workingFile());
        Database file;
        file.open(workingFile().toStdString());
        runFixture(file, "before_accounts.sql");
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    // Runs the export with these arguments after the January ones.
    bool exportWith(const QStringList& more = {}) { return run(kJanuary + more); }
    int status() const { return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1; }
    QString errors() { return stderrText.isEmpty() ? stderrText = process.readAllStandardError() : stderrText; }
    // The one line a script reads on standard error.
    bool saysInOneLine(const QString& words) {
        return errors().count('\n') == 1 && errors().startsWith("brindlet export: ") && errors().contains(words);
    }

    QString stderrText;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Every way --output can name Brindlet's own files, and what is not a file: refused with one line
// and status 1, everything left as it was.
TEST(ExportCommandTest, AnOutputThatIsBrindletsOwnOrNoFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<QString(ExportCommand&)> output; // sets the case up, answers the --output path
        const char* says;
    };
    const Case cases[] = {
        {"the working file", [](ExportCommand& c) { return c.workingFile(); }, "one of Brindlet's own files"},
        {"a symbolic link to the working file",
         [](ExportCommand& c) {
             QFile::link(c.workingFile(), c.path("ledger.csv"));
             return c.path("ledger.csv");
         },
         "one of Brindlet's own files"},
        {"a hard link to the working file",
         [](ExportCommand& c) {
             fs::create_hard_link(c.workingFile().toStdString(), c.path("hard.csv").toStdString());
             return c.path("hard.csv");
         },
         "one of Brindlet's own files"},
        {"a link to a journal that is not there yet",
         [](ExportCommand& c) {
             QFile::link(c.workingFile() + "-journal", c.path("journal.csv"));
             return c.path("journal.csv");
         },
         "one of Brindlet's own files"},
        {"the lock",
         [](ExportCommand& c) {
             writeFile(c.dataFolder() + "/Brindlet.lock", "4242\nbrindlet\n");
             return c.dataFolder() + "/Brindlet.lock";
         },
         "one of Brindlet's own files"},
        {"a new name in the data folder, through a linked folder",
         [](ExportCommand& c) {
             QFile::link(c.dataFolder(), c.path("data-link"));
             return c.path("data-link/new.csv");
         },
         "one of Brindlet's own files"},
        {"a pipe",
         [](ExportCommand& c) {
             ::mkfifo(c.path("pipe").toLocal8Bit(), 0600);
             return c.path("pipe");
         },
         "not a regular file"},
        // A node of its own, like /dev/null (never the machine's own: a regression would replace it).
        {"a device",
         [](ExportCommand& c) {
             ::mknod(c.path("null").toLocal8Bit(), S_IFCHR | 0666, makedev(1, 3));
             return c.path("null");
         },
         "not a regular file"},
        {"a folder", [](ExportCommand& c) { return c.folder.path(); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportCommand command;
        command.writeLedger(ledgerBytes());
        const QString output = c.output(command);
        if (!QFileInfo::exists(output) && std::string(c.name) == "a device") {
            std::cout << "[ skipped  ] a device: only root makes device nodes\n";
            continue;
        }
        const QByteArray ledger = fileBytes(command.workingFile());
        const QStringList before = QDir(command.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden);
        struct stat was {};
        ::stat(output.toLocal8Bit(), &was);
        ASSERT_TRUE(command.exportWith({"--output", output}));
        EXPECT_EQ(command.status(), 1);
        EXPECT_TRUE(command.saysInOneLine("refusing to write " + output + ": it is " + c.says))
            << command.errors().toStdString();
        EXPECT_EQ(fileBytes(command.workingFile()), ledger);
        EXPECT_EQ(QDir(command.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
        struct stat is {};
        ::stat(output.toLocal8Bit(), &is);
        EXPECT_EQ(is.st_mode, was.st_mode) << "a pipe stays a pipe, a device a device";
        EXPECT_EQ(is.st_ino, was.st_ino);
    }
}

// A page of the entries damaged, as a disk may leave it: the export ends with the engine's words
// and status 1, and an earlier export file stays as it was rather than taking a part of the range.
TEST(ExportCommandTest, AReadThatFailsEndsTheExportAndLeavesTheOutputAsItWas) {
    ExportCommand command;
    command.writeLedger(ledgerBytes());
    Database probe;
    probe.open(command.workingFile().toStdString());
    Statement middle(probe.handle(), "SELECT pageno FROM dbstat WHERE name = 'tblTransactions' AND pagetype = 'leaf' "
                                     "ORDER BY pageno LIMIT 1 OFFSET 20");
    ASSERT_EQ(middle.step(), SQLITE_ROW);
    const int page = middle.columnInt(0);
    middle.finalize();
    probe.close();
    ASSERT_TRUE(damagePage(command.workingFile(), page));
    const QByteArray damaged = fileBytes(command.workingFile());
    writeFile(command.path("january.csv"), "the earlier export\r\n");

    ASSERT_TRUE(command.run({"export", "--data", "transactions", "--format", "csv", "--from", "2026-01-01", "--to",
                             "2026-12-31", "--output", command.path("january.csv")}));
    EXPECT_EQ(command.status(), 1);
    EXPECT_TRUE(command.saysInOneLine("Could Not Read Entries (database disk image is malformed)"))
        << command.errors().toStdString();
    EXPECT_EQ(fileBytes(command.path("january.csv")), "the earlier export\r\n");
    EXPECT_EQ(QDir(command.folder.path()).entryList({"january.csv*"}), QStringList{"january.csv"});
    EXPECT_EQ(fileBytes(command.workingFile()), damaged);

    ExportCommand toStandardOutput;
    toStandardOutput.writeLedger(damaged);
    ASSERT_TRUE(toStandardOutput.run(
        {"export", "--data", "transactions", "--format", "qif", "--from", "2026-01-01", "--to", "2026-12-31"}));
    EXPECT_EQ(toStandardOutput.status(), 1);
    EXPECT_TRUE(toStandardOutput.saysInOneLine("database disk image is malformed"));
}

// The export reads the working file while a window holds the data folder, and changes nothing.
// An older file is brought up to date once, as a start of Brindlet would, and only while no
// window holds the folder.
TEST(ExportCommandTest, TheWorkingFileIsOnlyReadAndAnOlderOneUpgradedOnceUnderTheLock) {
    ExportCommand command;
    command.writeLedger(ledgerBytes());
    const QByteArray current = fileBytes(command.workingFile());
    {
        QLockFile window(command.dataFolder() + "/Brindlet.lock");
        ASSERT_TRUE(window.tryLock(0));
        ASSERT_TRUE(command.exportWith());
        EXPECT_EQ(command.status(), 0) << command.errors().toStdString();
        EXPECT_TRUE(command.process.readAllStandardOutput().startsWith("\"1/1/26"));
        EXPECT_EQ(fileBytes(command.workingFile()), current);

        ExportCommand older;
        older.environment = command.environment;
        older.writeOlderLedger();
        const QByteArray before = fileBytes(older.workingFile());
        ASSERT_TRUE(older.exportWith());
        EXPECT_EQ(older.status(), 1);
        EXPECT_TRUE(older.saysInOneLine("needs the upgrade a start of Brindlet makes, and Brindlet is already running"))
            << older.errors().toStdString();
        EXPECT_EQ(fileBytes(older.workingFile()), before);
    }

    ExportCommand older;
    older.environment = command.environment;
    ASSERT_TRUE(older.run(
        {"export", "--data", "transactions", "--format", "csv", "--from", "2020-01-01", "--to", "2020-12-31"}));
    EXPECT_EQ(older.status(), 0) << older.errors().toStdString();
    EXPECT_EQ(older.process.readAllStandardOutput().count("\r\n"), 2 + 2) << "the range, the header, two entries";
    const QByteArray upgraded = fileBytes(older.workingFile());
    ExportCommand again;
    again.environment = command.environment;
    ASSERT_TRUE(again.exportWith());
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(fileBytes(again.workingFile()), upgraded) << "the second export only reads";
    EXPECT_FALSE(QFile::exists(command.dataFolder() + "/Brindlet.lock"));
}

// Another program holding the file: the export waits as the window does, goes on when it is
// let go, and otherwise says the file is locked.
TEST(ExportCommandTest, AFileAnotherProgramHoldsIsWaitedForThenToldAsLocked) {
    ExportCommand command;
    command.writeLedger(ledgerBytes());
    Database holder;
    ASSERT_EQ(holder.open(command.workingFile().toStdString()), SQLITE_OK);
    ASSERT_EQ(holder.run("BEGIN EXCLUSIVE"), SQLITE_DONE);
    command.start(kJanuary);
    ASSERT_TRUE(command.process.waitForStarted(10000));
    QThread::msleep(700);
    holder.run("ROLLBACK");
    ASSERT_TRUE(command.process.waitForFinished(30000));
    EXPECT_EQ(command.status(), 0) << command.errors().toStdString();

    ExportCommand held;
    held.environment = command.environment;
    ASSERT_EQ(holder.run("BEGIN EXCLUSIVE"), SQLITE_DONE);
    ASSERT_TRUE(held.exportWith());
    holder.run("ROLLBACK");
    EXPECT_EQ(held.status(), 1);
    EXPECT_TRUE(held.saysInOneLine("is locked by another program (database is locked)")) << held.errors().toStdString();
}

// Output that cannot all be written: the reason in words (a full disk as such), status 1, and an
// earlier file whole.
TEST(ExportCommandTest, AnOutputThatCannotAllBeWrittenIsToldAndLeavesTheEarlierFile) {
    ExportCommand full;
    full.writeLedger(ledgerBytes());
    full.process.setStandardOutputFile("/dev/full");
    ASSERT_TRUE(full.exportWith());
    EXPECT_EQ(full.status(), 1);
    EXPECT_TRUE(full.saysInOneLine("cannot write standard output: the disk is full (No space left on device)"))
        << full.errors().toStdString();

    ExportCommand limited;
    limited.writeLedger(ledgerBytes());
    writeFile(limited.path("all.csv"), "the earlier export\r\n");
    // No file above 4 KB, as a nearly full disk would have it; the entries of a year take more.
    limited.process.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(limited.run({"export", "--data", "transactions", "--format", "csv", "--from", "2026-01-01", "--to",
                             "2026-12-31", "--output", limited.path("all.csv")}));
    EXPECT_EQ(limited.status(), 1);
    EXPECT_TRUE(limited.saysInOneLine("cannot write " + limited.path("all.csv") + ": File too large"))
        << limited.errors().toStdString();
    EXPECT_EQ(fileBytes(limited.path("all.csv")), "the earlier export\r\n");
    EXPECT_EQ(QDir(limited.folder.path()).entryList({"all.csv*"}), QStringList{"all.csv"});
}

// A minute the clocks skip is told as such; a day whose midnight they skip starts when it starts.
TEST(ExportCommandTest, AMinuteTheClocksSkipIsToldAsSuch) {
    struct Case {
        const char* zone;
        QStringList range;
        int status;
        const char* says; // on standard error, or the range line on standard output (ICU's narrow space before AM)
    };
    const Case cases[] = {
        {"Europe/Berlin",
         {"--from", "2026-03-29T02:30", "--to", "2026-03-31"},
         2,
         "--from \"2026-03-29T02:30\" does not exist here: the clocks skip that minute on that day"},
        {"Europe/Berlin",
         {"--from", "2026-03-01", "--to", "2026-03-29T02:00"},
         2,
         "--to \"2026-03-29T02:00\" does not exist here"},
        {"Europe/Berlin",
         {"--from", "2026-03-29T01:59", "--to", "2026-03-29T03:00"},
         0,
         "\"3/29/26, 1:59\u202FAM\",-,\"3/29/26, 3:00\u202FAM\","},
        {"America/Sao_Paulo",
         {"--from", "2018-11-04", "--to", "2018-11-04"},
         0,
         "\"11/4/18, 1:00\u202FAM\",-,\"11/4/18, 11:59\u202FPM\","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.join(' ').toStdString());
        ExportCommand command;
        command.writeLedger(ledgerBytes());
        command.environment.insert("TZ", c.zone);
        command.environment.insert("LANG", "en_US.UTF-8");
        command.environment.insert("LC_ALL", "en_US.UTF-8");
        ASSERT_TRUE(command.run(QStringList{"export", "--data", "transactions", "--format", "csv"} + c.range));
        EXPECT_EQ(command.status(), c.status) << command.errors().toStdString();
        if (c.status == 2)
            EXPECT_TRUE(command.saysInOneLine(c.says)) << command.errors().toStdString();
        else
            EXPECT_TRUE(command.process.readAllStandardOutput().startsWith(c.says));
    }
}
