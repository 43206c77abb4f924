/*
 * Takes snapshots of a temporary ledger's working file and checks the copy left on disk: its name,
 * permissions, contents and place in the list. Most cases pass the fixed time kNow, so the
 * expected names can be written out. Results are read back through connections or file reads apart
 * from the call that made the copy. The later cases damage the file, remove it, keep it in
 * write-ahead mode or write to it from a second thread while the copy runs.
 */
#include "backup/Snapshot.h"
#include "BackupLedger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::backup;
using namespace brindlet::test;

namespace {

constexpr double kNow = 1797582605; // 2026-12-18 08:30:05 UTC

// Keeps the permission bits only. A failed stat gives 0, which matches none of the expected modes,
// so a missing file fails the comparison.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Gives the first column of the first row as text, over a read-only connection of its own. A
// failure comes back as words, so a failed comparison prints the cause; a caller that turns the
// result into a number must expect a digit string.
std::string scalarOf(const std::string& path, const std::string& sql) {
    Database file;
    if (file.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) return "cannot open";
    const auto rows = rowsOf(file.handle(), sql);
    return rows.empty() ? "NO ROW" : rows.front().front();
}

} // namespace

TEST(Snapshot, IsAWholeCopyNamedByTimeAndReasonReadableByItsOwnerOnly) {
    BackupLedger ledger;
    const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Daily, kNow);
    // The snapshot is dereferenced from here on, so a failure has to end the test here and print
    // its detail.
    ASSERT_TRUE(taken) << taken.problem.detail;
    EXPECT_EQ(taken.snapshot->id, "20261218T083005Z-daily");
    EXPECT_EQ(taken.snapshot->path, ledger.folder() + "/backups/20261218T083005Z-daily.sql");
    EXPECT_EQ(taken.snapshot->time, static_cast<int64_t>(kNow));
    EXPECT_EQ(contentsOfFile(taken.snapshot->path), contentsOfFile(ledger.workingFile()));
    EXPECT_EQ(modeOf(taken.snapshot->path), 0600u);
    EXPECT_EQ(modeOf(ledger.folder() + "/backups"), 0700u);
    // Nothing half made stays beside it.
    EXPECT_EQ(namesIn(ledger.folder() + "/backups"), std::vector<std::string>{"20261218T083005Z-daily.sql"});

    const SnapshotDetails details = detailsOf(*taken.snapshot);
    EXPECT_EQ(details.entries, 300);
    EXPECT_EQ(details.bytes, static_cast<int64_t>(bytesOf(taken.snapshot->path).size()));
}

TEST(Snapshot, ASecondOfTheSameSecondAndReasonGetsANumberAndReplacesNone) {
    BackupLedger ledger;
    const Taken first = takeSnapshot(ledger.workingFile(), Reason::DeleteAll, kNow);
    // The five extra entries tell the two copies apart: 300 in the first and 305 in the second.
    // Had the second replaced the first, both would count 305.
    ledger.addEntries(5, "second");
    const Taken second = takeSnapshot(ledger.workingFile(), Reason::DeleteAll, kNow);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.snapshot->id, "20261218T083005Z-delete-all");
    EXPECT_EQ(second.snapshot->id, "20261218T083005Z-delete-all-2");
    EXPECT_EQ(detailsOf(*first.snapshot).entries, 300);
    EXPECT_EQ(detailsOf(*second.snapshot).entries, 305);
    // The later one first, as the list shows them.
    const std::vector<Snapshot> listed = listSnapshots(ledger.workingFile());
    ASSERT_EQ(listed.size(), 2u);
    // Both carry the same time, so time alone cannot order them; the unnumbered name has to count
    // as older than the one ending in -2.
    EXPECT_EQ(listed[0].id, second.snapshot->id);
    EXPECT_EQ(listed[0].reason, Reason::DeleteAll);
}

TEST(Snapshot, OnlyNamesOfSnapshotsCount) {
    struct Case {
        const char* name;
        // Empty when the name must be refused.
        std::optional<Reason> reason;
    };
    // A reason may itself hold a hyphen, as account-delete does, and a number may follow it, so
    // cutting at the first or last hyphen would misread these names. The refused ones each miss by
    // one thing, such as a leftover partial suffix, an unknown reason, a letter for the number,
    // month 13 or no Z.
    const Case cases[] = {
        {"20261218T083005Z-daily.sql", Reason::Daily},
        {"20261218T083005Z-account-delete.sql", Reason::AccountDelete},
        {"20261218T083005Z-account-delete-12.sql", Reason::AccountDelete},
        {"20261218T083005Z-manual-2.sql", Reason::Manual},
        {"20261218T083005Z-daily.sql.partial-Ab12Cd", std::nullopt},
        {"20261218T083005Z-daily", std::nullopt},
        {"20261218T083005Z-weekly.sql", std::nullopt},
        {"20261218T083005Z-daily-x.sql", std::nullopt},
        {"20261318T083005Z-daily.sql", std::nullopt},
        {"20261218T083005-daily.sql", std::nullopt},
        {"notes.sql", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto snapshot = snapshotNamed("/some/backups", c.name);
        ASSERT_EQ(snapshot.has_value(), c.reason.has_value());
        if (!snapshot) continue;
        EXPECT_EQ(snapshot->reason, *c.reason);
        // The accepted names share one stamp, which must read back as UTC: 20261218T083005Z gives
        // 1797582605 in whatever zone the test runs.
        EXPECT_EQ(snapshot->time, static_cast<int64_t>(kNow));
        EXPECT_EQ(snapshot->path, std::string("/some/backups/") + c.name);
    }
}

// The backup API copies pages without reading them; a damaged page is found by the check of the
// copy, and then no snapshot is kept, not even in part.
TEST(Snapshot, ACopyThatFailsItsCheckIsNotKept) {
    BackupLedger ledger(2000);
    // A page far from the start, where SQLite keeps the header and the schema, so the file still
    // opens and the copy gets as far as its check.
    ASSERT_TRUE(damagePage(ledger.workingFile(), pagesOf(ledger.workingFile()) - 1));
    // Read after the damage, to show below that the failed attempt left the working file as it
    // found it.
    const QByteArray damaged = bytesOf(ledger.workingFile());

    const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Manual, kNow);
    EXPECT_FALSE(taken);
    EXPECT_EQ(taken.problem.kind, Problem::Kind::Damaged);
    EXPECT_FALSE(taken.problem.detail.empty());
    EXPECT_EQ(namesIn(ledger.folder() + "/backups"), std::vector<std::string>{});
    EXPECT_EQ(bytesOf(ledger.workingFile()), damaged);
    EXPECT_EQ(checkFile(ledger.workingFile()).verdict, FileCheck::Verdict::Damaged);
}

TEST(Snapshot, NoWorkingFileNoSnapshot) {
    BackupLedger ledger;
    std::filesystem::remove(ledger.workingFile());
    const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Manual, kNow);
    EXPECT_FALSE(taken);
    EXPECT_EQ(taken.problem.kind, Problem::Kind::NoWorkingFile);
}

// A file another program keeps with a write-ahead log: the snapshot holds what the log holds and
// is kept with a rollback journal, so reading it makes no file beside it.
TEST(Snapshot, OfAFileWithAWriteAheadLogNeedsNoLogItself) {
    BackupLedger ledger;
    Database other;
    // Stays open until the test ends: when the last connection to a file closes, SQLite moves the
    // log into the file and deletes it.
    ASSERT_EQ(other.open(ledger.workingFile()), SQLITE_OK);
    ASSERT_EQ(other.run("PRAGMA journal_mode=WAL"), SQLITE_ROW);
    // Without this a commit could trigger a checkpoint and move the pages into the main file, and
    // a copy that ignored the log would pass as well.
    other.run("PRAGMA wal_autocheckpoint=0");
    ASSERT_EQ(other.run("UPDATE tblTransactions SET MEMO = 'in the log'"), SQLITE_DONE);
    ASSERT_GT(std::filesystem::file_size(ledger.workingFile() + "-wal"), 0u);

    const Taken taken = takeSnapshot(ledger.workingFile(), Reason::Manual, kNow);
    ASSERT_TRUE(taken) << taken.problem.detail;
    // A copy of the main file alone would count 0 here.
    EXPECT_EQ(scalarOf(taken.snapshot->path, "SELECT count(*) FROM tblTransactions WHERE MEMO = 'in the log'"), "300");
    EXPECT_EQ(scalarOf(taken.snapshot->path, "PRAGMA journal_mode"), "delete");
    // Listed after the two reads above, so a -wal or -shm file made by reading would show up.
    EXPECT_EQ(namesIn(ledger.folder() + "/backups"), std::vector<std::string>{taken.snapshot->id + ".sql"});
}

// A writer on a connection of its own commits pairs of entries (a spending and its refund, one
// memo), hundreds a second, while snapshots of a file of several copy steps are taken. Each snapshot
// is the file at one moment: whole, every pair complete, no more than the writer had committed.
TEST(Snapshot, TakenWhileAnotherConnectionWritesIsConsistent) {
    BackupLedger ledger(0);
    // 120000 memos of 240 characters are 28.8 million bytes, and the other columns and page
    // overhead must lift the file over the 33554432 asked for below. These memos do not begin with
    // "pair ", which keeps the rows apart from the writer's.
    ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120000) "
                "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, "
                "checknum, reconcile) SELECT 'Food', '', '12.50', '0', 1767268800 + i, 'Shop', "
                "printf('%.240c', 'm'), 1, '', '1' FROM n");
    // More than two steps of the copy.
    ASSERT_GT(std::filesystem::file_size(ledger.workingFile()), 2u * 16 * 1024 * 1024);

    const std::string entriesBefore = scalarOf(ledger.workingFile(), "SELECT count(*) FROM tblTransactions");

    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::thread writer([&] {
        Database file;
        if (file.open(ledger.workingFile()) != SQLITE_OK) return;
        // Its commits need not reach the disk: what counts is that they land between the copy's steps.
        file.run("PRAGMA synchronous=OFF");
        for (int pair = 1; !stop; ++pair) {
            // Both halves go into one transaction, so a copy that holds only one of them mixes two
            // moments of the file.
            SqlTransaction unit(file);
            for (const char* amount : {"5.00", "-5.00"}) {
                Statement insert(file.handle(), "INSERT INTO tblTransactions (category, subcategory, amount, income, "
                                                "date, MEMO, AccountID) VALUES ('Food', '', ?, '0', 0, ?, 1)");
                insert.bindText(1, amount);
                insert.bindText(2, "pair " + std::to_string(pair));
                insert.step();
            }
            // Stored after the commit returns, so for a moment the file can hold one pair more
            // than this number says.
            if (unit.commit()) committed = pair;
            // A breath between commits, as any writer that is not a benchmark takes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::pair<Snapshot, std::pair<int, int>>> taken;
    for (int round = 0; round < 3; ++round) {
        const int before = committed;
        // A second later each round, so the names differ without a number.
        const Taken snapshot = takeSnapshot(ledger.workingFile(), Reason::Manual, kNow + round);
        const int after = committed;
        ASSERT_TRUE(snapshot) << snapshot.problem.detail;
        taken.push_back({*snapshot.snapshot, {before, after}});
    }
    stop = true;
    writer.join();

    bool wroteDuringOne = false;
    for (const auto& [snapshot, committedAround] : taken) {
        SCOPED_TRACE(snapshot.id);
        EXPECT_EQ(checkFile(snapshot.path).verdict, FileCheck::Verdict::Whole);
        // Counts the memos whose pair is broken: a lone half fails the count of 2, and 5.00 with
        // -5.00 must sum to 0.
        EXPECT_EQ(scalarOf(snapshot.path, "SELECT count(*) FROM (SELECT MEMO FROM tblTransactions WHERE MEMO LIKE "
                                          "'pair %' GROUP BY MEMO HAVING count(*) != 2 OR sum(amount) != 0)"),
                  "0");
        const int pairs = std::stoi(scalarOf(snapshot.path, "SELECT count(*) / 2 FROM tblTransactions WHERE MEMO "
                                                            "LIKE 'pair %'"));
        EXPECT_GE(pairs, committedAround.first);
        // With 40 committed before and 55 after, 40 to 56 pairs are right; the one above is a
        // commit already in the file but not yet stored in the counter when it was read.
        EXPECT_LE(pairs, committedAround.second + 1);
        EXPECT_EQ(scalarOf(snapshot.path, "SELECT count(*) FROM tblTransactions WHERE MEMO NOT LIKE 'pair %'"),
                  entriesBefore);
        // If the counter stood still around every snapshot, the checks above would have passed
        // without any write to disturb the copy. This also catches a writer that could not open
        // the file.
        wroteDuringOne = wroteDuringOne || committedAround.second > committedAround.first;
    }
    EXPECT_TRUE(wroteDuringOne) << "the writer never committed while a snapshot was taken";
}
