// The scripted writer the journal's crash test kills: on the working file FILE it adds batches of
// entries as actions and undoes and redoes them, chosen at random from SEED. Before each operation
// it prints "do N KIND", and "done N ROWS" once the operation returned, ROWS being how many rows
// the journal then holds; each line leaves in one write, so a kill never cuts one in half.
// Arguments: FILE SEED FIRST-OPERATION.
#include "journal/Journal.h"

#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

using namespace brindlet;

namespace {

constexpr int kBatchRows = 1000;
constexpr const char* kInsertSql = "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, "
                                   "MEMO, AccountID, checknum, reconcile) VALUES ('Groceries', '', ?, '0', ?, 'Shop', "
                                   "?, 1, '', '0')";

void say(const std::string& line) {
    const std::string whole = line + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, whole.data(), whole.size());
}

std::string journalRows(Database& db) {
    Statement count(db.handle(), "SELECT count(*) FROM tblJournal");
    return count.step() == SQLITE_ROW ? count.columnText(0) : "?";
}

bool addBatch(Database& db, const std::string& memo, double time) {
    journal::Action action(db);
    Statement insert(db.handle(), kInsertSql);
    for (int row = 0; row < kBatchRows; ++row) {
        insert.bindText(1, std::to_string(row) + ".25");
        insert.bindDouble(2, time + row);
        insert.bindText(3, memo);
        if (insert.step() != SQLITE_DONE) return false;
        insert.reset();
    }
    return action.commit("add " + memo, time).succeeded();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    Database db;
    if (db.open(argv[1]) != SQLITE_OK) {
        say("problem " + db.openFailure());
        return 3;
    }
    say("ready");
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const double time = 1767268800.0;
    for (long n = std::strtol(argv[3], nullptr, 10);; ++n) {
        const std::string id = std::to_string(n);
        const unsigned roll = random() % 100;
        bool answered = true;
        if (roll < 40) {
            say("do " + id + " add");
            answered = addBatch(db, "op-" + id, time + static_cast<double>(n));
        } else if (roll < 75) {
            say("do " + id + " undo");
            answered = journal::undo(db, time + static_cast<double>(n)).outcome != journal::Replay::Outcome::Failed;
        } else {
            say("do " + id + " redo");
            answered = journal::redo(db, time + static_cast<double>(n)).outcome != journal::Replay::Outcome::Failed;
        }
        if (!answered) {
            say("problem " + id);
            return 4;
        }
        say("done " + id + " " + journalRows(db));
    }
}
