// What the journal costs, each figure beside the same work without it, on copies of the generated
// ledger of 100,000 transactions with the file's normal durability:
// - one entry's insert recorded as an action, beside the insert as the program makes it today;
// - the prune a start runs on a full journal, beside the start's upgrade of the same file;
// - the undo of Delete All Transactions of 100,000 rows, beside the delete itself.
//
//     journal_bench [--runs 5]
//
// Prints one table: figure, median milliseconds, the baseline's, the ratio, the difference, and the
// goal (at most that many times the baseline, or at most that much more).
#include "LedgerCache.h"
#include "core/AppDelegate.h"
#include "core/DatabaseUpgrade.h"
#include "journal/Journal.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace brindlet;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// The program's own insert of a cleared spending.
constexpr const char* kInsertSpendSql =
    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, checknum, "
    "reconcile) VALUES(?, ?, ?, '0', ?, ?, ?, ?, ?,'1')";
constexpr const char* kDeleteAllSql = "DELETE FROM tblTransactions WHERE accountid=?";
constexpr double kNow = 1767268800.0;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of `runs` timings of `work`, each after an untimed `prepare`.
double medianOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto started = Clock::now();
        work();
        times.push_back(milliseconds(Clock::now() - started));
    }
    return median(times);
}

void printRow(const std::string& figure, double ms, const std::string& baseline, double baselineMs,
              const std::string& goal) {
    std::printf("| %-50s | %9.3f | %-38s | %9.3f | %6.2f | %+9.3f | %-8s |\n", figure.c_str(), ms, baseline.c_str(),
                baselineMs, ms / baselineMs, ms - baselineMs, goal.c_str());
    std::fflush(stdout);
}

void check(bool fine, const char* what) {
    if (fine) return;
    std::fprintf(stderr, "journal_bench: %s failed\n", what);
    std::exit(1);
}

// A working copy of the generated ledger, beside it on the same disk, with the journal's schema.
class LedgerCopy {
public:
    explicit LedgerCopy(const fs::path& master) : master_(master) {}

    Database& fresh() {
        db_.close();
        fs::copy_file(master_, path(), fs::copy_options::overwrite_existing);
        return reopen();
    }
    Database& reopen() {
        db_.close();
        check(db_.open(path().string()) == SQLITE_OK, "opening the copy");
        return db_;
    }
    Database& db() { return db_; }
    fs::path path() const { return fs::path(folder_.path().toStdString()) / kDatabaseFileName; }

private:
    fs::path master_;
    QTemporaryDir folder_{QString::fromStdString((master_.parent_path().parent_path() / "journal-XXXXXX").string())};
    Database db_;
};

void insertEntry(Database& db, int n) {
    Statement insert(db.handle(), kInsertSpendSql);
    insert.bindText(1, "Spend 3");
    insert.bindText(2, "Sub 1");
    insert.bindText(3, "12.50");
    insert.bindDouble(4, kNow + n);
    insert.bindText(5, "Payee");
    insert.bindText(6, "");
    insert.bindText(7, "1");
    insert.bindText(8, "");
    check(insert.step() == SQLITE_DONE, "the insert");
}

void benchEntryInsert(LedgerCopy& copy, int runs, bool syncs) {
    Database& db = copy.fresh();
    if (!syncs) check(db.run("PRAGMA synchronous = OFF") == SQLITE_DONE, "syncs off");
    int n = 0;
    // One of each in turn, so both meet the same disk and the same growing file.
    std::vector<double> plain, journaled;
    for (int round = 0; round < runs * 40; ++round) {
        plain.push_back(medianOf(
            1, [] {}, [&] { insertEntry(db, ++n); }));
        journaled.push_back(medianOf(
            1, [] {},
            [&] {
                journal::Action action(db);
                insertEntry(db, ++n);
                check(action.commit("Spend $12.50 on Spend 3", kNow + n).succeeded(), "the action");
            }));
    }
    if (syncs)
        printRow("one entry's insert, recorded as an action", median(journaled), "the same insert, unrecorded",
                 median(plain), "x 1.25");
    else
        printRow("  the same without file syncs: the recording's own", median(journaled), "the same insert, unrecorded",
                 median(plain), "");
}

// A journal at its bound: 1,000 actions of the last month of one entry each, beside as many older.
void fillJournal(Database& db) {
    for (int n = 0; n < 2000; ++n) {
        journal::Action action(db);
        insertEntry(db, n);
        check(action.commit("Spend", kNow - (n < 1000 ? 40 : 20) * 86400.0 + n).succeeded(), "filling the journal");
    }
}

void benchPrune(LedgerCopy& copy, int runs) {
    Database& db = copy.fresh();
    check(db.run("PRAGMA synchronous = OFF") == SQLITE_DONE, "filling faster");
    fillJournal(db);
    check(journal::prune(db, kNow).succeeded(), "the first prune");
    Database& full = copy.reopen();
    // The start's upgrade as it is, and with the journal's steps and the prune in its transaction.
    const auto upgrade = [&] { check(upgradeDatabase(full).succeeded(), "the upgrade"); };
    const auto upgradeAndPrune = [&] {
        SqlTransaction unit(full);
        upgrade();
        check(journal::prepareJournal(full).succeeded() && journal::prune(full, kNow).succeeded(), "the prune");
        check(unit.commit().succeeded(), "the start's commit");
    };
    const double alone = medianOf(
        runs * 8, [] {}, upgrade);
    const double nothingDue = medianOf(
        runs * 8, [] {}, upgradeAndPrune);
    printRow("start's upgrade and prune, full journal, none due", nothingDue, "the start's upgrade alone", alone,
             "+ 2 ms");
    // Since the last start one action was made and the oldest kept one is past the month.
    int n = 0;
    const auto ageOne = [&] {
        journal::Action action(full);
        insertEntry(full, ++n);
        check(action.commit("Spend", kNow).succeeded(), "the new action");
        check(full.run("UPDATE tblJournal SET time = 0 WHERE ID = (SELECT min(ID) FROM tblJournal)") == SQLITE_DONE,
              "ageing");
    };
    const double oneDue = medianOf(runs * 8, ageOne, upgradeAndPrune);
    printRow("start's upgrade and prune, full journal, one due", oneDue, "the start's upgrade alone", alone, "+ 2 ms");
}

void deleteAll(Database& db) {
    Statement remove(db.handle(), kDeleteAllSql);
    remove.bindText(1, "1");
    check(remove.step() == SQLITE_DONE, "the delete");
}

void benchDeleteAll(LedgerCopy& copy, int runs) {
    const double plain = medianOf(
        runs, [&] { copy.fresh(); }, [&] { deleteAll(copy.db()); });
    const auto journaledDelete = [&] {
        journal::Action action(copy.db());
        deleteAll(copy.db());
        check(action.commit("Delete all 100,000 entries of Account 1", kNow).succeeded(), "the action");
    };
    const double recorded = medianOf(
        runs, [&] { copy.fresh(); }, journaledDelete);
    const double undone = medianOf(
        runs,
        [&] {
            copy.fresh();
            journaledDelete();
        },
        [&] { check(journal::undo(copy.db(), kNow + 1).outcome == journal::Replay::Outcome::Done, "the undo"); });
    printRow("Delete All Transactions, 100,000 rows, as an action", recorded, "the same delete, unrecorded", plain, "");
    printRow("undo of that Delete All Transactions", undone, "the same delete, unrecorded", plain, "x 3");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));

    // The generated ledger with every entry in account 1, and the journal's schema.
    const fs::path generated = fs::path(bench::cachedLedgerFolder(100000)) / kDatabaseFileName;
    QTemporaryDir masterFolder(
        QString::fromStdString((generated.parent_path().parent_path() / "journal-XXXXXX").string()));
    const fs::path master = fs::path(masterFolder.path().toStdString()) / kDatabaseFileName;
    fs::copy_file(generated, master);
    {
        Database db;
        check(db.open(master.string()) == SQLITE_OK, "opening the ledger");
        check(db.run("UPDATE tblTransactions SET AccountID = 1") == SQLITE_DONE, "moving the entries");
        check(journal::prepareJournal(db).succeeded(), "the journal's schema");
    }
    LedgerCopy copy(master);

    std::printf("| %-50s | %9s | %-38s | %9s | %6s | %9s | %-8s |\n", "figure", "median ms", "baseline", "ms", "ratio",
                "more ms", "goal");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(52, '-').c_str(), std::string(11, '-').c_str(),
                std::string(40, '-').c_str(), std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                std::string(11, '-').c_str(), std::string(10, '-').c_str());
    benchEntryInsert(copy, runs, true);
    benchEntryInsert(copy, runs, false);
    benchPrune(copy, runs);
    benchDeleteAll(copy, runs);
    return 0;
}
