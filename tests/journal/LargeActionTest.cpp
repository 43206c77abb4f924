/*
 * Records the deletion of 100,000 entries as one action, then lists, undoes and redoes it,
 * comparing the table with a dump taken beforehand.
 */
#include "JournalLedger.h"

using namespace brindlet;
using namespace brindlet::test;
using journal::Replay;

// Delete All Transactions on a huge account is one action like any other, and its undo gives
// back every row.
TEST_F(JournalTest, ADeleteOfAHundredThousandRowsIsJournaledAndUndone) {
    // One recursive statement writes the rows with no action open, so the delete is the journal's
    // only entry. The values vary by remainder: row 501 gets the amount 1,01 and Payee 201.
    ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, "
                "checknum, reconcile) SELECT 'Groceries', 'Sub ' || (i % 7), (i % 500) || ',' || printf('%02d', i % "
                "100), '0', 1767268800 + i * 37.5, 'Payee ' || (i % 300), '', 1, '', (i % 4 = 0) FROM n");
    const auto before = dumpTable(db(), "tblTransactions");
    ASSERT_EQ(before.size(), 100000u);

    ASSERT_GT(act("DELETE FROM tblTransactions WHERE accountid='1'", "Delete all entries of Main"), 0);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
    // More than 40 bytes a row, 4,000,000 in all, shows that the changeset carries the deleted
    // rows' values and not just their keys.
    EXPECT_GT(std::stoll(ledger.scalar("SELECT length(changes) FROM tblJournal")), 100000 * 40);

    const auto listed = journal::recentlyDeleted(db(), clock, 50);
    ASSERT_EQ(listed.size(), 50u);
    EXPECT_EQ(listed.front().key, 100000);
    // Newest key first, 50 items run from key 100000 down to 99951, and 99951 % 300 is 51, so the
    // last one is Payee 51.
    EXPECT_EQ(listed.back().payee, "Payee " + std::to_string(99951 % 300));

    const Replay undone = journal::undo(db(), now());
    ASSERT_EQ(undone.outcome, Replay::Outcome::Done) << undone.result.why();
    EXPECT_EQ(dumpTable(db(), "tblTransactions"), before);

    ASSERT_EQ(journal::redo(db(), now()).outcome, Replay::Outcome::Done);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
}
