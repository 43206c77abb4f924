#include "JournalLedger.h"
#include "app/BrindletProcess.h"

#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

using namespace brindlet;
using namespace brindlet::test;

namespace {

constexpr int kBatchRows = 1000; // as the child adds them

int killsToMake() {
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

// What one run of the child said: the journal's rows after its last finished operation, and the
// operation under way when it was killed.
struct Said {
    long last = 0;
    std::optional<long> journalRows;
    std::string underWay;
};

Said parse(const QByteArray& output) {
    Said said;
    for (const QByteArray& raw : output.split('\n')) {
        std::istringstream line(raw.toStdString());
        std::string word, kind;
        long n = 0;
        line >> word >> n;
        if (word == "do") {
            line >> said.underWay;
            said.last = n;
        } else if (word == "done") {
            long rows = 0;
            line >> rows;
            said.journalRows = rows;
            said.underWay.clear();
        }
    }
    return said;
}

// Whether the file holds exactly what its journal says: every batch's rows are all there while its
// action is not undone and none of them while it is, no row is there without its action, and each
// action's undone mark agrees with its undo and redo entries. An undo or redo half applied, or
// applied without its entry, breaks one of these.
std::string inconsistency(Database& file) {
    std::map<std::string, int> rowsOf;
    for (Statement q(file.handle(), "SELECT MEMO, count(*) FROM tblTransactions GROUP BY MEMO");
         q.step() == SQLITE_ROW;)
        rowsOf[q.columnText(0)] = q.columnInt(1);
    std::ostringstream problems;
    Statement actions(file.handle(),
                      "SELECT a.ID, a.name, a.undone, (SELECT count(*) FROM tblJournal u WHERE u.target = a.ID AND "
                      "u.kind = 'undo') - (SELECT count(*) FROM tblJournal r WHERE r.target = a.ID AND r.kind = "
                      "'redo') FROM tblJournal a WHERE a.kind = 'action'");
    while (actions.step() == SQLITE_ROW) {
        const std::string memo = actions.columnText(1).substr(4);
        const bool undone = actions.columnInt(2) != 0;
        const int expected = undone ? 0 : kBatchRows;
        if (rowsOf[memo] != expected) problems << memo << " has " << rowsOf[memo] << " rows, not " << expected << "; ";
        if (actions.columnInt(3) != (undone ? 1 : 0)) problems << memo << "'s undo and redo entries disagree; ";
        rowsOf.erase(memo);
    }
    for (const auto& [memo, rows] : rowsOf)
        if (rows > 0) problems << rows << " rows of " << memo << " without an action; ";
    return problems.str();
}

} // namespace

// The scripted writer is killed at random moments while it adds, undoes and redoes batches of a
// thousand rows. After each kill the file is whole and the journal agrees with the rows: an undo
// or a redo under way at the kill is there entirely, with its entry, or not at all.
TEST(JournalCrashTest, KillsDuringUndoAndRedoLeaveTheStateBeforeOrAfterWhole) {
    TestLedger ledger;
    ledger.start();
    ASSERT_TRUE(journal::prepareJournal(*ledger.db()));
    ledger.stop();
    const std::string working = ledger.documentsFolder() + "/" + kDatabaseFileName;

    std::mt19937 random(2121);
    long next = 1;
    long journalRows = 0;
    int killedDuringReplay = 0;
    const int kills = killsToMake();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills));
        ChildProcess child(JOURNAL_CRASH_CHILD);
        child.start({QString::fromStdString(working), QString::number(round + 1), QString::number(next)});
        ASSERT_TRUE(child.waitForLine("ready"));
        QThread::msleep(50 + random() % 400);
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        child.output += child.process.readAllStandardOutput();
        ASSERT_FALSE(child.output.contains("problem")) << child.output.toStdString();

        const Said said = parse(child.output);
        if (said.journalRows) journalRows = *said.journalRows;
        if (said.underWay == "undo" || said.underWay == "redo") ++killedDuringReplay;

        Database file;
        ASSERT_EQ(file.open(working), SQLITE_OK);
        Statement check(file.handle(), "PRAGMA integrity_check");
        ASSERT_EQ(check.step(), SQLITE_ROW);
        ASSERT_EQ(check.columnText(0), "ok");
        check.finalize();
        Statement rows(file.handle(), "SELECT count(*) FROM tblJournal");
        ASSERT_EQ(rows.step(), SQLITE_ROW);
        const long found = rows.columnInt64(0);
        // The operation under way landed whole (one entry more) or not at all.
        if (said.underWay.empty())
            EXPECT_EQ(found, journalRows);
        else
            EXPECT_TRUE(found == journalRows || found == journalRows + 1) << found << " after " << journalRows;
        journalRows = found;
        ASSERT_EQ(inconsistency(file), "") << "under way: " << said.underWay;
        next = said.last + 1;
    }
    EXPECT_GT(killedDuringReplay, 0);
}
