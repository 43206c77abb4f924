#include "JournalLedger.h"

using namespace brindlet;
using namespace brindlet::test;

TEST(JournalEngine, DebiansLibraryCanRecordChanges) {
    const journal::EngineSupport support = journal::engineSupport();
    EXPECT_TRUE(support.session);
    EXPECT_TRUE(support.preupdateHook);
    EXPECT_TRUE(support.complete());
}

// The budget start dates get a key column: every row keeps its values and its rowid as its key,
// the program's own statements on them still work, and a second run and a restart change nothing.
TEST(JournalSchema, TheBudgetStartDatesGetAKeyAndKeepTheirRows) {
    TestLedger ledger;
    ledger.start();
    // As a file from before the journal has it.
    ledger.exec("DROP TABLE tblBudgetResetDates; CREATE TABLE tblBudgetResetDates(RESETDATE REAL, AccountID INT);"
                "INSERT INTO tblBudgetResetDates (rowid, RESETDATE, AccountID) VALUES (5, 1767225600.5, 1), "
                "(9, 1767312000, '2')");
    ASSERT_TRUE(journal::prepareJournal(*ledger.db()));

    EXPECT_EQ(ledger.rows("SELECT name, type, pk FROM pragma_table_info('tblBudgetResetDates')"),
              (std::vector<std::vector<std::string>>{
                  {"ID", "INTEGER", "1"}, {"RESETDATE", "REAL", "0"}, {"AccountID", "INT", "0"}}));
    const auto rows = dumpTable(*ledger.db(), "tblBudgetResetDates");
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "tblBudgetResetDates | integer:5 | real:1767225600.5 | integer:1",
                        "tblBudgetResetDates | integer:9 | real:1767312000 | integer:2",
                    }));

    const auto file = ledger.snapshot();
    ASSERT_TRUE(journal::prepareJournal(*ledger.db()));
    EXPECT_EQ(ledger.snapshot(), file);
    ledger.restart();
    EXPECT_EQ(ledger.snapshot(), file);

    ledger.app().setCurrentAccountID("1");
    ASSERT_TRUE(ledger.app().resetBudget(1767398400.0));
    EXPECT_EQ(ledger.app().getLastBudgetResetDate(), 1767398400.0);
    EXPECT_EQ(ledger.rows("SELECT ID, AccountID FROM tblBudgetResetDates ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"9", "2"}, {"10", "1"}}));
}

TEST(JournalSchema, AStartDatesTableWithAColumnOfAnotherProgramIsLeftAsItIs) {
    TestLedger ledger;
    ledger.start();
    // As a file from before the journal has it, with a column of another program.
    ledger.exec("DROP TABLE tblBudgetResetDates; DELETE FROM tblJournal;"
                "CREATE TABLE tblBudgetResetDates(RESETDATE REAL, AccountID INT, Note TEXT);"
                "INSERT INTO tblBudgetResetDates VALUES (1767225600, 1, 'theirs')");
    const auto before = dumpTable(*ledger.db(), "tblBudgetResetDates");
    ASSERT_TRUE(journal::prepareJournal(*ledger.db()));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM pragma_table_info('tblBudgetResetDates') WHERE name='ID'"), "0");
    EXPECT_EQ(dumpTable(*ledger.db(), "tblBudgetResetDates"), before);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblJournal"), "0");
}

namespace {

// A journal of `old` rows 40 days old then `recent` rows of the last hour, each with a changeset
// stand-in, written directly: prune reads only keys and times.
class PruneTest : public JournalTest {
protected:
    void fill(int old, int recent) {
        ledger.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(old + recent) +
            ") INSERT INTO tblJournal (time, name, kind, changes) SELECT CASE WHEN i <= " + std::to_string(old) +
            " THEN " + std::to_string(clock - 40 * 86400.0) + " ELSE " + std::to_string(clock - 3600) +
            " END, 'action ' || i, 'action', x'00' FROM n");
    }
    std::string kept() { return ledger.scalar("SELECT count(*) || ' from ' || min(ID) FROM tblJournal"); }
};

struct PruneCase {
    const char* name;
    int old, recent;
    const char* kept;
};

const PruneCase kPruneCases[] = {
    {"FewerThanAThousandStayAllWhateverTheirAge", 600, 300, "900 from 1"},
    {"TheNewestThousandStayWhenTheMonthHoldsFewer", 10, 995, "1000 from 6"},
    {"TheWholeMonthStaysWhenItHoldsMore", 10, 1200, "1200 from 11"},
    {"AllOldTheNewestThousandStay", 1500, 0, "1000 from 501"},
};

class Pruning : public PruneTest, public ::testing::WithParamInterface<PruneCase> {};

} // namespace

TEST_P(Pruning, KeepsTheLastThirtyDaysOrTheLastThousandWhicheverHoldsMore) {
    fill(GetParam().old, GetParam().recent);
    ASSERT_TRUE(journal::prune(db(), clock));
    EXPECT_EQ(kept(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Journal, Pruning, ::testing::ValuesIn(kPruneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The journal grows only by stored entries, and each one prunes in its own transaction.
TEST_F(PruneTest, EveryStoredEntryKeepsTheJournalToItsBounds) {
    fill(10, 995);
    act("INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Cash', '0')", "Add account");
    EXPECT_EQ(kept(), "1000 from 7");
    act("UPDATE tblAccounts SET Name = 'Purse' WHERE Name = 'Cash'", "Rename account");
    EXPECT_EQ(kept(), "1000 from 8");
}

// Entries come in the order of their times; after a clock was set back they do not, and the prune
// keeps more then, never a row of the last 30 days less.
TEST_F(PruneTest, AfterAClockSetBackMoreIsKeptNeverARecentRowLess) {
    fill(0, 1);
    fill(1500, 0);
    ASSERT_TRUE(journal::prune(db(), clock));
    EXPECT_EQ(kept(), "1501 from 1");
}
