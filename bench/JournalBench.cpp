// What the journal costs, each figure beside the same work without it, on copies of the generated
// ledger of 100,000 transactions with the file's normal durability:
// - one entry's insert recorded as an action, beside the insert as the program makes it today;
// - on a full journal: the start's upgrade with the journal's steps beside the upgrade as it is,
//   and an insert whose action prunes the oldest entry beside the insert unrecorded;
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
#include <utility>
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
    std::printf("| %-54s | %9.3f | %-38s | %9.3f | %6.2f | %+9.3f | %-8s |\n", figure.c_str(), ms, baseline.c_str(),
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

// One entry's insert, recorded as an action and not, in turn, so both meet the same disk and the
// same growing file; `beforeRecorded` runs untimed before each recorded one.
std::pair<double, double> inserts(Database& db, int rounds, const std::function<void()>& beforeRecorded) {
    static int n = 0;
    std::vector<double> plain, recorded;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(medianOf(
            1, [] {}, [&] { insertEntry(db, ++n); }));
        recorded.push_back(medianOf(1, beforeRecorded, [&] {
            journal::Action action(db);
            insertEntry(db, ++n);
            check(action.commit("Spend $12.50 on Spend 3", kNow + n).succeeded(), "the action");
        }));
    }
    return {median(recorded), median(plain)};
}

void benchEntryInsert(LedgerCopy& copy, int runs) {
    Database& db = copy.fresh();
    const auto [recorded, plain] = inserts(db, runs * 40, [] {});
    printRow("one entry's insert, recorded as an action", recorded, "the same insert, unrecorded", plain, "x 1.25");
    check(db.run("PRAGMA synchronous = OFF") == SQLITE_DONE, "syncs off");
    const auto [recordedUnsynced, plainUnsynced] = inserts(db, runs * 40, [] {});
    printRow("  the same without file syncs: the recording's own", recordedUnsynced, "the same insert, unrecorded",
             plainUnsynced, "");
}

// A journal at its bound: 1,000 actions of the last month of one entry each (as many older ones
// were pruned while it filled).
void fillJournal(Database& db) {
    check(db.run("PRAGMA synchronous = OFF") == SQLITE_DONE, "filling faster");
    for (int n = 0; n < 2000; ++n) {
        journal::Action action(db);
        insertEntry(db, n);
        check(action.commit("Spend", kNow - (n < 1000 ? 40 : 20) * 86400.0 + n).succeeded(), "filling the journal");
    }
}

void benchFullJournal(LedgerCopy& copy, int runs) {
    fillJournal(copy.fresh());
    Database& full = copy.reopen();
    // What a start adds: the journal's steps in the upgrade's transaction; it prunes nothing.
    const auto upgrade = [&] { check(upgradeDatabase(full).succeeded(), "the upgrade"); };
    const double alone = medianOf(
        runs * 8, [] {}, upgrade);
    const double withJournal = medianOf(
        runs * 8, [] {},
        [&] {
            SqlTransaction unit(full);
            upgrade();
            check(journal::prepareJournal(full).succeeded() && unit.commit().succeeded(), "the journal's steps");
        });
    printRow("start's upgrade with the journal's steps, full journal", withJournal, "the start's upgrade alone", alone,
             "+ 2 ms");
    // Each action finds the oldest entry past the month and beyond the newest 1,000: it prunes one.
    const auto ageOldest = [&] {
        check(full.run("UPDATE tblJournal SET time = 0 WHERE ID = (SELECT min(ID) FROM tblJournal)") == SQLITE_DONE,
              "ageing");
    };
    const auto [recorded, plain] = inserts(full, runs * 40, ageOldest);
    printRow("one entry's insert as an action, pruning one", recorded, "the same insert, unrecorded", plain, "x 1.25");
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

    std::printf("| %-54s | %9s | %-38s | %9s | %6s | %9s | %-8s |\n", "figure", "median ms", "baseline", "ms", "ratio",
                "more ms", "goal");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(56, '-').c_str(), std::string(11, '-').c_str(),
                std::string(40, '-').c_str(), std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                std::string(11, '-').c_str(), std::string(10, '-').c_str());
    benchEntryInsert(copy, runs);
    benchFullJournal(copy, runs);
    benchDeleteAll(copy, runs);
    return 0;
}
