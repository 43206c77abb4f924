#include "BackupLedger.h"
#include "backup/Snapshot.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::backup;
using namespace brindlet::test;

// An older file is copied as it was before the upgrade changes it; a current file, and the seed
// of a first start, get no copy.
TEST(UpgradeSnapshot, AnUpgradeThatChangesTheFileIsPrecededByASnapshot) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    const std::string working = ledger.documentsFolder() + "/BrindletDB.sql";
    const auto before = contentsOfFile(working);

    ledger.start();
    const std::vector<Snapshot> snapshots = listSnapshots(working);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].reason, Reason::Upgrade);
    EXPECT_EQ(contentsOfFile(snapshots[0].path), before);
    EXPECT_NE(ledger.snapshot(), before);

    ledger.restart();
    EXPECT_EQ(listSnapshots(working).size(), 1u);
}

TEST(UpgradeSnapshot, AFirstStartFromTheSeedTakesNone) {
    TestLedger ledger;
    ledger.start();
    EXPECT_TRUE(listSnapshots(ledger.documentsFolder() + "/BrindletDB.sql").empty());
    ledger.restart();
    EXPECT_TRUE(listSnapshots(ledger.documentsFolder() + "/BrindletDB.sql").empty());
}

// Of a damaged older file no copy can be kept, and the upgrade does not touch it.
TEST(UpgradeSnapshot, ADamagedOlderFileIsNotUpgraded) {
    TestLedger ledger;
    ledger.installFixture("before_accounts.sql");
    const std::string working = ledger.documentsFolder() + "/BrindletDB.sql";
    {
        Database file;
        ASSERT_EQ(file.open(working), SQLITE_OK);
        ASSERT_EQ(
            file.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT "
                     "INTO tblTransactions (category, amount, income, date) SELECT 'Food', '1,00', '0', i FROM n"),
            SQLITE_DONE);
    }
    // A page among the entries, which the cheap look at start-up does not read.
    ASSERT_TRUE(damagePage(working, pagesOf(working) / 2));
    const QByteArray damaged = bytesOf(working);

    const auto problem = ledger.app().applicationDidFinishLaunching();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->problem.find("damaged"), std::string::npos) << problem->problem;
    EXPECT_EQ(bytesOf(working), damaged);
    EXPECT_TRUE(listSnapshots(working).empty());
}

// A file with all but the journal: its tables, and the start dates keyed for it, are a change of
// the file like any other the upgrade makes.
TEST(UpgradeSnapshot, AFileFromBeforeTheJournalIsCopiedBeforeItGainsIt) {
    TestLedger ledger;
    ledger.start();
    ledger.exec("DROP TABLE tblJournal; DROP TABLE tblJournalKeys; DROP TABLE tblBudgetResetDates;"
                "CREATE TABLE tblBudgetResetDates(RESETDATE REAL, AccountID INT)");
    ledger.stop();
    const std::string working = ledger.documentsFolder() + "/BrindletDB.sql";
    const auto before = contentsOfFile(working);

    ledger.restart();
    const std::vector<Snapshot> snapshots = listSnapshots(working);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].reason, Reason::Upgrade);
    EXPECT_EQ(contentsOfFile(snapshots[0].path), before);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('tblJournal', 'tblJournalKeys')"), "2");
}
