/*
 * Calls the restore functions directly, without a child process, on a new ledger for each test or
 * case. A test takes snapshots at fixed times, changes or damages the working file, restores, and
 * compares contents and folder names with those recorded earlier. A whole file that gets replaced
 * survives as a snapshot with the reason Restore, a damaged one as a file beside the new one. A
 * refused restore reports its kind of problem and leaves the contents alone.
 */
#include "backup/Restore.h"
#include "BackupLedger.h"
#include "app/StartupProblem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::backup;
using namespace brindlet::test;

namespace {

// Fixed, so that names made from the time can be written out in the expectations.
constexpr double kNow = 1797582605; // 2026-12-18 08:30:05 UTC

// Opening for writing creates the file or empties an old one, so empty bytes leave a file of
// length 0.
void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(Restore, PutsTheSnapshotInPlaceAndKeepsTheFileAsItWasAsASnapshot) {
    BackupLedger ledger;
    const auto first = contentsOfFile(ledger.workingFile());
    const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Daily, kNow);
    ASSERT_TRUE(taken);
    // The restore has to undo changes both ways: bring back deleted entries and drop an added
    // account.
    ledger.exec("DELETE FROM tblTransactions WHERE ID % 2 = 0; INSERT INTO tblAccounts (Name, SetDefault) VALUES "
                "('Savings', '0')");
    const auto changed = contentsOfFile(ledger.workingFile());
    // An empty log beside the file would turn the restored one to a write-ahead log.
    writeFile(ledger.workingFile() + "-wal", {});

    const Restored restored = restoreSnapshot(ledger.workingFile(), taken.snapshot->id, kNow + 60);
    ASSERT_TRUE(restored) << restored.problem.detail;
    EXPECT_EQ(restored.restored.id, taken.snapshot->id);
    EXPECT_EQ(contentsOfFile(ledger.workingFile()), first);
    ASSERT_TRUE(restored.before.has_value());
    EXPECT_EQ(restored.before->reason, Reason::Restore);
    EXPECT_EQ(contentsOfFile(restored.before->path), changed);
    EXPECT_TRUE(restored.keptDamaged.empty());

    struct stat info {};
    ASSERT_EQ(::stat(ledger.workingFile().c_str(), &info), 0);
    // Only the owner may read and write the restored file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The list is read before the connection below opens the file, and it has no "-wal" name: the
    // empty log is gone.
    EXPECT_EQ(namesIn(ledger.folder()), (std::vector<std::string>{"BrindletDB.sql", "backups"}));
    Database file;
    ASSERT_EQ(file.open(ledger.workingFile()), SQLITE_OK);
    EXPECT_EQ(rowsOf(file.handle(), "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"delete"}}));
}

// The newest snapshot is damaged (a bad sector, say): the one before it is offered. The damaged
// working file is kept, byte for byte, beside the new one.
TEST(Restore, ADamagedWorkingFileIsOfferedItsNewestGoodSnapshotAndKeptBesideIt) {
    BackupLedger ledger(2000);
    const Taken older = takeSnapshot(ledger.workingFile(), Reason::Daily, kNow - 86400);
    ledger.addEntries(10, "later");
    // Nothing changes between this snapshot and the next, so the two hold the same rows and only
    // the ID tells which one is offered. The ten entries added before it set it apart from the
    // older one.
    const Taken good = takeSnapshot(ledger.workingFile(), Reason::Upgrade, kNow - 3600);
    const Taken newest = takeSnapshot(ledger.workingFile(), Reason::Manual, kNow - 60);
    ASSERT_TRUE(older && good && newest);
    // Pages count from 1, so in a file of 100 pages this overwrites page 99.
    ASSERT_TRUE(damagePage(newest.snapshot->path, pagesOf(newest.snapshot->path) - 1));
    const auto goodContents = contentsOfFile(good.snapshot->path);

    ASSERT_TRUE(damagePage(ledger.workingFile(), pagesOf(ledger.workingFile()) - 1));
    const QByteArray damaged = bytesOf(ledger.workingFile());

    const FileProblem problem{ledger.workingFile(), "damaged"};
    const auto offered = snapshotToOffer(problem, ledger.workingFile());
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->id, good.snapshot->id);
    EXPECT_EQ(newestWholeSnapshot(ledger.workingFile())->id, good.snapshot->id);
    // A problem elsewhere, such as the data folder, offers none.
    EXPECT_FALSE(snapshotToOffer({ledger.folder(), "locked"}, ledger.workingFile()).has_value());

    const Restored restored = restoreSnapshot(ledger.workingFile(), offered->id, kNow);
    ASSERT_TRUE(restored) << restored.problem.detail;
    EXPECT_EQ(contentsOfFile(ledger.workingFile()), goodContents);
    // A damaged file is not made into a snapshot; it is kept as a plain file, named after the time
    // given to the restore, here 08:30:05.
    EXPECT_FALSE(restored.before.has_value());
    EXPECT_EQ(restored.keptDamaged, ledger.workingFile() + ".damaged-20261218T083005Z");
    EXPECT_EQ(bytesOf(restored.keptDamaged), damaged);
    EXPECT_EQ(namesIn(ledger.folder()),
              (std::vector<std::string>{"BrindletDB.sql", "BrindletDB.sql.damaged-20261218T083005Z", "backups"}));
    EXPECT_EQ(checkFile(ledger.workingFile()).verdict, FileCheck::Verdict::Whole);
}

TEST(Restore, AWholeWorkingFileIsOfferedNothing) {
    BackupLedger ledger;
    ASSERT_TRUE(takeSnapshot(ledger.workingFile(), Reason::Daily, kNow));
    // The problem names the working file, yet the file itself is whole, so the good snapshot is
    // not offered.
    EXPECT_FALSE(snapshotToOffer({ledger.workingFile(), "a table is missing"}, ledger.workingFile()).has_value());
}

// Nothing changes when the snapshot is not there or not whole, or when another program has the
// working file open with a log beside it.
TEST(Restore, RefusesAndChangesNothing) {
    struct Case {
        const char* name;
        Problem::Kind expected;
    };
    const Case cases[] = {
        {"no such snapshot", Problem::Kind::NoSuchSnapshot},
        {"a damaged snapshot", Problem::Kind::SnapshotDamaged},
        {"another program has the file open", Problem::Kind::WorkingFileInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackupLedger ledger(2000);
        const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Daily, kNow);
        ASSERT_TRUE(taken);
        // Entries added after the snapshot make the two differ, 2010 against 2000, so an unwanted
        // restore would show.
        ledger.addEntries(10, "after");
        std::string id = taken.snapshot->id;
        // Declared outside the branch below, so that the connection is still open when the restore
        // runs.
        Database other;
        // The same moment as the real snapshot but another reason, so a match on the time alone
        // would be wrong.
        if (c.expected == Problem::Kind::NoSuchSnapshot) id = "20261218T083005Z-weekly";
        if (c.expected == Problem::Kind::SnapshotDamaged) {
            ASSERT_TRUE(damagePage(taken.snapshot->path, pagesOf(taken.snapshot->path) - 1));
        }
        if (c.expected == Problem::Kind::WorkingFileInUse) {
            ASSERT_EQ(other.open(ledger.workingFile()), SQLITE_OK);
            ASSERT_EQ(other.run("PRAGMA journal_mode=WAL"), SQLITE_ROW);
            // Without automatic checkpoints the update below stays in the log and is not copied
            // into the main file.
            other.run("PRAGMA wal_autocheckpoint=0");
            ASSERT_EQ(other.run("UPDATE tblTransactions SET MEMO = 'open elsewhere'"), SQLITE_DONE);
        }
        // Reads through the log too, so the comparison after the refusal also fails if the log was
        // removed or parted from its file.
        const auto before = contentsOfFile(ledger.workingFile());

        const Restored restored = restoreSnapshot(ledger.workingFile(), id, kNow + 60);
        EXPECT_FALSE(restored);
        EXPECT_EQ(restored.problem.kind, c.expected);
        EXPECT_EQ(contentsOfFile(ledger.workingFile()), before);
    }
}
