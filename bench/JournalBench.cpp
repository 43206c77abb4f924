// What the journal costs, each figure beside the same work without it, on copies of the generated
// ledger of 100,000 transactions with the file's normal durability, all through the application
// object as the screens call it:
// - one entry added (addTransaction), recorded as an action, beside the same add in a file without
//   the journal's tables (the action is then a plain transaction that records nothing);
// - on a full journal: the same add, its action pruning the oldest entry; and the application
//   object's start beside the same start with the journal emptied;
// - the undo of Delete All Transactions of 100,000 rows (undo()), beside the delete itself.
//
//     journal_bench [--runs 5]
//
// Prints one table: figure, median milliseconds, the baseline's, the ratio, the difference, and the
// goal (at most that many times the baseline, or at most that much more).
#include "LedgerCache.h"
#include "core/AppDelegate.h"
#include "journal/Journal.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace brindlet;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr double kNow = 1767268800.0;
// The journal's tables out of the way and back, so one file serves with and without them.
constexpr const char* kHideJournalSql =
    "ALTER TABLE tblJournal RENAME TO tblJournalAway; ALTER TABLE tblJournalKeys RENAME TO tblJournalKeysAway";
constexpr const char* kShowJournalSql =
    "ALTER TABLE tblJournalAway RENAME TO tblJournal; ALTER TABLE tblJournalKeysAway RENAME TO tblJournalKeys";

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
    std::printf("| %-58s | %9.3f | %-40s | %9.3f | %6.2f | %+9.3f | %-8s |\n", figure.c_str(), ms, baseline.c_str(),
                baselineMs, ms / baselineMs, ms - baselineMs, goal.c_str());
    std::fflush(stdout);
}

void check(bool fine, const char* what) {
    if (fine) return;
    std::fprintf(stderr, "journal_bench: %s failed\n", what);
    std::exit(1);
}

void run(Database& db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db.handle(), sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) std::fprintf(stderr, "journal_bench: %s: %s\n", sql, error ? error : "");
    sqlite3_free(error);
    check(rc == SQLITE_OK, "a statement");
}

// A working copy of the generated ledger, beside it on the same disk, and the application object
// started on it as a start starts it.
class LedgerCopy {
public:
    explicit LedgerCopy(const fs::path& master) : master_(master) {}
    ~LedgerCopy() { stop(); }

    AppDelegate& fresh() {
        stop();
        fs::copy_file(master_, path(), fs::copy_options::overwrite_existing);
        return start();
    }
    AppDelegate& start() {
        stop();
        app_ = std::make_unique<AppDelegate>(
            bench::ledgerEnvironment(folder_.path().toStdString(), settings_.path().toStdString()));
        check(!app_->applicationDidFinishLaunching(), "the start");
        return *app_;
    }
    void stop() {
        if (app_) app_->applicationWillTerminate();
        app_.reset();
    }
    AppDelegate& app() { return *app_; }
    Database& db() { return *app_->database(); }
    fs::path path() const { return fs::path(folder_.path().toStdString()) / kDatabaseFileName; }

private:
    fs::path master_;
    QTemporaryDir folder_{QString::fromStdString((master_.parent_path().parent_path() / "journal-XXXXXX").string())};
    QTemporaryDir settings_{QString::fromStdString((master_.parent_path().parent_path() / "settings-XXXXXX").string())};
    std::unique_ptr<AppDelegate> app_;
};

const SpendSubCategory& spending() {
    static const SpendSubCategory pair("Spend 3", "Sub 1");
    return pair;
}

void addEntry(AppDelegate& app) { check(app.addTransaction(spending(), "12.50", "Payee", "", "") != nullptr, "an add"); }

// One entry added, recorded as an action and not (the journal's tables put away), in turn, so both
// meet the same disk and the same growing file; `beforeRecorded` runs untimed before each recorded one.
std::pair<double, double> adds(LedgerCopy& copy, int rounds, const std::function<void()>& beforeRecorded) {
    std::vector<double> plain, recorded;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(medianOf(
            1, [&] { run(copy.db(), kHideJournalSql); }, [&] { addEntry(copy.app()); }));
        recorded.push_back(medianOf(
            1,
            [&] {
                run(copy.db(), kShowJournalSql);
                beforeRecorded();
            },
            [&] { addEntry(copy.app()); }));
    }
    return {median(recorded), median(plain)};
}

void benchEntryAdd(LedgerCopy& copy, int runs) {
    copy.fresh();
    const auto [recorded, plain] = adds(copy, runs * 40, [] {});
    printRow("one entry added (addTransaction), as an action", recorded, "the same add, the file without a journal",
             plain, "x 1.25");
    run(copy.db(), "PRAGMA synchronous = OFF");
    const auto [recordedUnsynced, plainUnsynced] = adds(copy, runs * 40, [] {});
    printRow("  the same without file syncs: the recording's own", recordedUnsynced,
             "the same add, the file without a journal", plainUnsynced, "");
}

// A journal at its bound: 1,000 actions of the last month of one entry each (as many older ones
// were pruned while it filled).
void fillJournal(Database& db) {
    run(db, "PRAGMA synchronous = OFF");
    Statement insert(db.handle(), "INSERT INTO tblTransactions (category, subcategory, amount, income, date, "
                                  "accountid, reconcile) VALUES('Spend 3', 'Sub 1', '12.50', '0', ?, '1', '1')");
    for (int n = 0; n < 2000; ++n) {
        journal::Action action(db);
        insert.bindDouble(1, kNow + n);
        check(insert.step() == SQLITE_DONE, "filling");
        insert.reset();
        check(action.commit("Add entry", kNow - (n < 1000 ? 40 : 20) * 86400.0 + n).succeeded(), "filling");
    }
}

void benchFullJournal(LedgerCopy& copy, int runs) {
    copy.fresh();
    fillJournal(copy.db());
    copy.start(); // the file's normal durability again
    // Each action finds the oldest entry past the month and beyond the newest 1,000: it prunes one.
    const auto ageOldest = [&] {
        run(copy.db(), "UPDATE tblJournal SET time = 0 WHERE ID = (SELECT min(ID) FROM tblJournal)");
    };
    const auto [recorded, plain] = adds(copy, runs * 40, ageOldest);
    printRow("one entry added as an action, pruning one", recorded, "the same add, the file without a journal", plain,
             "x 1.25");

    // The start: with the journal full, and with it emptied (the same file otherwise).
    std::string full = copy.path().string() + ".full", empty = copy.path().string() + ".empty";
    copy.stop();
    fs::copy_file(copy.path(), full, fs::copy_options::overwrite_existing);
    {
        copy.start();
        run(copy.db(), "DELETE FROM tblJournal; VACUUM");
        copy.stop();
        fs::copy_file(copy.path(), empty, fs::copy_options::overwrite_existing);
    }
    std::vector<double> withFull, withEmpty;
    for (int round = 0; round < runs * 8; ++round)
        for (const auto& [file, times] : {std::pair{&full, &withFull}, std::pair{&empty, &withEmpty}}) {
            fs::copy_file(*file, copy.path(), fs::copy_options::overwrite_existing);
            times->push_back(medianOf(
                1, [] {}, [&] { copy.start(); }));
            copy.stop();
        }
    printRow("a start of the application object, full journal", median(withFull), "the same start, journal empty",
             median(withEmpty), "+ 2 ms");
    fs::remove(full);
    fs::remove(empty);
}

void benchDeleteAll(LedgerCopy& copy, int runs) {
    const auto deleteAll = [&] { check(copy.app().deleteAllTransactions(1).succeeded(), "the delete"); };
    const double plain = medianOf(
        runs,
        [&] {
            copy.fresh();
            run(copy.db(), kHideJournalSql);
        },
        deleteAll);
    const double recorded = medianOf(
        runs, [&] { copy.fresh(); }, deleteAll);
    const double undone = medianOf(
        runs,
        [&] {
            copy.fresh();
            deleteAll();
        },
        [&] { check(copy.app().undo().outcome == journal::Replay::Outcome::Done, "the undo"); });
    printRow("Delete All Transactions, 100,000 rows, as an action", recorded, "the same delete, no journal", plain,
             "");
    printRow("undo of that Delete All Transactions (undo())", undone, "the same delete, no journal", plain, "x 3");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));

    // The generated ledger with every entry in account 1, the current one.
    const fs::path generated = fs::path(bench::cachedLedgerFolder(100000)) / kDatabaseFileName;
    QTemporaryDir masterFolder(
        QString::fromStdString((generated.parent_path().parent_path() / "journal-XXXXXX").string()));
    const fs::path master = fs::path(masterFolder.path().toStdString()) / kDatabaseFileName;
    fs::copy_file(generated, master);
    {
        Database db;
        check(db.open(master.string()) == SQLITE_OK, "opening the ledger");
        run(db, "UPDATE tblTransactions SET AccountID = 1; UPDATE tblAccounts SET SetDefault = (ID = 1)");
        check(journal::prepareJournal(db).succeeded(), "the journal's schema");
    }
    LedgerCopy copy(master);

    std::printf("| %-58s | %9s | %-40s | %9s | %6s | %9s | %-8s |\n", "figure", "median ms", "baseline", "ms", "ratio",
                "more ms", "goal");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(11, '-').c_str(),
                std::string(42, '-').c_str(), std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                std::string(11, '-').c_str(), std::string(10, '-').c_str());
    benchEntryAdd(copy, runs);
    benchFullJournal(copy, runs);
    benchDeleteAll(copy, runs);
    return 0;
}
