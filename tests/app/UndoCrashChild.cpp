// The scripted writer the undo crash test kills: on an account of a few thousand entries it makes
// an action through the application object (Delete All Transactions or Clear All of that account),
// then undoes and redoes it again and again, as Ctrl+Z and Ctrl+Shift+Z do. It prints the digest
// of the ledger's rows as "state D" at start and after each step, and before each undo or redo
// "do N undo D" with the digest the step must end in; each line leaves in one write.
// Arguments: FOLDER SEED.
#include "ScriptedWriter.h"
#include "support/TestLedger.h"

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace brindlet;
using brindlet::test::say;

namespace {

constexpr int kEntries = 3000;

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::unique_ptr<AppDelegate> started = test::startedLedger(argv[1]);
    if (!started) return 3;
    AppDelegate& app = *started;
    Database& db = *app.database();
    // An account of pending entries, written directly (not an action of the journal) at each start,
    // so the action always has rows to change, whatever the kill before left.
    db.run("INSERT OR IGNORE INTO tblAccounts (ID, Name, SetDefault) VALUES (2, 'Big', '0')");
    db.run("DELETE FROM tblTransactions WHERE AccountID = 2");
    db.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < " + std::to_string(kEntries) +
           ") INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, AccountID, "
           "checknum, reconcile) SELECT 'Food', '', '1.25', '0', i, 'Shop', 'row-' || i, '2', '', '0' FROM n");
    const auto digest = [&] {
        std::string all;
        for (const std::string& row : test::dumpLedger(db)) all += row + "\n";
        return std::to_string(std::hash<std::string>()(all));
    };
    std::string before = digest();
    say("ready");
    say("state " + before);

    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    app.setCurrentAccountID("2");
    long n = 1;
    const bool clear = random() % 2 == 0;
    say("do " + std::to_string(n) + (clear ? " clearall -" : " deleteall -"));
    const WriteResult acted = clear ? app.reconcileAllTransactions() : app.deleteAllTransactions(2);
    const std::string after = digest();
    say("done " + std::to_string(n));
    say("state " + after);
    if (!acted || after == before) say("problem: the action changed nothing");

    for (bool undoing = true;; undoing = !undoing) {
        ++n;
        const std::string& expected = undoing ? before : after;
        say("do " + std::to_string(n) + (undoing ? " undo " : " redo ") + expected);
        const journal::Replay replay = undoing ? app.undo() : app.redo();
        if (replay.outcome != journal::Replay::Outcome::Done) say("problem: " + replay.result.why());
        const std::string now = digest();
        say("done " + std::to_string(n));
        say("state " + now);
        if (now != expected) say("problem: the rows are not those expected");
    }
}
