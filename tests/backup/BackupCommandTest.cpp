/*
 * Runs the built executable as a child process and judges its backup subcommand from outside, by
 * exit status, the two output streams and the files left behind. A BackupLedger makes a working
 * file, install copies it into the child's data folder, and command performs one run and collects
 * its answer. Tests that restore take the snapshot's ID from the line that create printed, so
 * create has to succeed first. Status 0 stands for success, 1 for a refusal and 2 for bad
 * arguments.
 */
#include "BackupLedger.h"
#include "app/BrindletProcess.h"
#include "backup/Snapshot.h"
#include "core/WorkingFile.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <filesystem>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// The status stays -1 when the run itself failed, a value that no test here expects.
struct Answer {
    int status = -1;
    QString out, err;
};

// `brindlet ARGUMENTS` on the child's data folder, with no display.
Answer command(ChildProcess& child, const QStringList& arguments) {
    Answer answer;
    if (!child.run(arguments)) return answer;
    answer.status = child.process.exitCode();
    // Reading empties the process's buffers, so one child can run several commands in turn and
    // each answer holds its own output only.
    answer.out = QString::fromLocal8Bit(child.process.readAllStandardOutput());
    answer.err = QString::fromLocal8Bit(child.process.readAllStandardError());
    return answer;
}

// The child's data folder with a copy of the ledger's working file in it.
void install(ChildProcess& child, const BackupLedger& ledger) {
    // QFile::copy does not overwrite, so a child can be given a file once. A failed ASSERT leaves
    // only this function, and the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(child.dataFolder()));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ledger.workingFile()), child.workingFile()));
}

std::string workingFileOf(const ChildProcess& child) { return child.workingFile().toStdString(); }

} // namespace

TEST(BackupCommand, HelpSaysWhatEachActionDoes) {
    // The second case has no ID after restore and still expects status 0: a request for help goes
    // before the check of the arguments.
    for (const QStringList& arguments : {QStringList{"backup", "--help"}, QStringList{"backup", "restore", "-h"}}) {
        ChildProcess child(BRINDLET_EXECUTABLE);
        const Answer run = command(child, arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("Usage: brindlet backup list\n")) << run.out.toStdString();
        for (const char* word : {"create", "restore ID", "Exit status"}) EXPECT_TRUE(run.out.contains(word)) << word;
        EXPECT_EQ(run.err, "");
    }
    ChildProcess child(BRINDLET_EXECUTABLE);
    EXPECT_TRUE(command(child, {"--help"}).out.contains("brindlet backup --help"));
}

TEST(BackupCommand, BadArgumentsGetOneLineAndStatusTwo) {
    // A missing action, an unknown one, too many or too few arguments, and an unknown option both
    // in place of an action and after one.
    const QStringList cases[] = {
        {"backup"},
        {"backup", "frobnicate"},
        {"backup", "list", "extra"},
        {"backup", "create", "now"},
        {"backup", "restore"},
        {"backup", "restore", "one", "two"},
        {"backup", "--all"},
        {"backup", "list", "--long"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ChildProcess child(BRINDLET_EXECUTABLE);
        const Answer run = command(child, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith("brindlet backup: ")) << run.err.toStdString();
        // One newline in all means a single line that is properly ended, without the usage text
        // behind it.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        // The refusal has to come before anything creates the data folder.
        EXPECT_FALSE(QFile::exists(child.dataFolder()));
    }
}

// create prints the line of the new snapshot, list one line a snapshot with its ID first, and
// restore puts it back after a snapshot of the file as it was.
TEST(BackupCommand, CreateListAndRestore) {
    BackupLedger ledger;
    ChildProcess child(BRINDLET_EXECUTABLE);
    install(child, ledger);
    const auto first = contentsOfFile(workingFileOf(child));

    // Without snapshots the list is empty text, with no heading or notice.
    EXPECT_EQ(command(child, {"backup", "list"}).out, "");
    const Answer created = command(child, {"backup", "create"});
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    // Two spaces part the fields, so "300 entries" with its single space stays one field. The 300
    // is the ledger's default number of spendings.
    const QStringList fields = created.out.trimmed().split("  ");
    ASSERT_EQ(fields.size(), 5) << created.out.toStdString();
    EXPECT_TRUE(fields[0].endsWith("Z-manual")) << fields[0].toStdString();
    EXPECT_EQ(fields[2], "manual");
    EXPECT_EQ(fields[3], "300 entries");
    const Answer listed = command(child, {"backup", "list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, created.out);

    Database file;
    ASSERT_EQ(file.open(workingFileOf(child)), SQLITE_OK);
    // With every entry gone, the snapshot that restore takes first must show "0 entries", while
    // the one put back still shows 300.
    ASSERT_EQ(file.run("DELETE FROM tblTransactions"), SQLITE_DONE);
    file.close();
    const Answer restored = command(child, {"backup", "restore", fields[0]});
    ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.startsWith("Restored the snapshot of ")) << restored.out.toStdString();
    EXPECT_TRUE(restored.out.contains("300 entries")) << restored.out.toStdString();
    // Rows and schema are compared, not bytes, since a restored file may be laid out differently
    // and still hold the same data.
    EXPECT_EQ(contentsOfFile(workingFileOf(child)), first);

    // Two snapshots now: the one made by hand and the one taken by restore. The later one is
    // listed first.
    const QStringList lines = command(child, {"backup", "list"}).out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("  restore  0 entries  ")) << lines[0].toStdString();
    EXPECT_TRUE(restored.out.contains(lines[0].split("  ").first())) << "names the snapshot of the file as it was";
}

// A window holds the data folder's lock while it runs: no restore under it. An unknown ID, and a
// create without a working file, are refused too; none of them changes the file.
TEST(BackupCommand, RefusalsChangeNothing) {
    BackupLedger ledger;
    ChildProcess child(BRINDLET_EXECUTABLE);
    install(child, ledger);
    const Answer created = command(child, {"backup", "create"});
    ASSERT_EQ(created.status, 0);
    const QString id = created.out.split("  ").first();
    Database file;
    ASSERT_EQ(file.open(workingFileOf(child)), SQLITE_OK);
    // Half the entries go, so the file differs from the snapshot and a restore that went through
    // by mistake would show in the bytes.
    ASSERT_EQ(file.run("DELETE FROM tblTransactions WHERE ID % 2 = 0"), SQLITE_DONE);
    file.close();
    const QByteArray before = fileBytes(child.workingFile());

    {
        // The test process holds the lock in place of a window. The block ends its life, and with
        // it the lock, before the next commands run; otherwise they could be refused for the lock
        // and not for their own reason.
        QLockFile window(child.dataFolder() + "/Brindlet.lock");
        ASSERT_TRUE(window.tryLock(0));
        const Answer run = command(child, {"backup", "restore", id});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("already running")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_EQ(fileBytes(child.workingFile()), before);
    }
    const Answer unknown = command(child, {"backup", "restore", "20200101T000000Z-daily"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "brindlet backup: There is no snapshot 20200101T000000Z-daily.\n");
    EXPECT_EQ(fileBytes(child.workingFile()), before);
    // Still one line: the refused restores did not leave a snapshot of the file as it was.
    EXPECT_EQ(command(child, {"backup", "list"}).out.count('\n'), 1);

    // This child gets no install, so it has neither a working file nor a data folder, and the
    // refused commands must not create one.
    ChildProcess empty(BRINDLET_EXECUTABLE);
    const Answer none = command(empty, {"backup", "create"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.startsWith("brindlet backup: There is no working file")) << none.err.toStdString();
    EXPECT_EQ(command(empty, {"backup", "restore", "20200101T000000Z-daily"}).status, 1);
    EXPECT_FALSE(QFile::exists(empty.dataFolder()));
}

// A start without a display on a damaged working file says so, offers the newest snapshot that
// passes its check with the command that restores it, and touches nothing; that command then
// puts the snapshot in place and keeps the damaged file beside it.
TEST(BackupCommand, ADamagedFileAtStartIsOfferedTheNewestGoodSnapshot) {
    BackupLedger ledger(2000);
    ChildProcess child(BRINDLET_EXECUTABLE);
    install(child, ledger);
    const Answer created = command(child, {"backup", "create"});
    ASSERT_EQ(created.status, 0);
    const QString id = created.out.split("  ").first();
    // The snapshot and these contents are both taken before the damage, so they describe the same
    // good file.
    const auto good = contentsOfFile(workingFileOf(child));
    // The root page of the entries' table is read at every start, so damage there is sure to be
    // noticed.
    ASSERT_TRUE(damagePage(workingFileOf(child), entriesRootPage(workingFileOf(child))));
    const QByteArray damaged = fileBytes(child.workingFile());
    // The names are kept as well as the bytes, to show that the start adds no file to the folder,
    // such as a copy or a journal.
    const std::vector<std::string> namesBefore = namesIn(child.dataFolder().toStdString());

    // No arguments: an ordinary start, not a backup command.
    const Answer start = command(child, {});
    EXPECT_EQ(start.status, 1);
    EXPECT_TRUE(start.err.contains("brindlet: " + child.workingFile() + ": This file is damaged"))
        << start.err.toStdString();
    // The ID and the newline end the expected text, so the printed command is complete as it
    // stands.
    EXPECT_TRUE(start.err.contains("passes its check. To put it in place, keeping the damaged file beside it: "
                                   "brindlet backup restore " +
                                   id + "\n"))
        << start.err.toStdString();
    EXPECT_EQ(fileBytes(child.workingFile()), damaged);
    EXPECT_EQ(namesIn(child.dataFolder().toStdString()), namesBefore);

    const Answer restored = command(child, {"backup", "restore", id});
    ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains("The damaged file is kept beside it as BrindletDB.sql.damaged-"))
        << restored.out.toStdString();
    EXPECT_EQ(contentsOfFile(workingFileOf(child)), good);
    EXPECT_FALSE(checkWorkingFile(workingFileOf(child)).has_value());
    int keptDamaged = 0;
    // The end of the kept file's name is not known here, so it is found by its prefix. Each match
    // adds 1 only if its bytes equal the damaged file's.
    for (const std::string& name : namesIn(child.dataFolder().toStdString()))
        if (name.starts_with("BrindletDB.sql.damaged-"))
            keptDamaged += fileBytes(child.dataFolder() + "/" + QString::fromStdString(name)) == damaged;
    EXPECT_EQ(keptDamaged, 1);
}
