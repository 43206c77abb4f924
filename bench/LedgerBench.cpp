// How fast Brindlet is on generated ledgers of 10,000, 100,000 and 1,000,000 transactions, each figure
// next to its baseline measured in the same run:
// - the first start's upgrade of a file an older version wrote (every column, no index: the form
//   the ledgers are generated in) and of the same rows in the oldest schema, next to one scan of
//   the table ("SELECT sum(amount) FROM tblTransactions NOT INDEXED"), and the file's size before
//   and after;
// - the application object's loads, figures and balances, and one PIN check, next to one scan;
// - the start as a process to the first drawn history row, next to an empty Qt Widgets window
//   that draws one line of text (it pays the font set-up too);
// - `brindlet export` of every row as a process, its time next to `sqlite3 -csv` of the same rows
//   and its peak memory; `brindlet balance` as a process next to `ledger bal` of the same entries
//   (when the ledger program is installed; it is not a dependency).
//
//     ledger_bench [--sizes 10000,100000,1000000] [--starts 7]
//
// Prints one table: size, figure, median, the baseline's, the ratio and the goal where there is one.
#include "LedgerCache.h"
#include "SizesOption.h"
#include "Timing.h"
#include "core/AppDelegate.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace brindlet;
using bench::Clock;
using bench::median;
using bench::medianOf;
using bench::milliseconds;
namespace fs = std::filesystem;

namespace {

// One line of the table: the figure and its value, the baseline and its value, their ratio, and the
// goal it is held to ("" for none).
void printRow(int size, const std::string& figure, double value, const std::string& baseline, double baselineValue,
              const std::string& goal = "") {
    std::printf("| %9d | %-58s | %10.1f | %-28s %10.1f | %7.2f | %-14s |\n", size, figure.c_str(), value,
                baseline.c_str(), baselineValue, value / baselineValue, goal.c_str());
    std::fflush(stdout);
}

constexpr const char* kScanSql = "SELECT sum(amount) FROM tblTransactions NOT INDEXED";
// Each entry as a transaction of a ledger journal (the ledger program's file), oldest first.
constexpr const char* kJournalSql =
    "SELECT strftime('%Y/%m/%d', date, 'unixepoch') || (CASE reconcile WHEN '1' THEN ' * ' ELSE ' ' END) || "
    "COALESCE(payee, '') || char(10) || (CASE income WHEN '1' THEN '    Income:' || category ELSE '    Expenses:' "
    "|| category || ':' || subcategory END) || '  ' || printf('%.2f', (CASE income WHEN '1' THEN -1 ELSE 1 END) * "
    "cents(amount) / 100.0) || char(10) || '    Assets:' || COALESCE((SELECT Name FROM tblAccounts WHERE ID = "
    "AccountID), 'Gone') || char(10) || char(10) FROM tblTransactions ORDER BY date";
constexpr const char* kScanName = "one scan (ms)";

double scanOf(Database* db, const char* sql) {
    return medianOf([&] {
        Statement scan(db->handle(), sql);
        scan.bindText(1, "1");
        scan.step();
    });
}

double mebibytes(const fs::path& file) { return static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0); }

// The first start's upgrade, from opening the file to its commit, on fresh copies of a form of the
// ledger; and the file's size before and after it.
void benchUpgrade(int size, const std::string& form, const std::string& formFolder, double scan,
                  const std::string& goal) {
    const fs::path before = fs::path(formFolder) / kDatabaseFileName;
    std::vector<double> times;
    double after = 0;
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir folder;
        const fs::path copy = fs::path(folder.path().toStdString()) / kDatabaseFileName;
        fs::copy_file(before, copy);
        AppDelegate app(bench::ledgerEnvironment(folder.path().toStdString(), folder.path().toStdString()));
        const auto started = Clock::now();
        app.openDatabase();
        const WriteResult upgraded = app.keepDatabaseUpToDate();
        times.push_back(milliseconds(Clock::now() - started));
        if (!upgraded) std::fprintf(stderr, "the upgrade failed: %s\n", upgraded.why().c_str());
        app.applicationWillTerminate();
        after = mebibytes(copy);
    }
    printRow(size, "upgrade of " + form + " (ms)", median(times), kScanName, scan, goal);
    // The whole first start of the data side: the check, the snapshot of the file as it was, the
    // upgrade, the account and its history.
    std::vector<double> starts;
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir folder;
        fs::copy_file(before, fs::path(folder.path().toStdString()) / kDatabaseFileName);
        AppDelegate app(bench::ledgerEnvironment(folder.path().toStdString(), folder.path().toStdString()));
        const auto started = Clock::now();
        if (app.applicationDidFinishLaunching()) std::fprintf(stderr, "the first start failed\n");
        starts.push_back(milliseconds(Clock::now() - started));
        app.applicationWillTerminate();
    }
    printRow(size, "  first start, data side (snapshot, upgrade, loads) (ms)", median(starts), kScanName, scan);
    printRow(size, "  file size after it (MiB)", after, "file size before (MiB)", mebibytes(before),
             form == "a file an older version wrote" ? "<= 1.6" : "");
}

void benchLoads(int size, const bench::CachedLedger& ledger) {
    double scan = 0;
    {
        Database current;
        current.open(ledger.currentFolder + "/" + kDatabaseFileName);
        scan = scanOf(&current, kScanSql);
    }
    benchUpgrade(size, "a file an older version wrote", ledger.olderFolder, scan,
                 size >= 1000000  ? "<= 2000 ms"
                 : size >= 100000 ? "<= 250 ms"
                                  : "");
    benchUpgrade(size, "the oldest schema", ledger.oldestFolder, scan, "");

    QTemporaryDir settings;
    AppDelegate app(bench::ledgerEnvironment(ledger.currentFolder, settings.path().toStdString()));
    app.applicationDidFinishLaunching();
    Database* db = app.database();

    const double startMs = medianOf([&] {
        app.applicationWillTerminate();
        app.applicationDidFinishLaunching();
    });
    printRow(size, "start, data side (upgrade, account, history, accounts)", startMs, kScanName, scan);
    auto row = [&](const std::string& figure, const std::function<void()>& work, const std::string& goal = "<= 2") {
        printRow(size, figure, medianOf(work), kScanName, scan, goal);
    };
    app.setCurrentAccountID("1");
    row("loadTransactions (newest 500)", [&] { app.loadTransactions(); });
    row("loadTransactionsPending", [&] { app.loadTransactionsPending(); });
    for (const char* scope : {"1", "2"}) {
        const std::string of = std::string(", scope ") + scope;
        app.setCatScopeMode(scope);
        row("loadSpendCategories with figures" + of, [&] { app.loadSpendCategories(); });
        app.loadSpendCategories();
        const auto categories = app.spendcategories();
        row("loadIncomeCategories with figures" + of, [&] { app.loadIncomeCategories(); });
        row("loadSpendSubCategories with figures" + of, [&] { app.loadSpendSubCategories(*categories.front()); });
        row("getBudgetTotals" + of, [&] { app.getBudgetTotals(); });
        row("loadExportBudgetTotals, one year" + of, [&] { app.loadExportBudgetTotals(1640995200.0, 1672531200.0); });
    }
    row("loadExportTransactions, one year, one account",
        [&] { app.loadExportTransactions(1640995200.0, 1672531200.0, false); });
    row("loadExportTransactions, one year, all accounts",
        [&] { app.loadExportTransactions(1640995200.0, 1672531200.0, true); });
    // The application object keeps an account's balances until the file changes: the pass itself is timed here.
    row("balance and cleared balance of account 1, one pass", [&] { Transaction::getBalances(db, "1"); });
    row(
        "switcher: every balance and the total, one statement", [&] { app.returnBalancesByAccount(); }, "<= 1.8");
    row("returnLastAmount", [&] { app.returnLastAmount(SpendSubCategory("Spend 3", "Sub 1")); });
    app.savePIN("2468");
    row(
        "PIN check (one verification of the stored record)", [&] { app.verifyPIN("2468"); }, "");
    app.clearPIN();
    app.applicationWillTerminate();
}

// A process with its data and settings folders set, and what it took.
struct Run {
    double ms = -1;          // from the start to the moment it wrote `until`, or to its end
    double peakMiB = 0;      // its largest resident memory
    std::string firstOutput; // up to `until`
};

Run runProcess(const std::vector<std::string>& command, const std::string& dataHome, const std::string& configHome,
               const char* until = nullptr, const std::string& outputFile = "/dev/null") {
    int out[2];
    if (::pipe(out) != 0) return {};
    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], STDOUT_FILENO);
        if (!until) {
            std::FILE* file = std::fopen(outputFile.c_str(), "w");
            if (file) ::dup2(::fileno(file), STDOUT_FILENO);
        }
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Run run;
    if (until) {
        char buffer[64];
        const auto got = ::read(out[0], buffer, sizeof buffer);
        if (got > 0) {
            run.firstOutput.assign(buffer, static_cast<size_t>(got));
            run.ms = milliseconds(Clock::now() - started);
        }
    }
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!until && WIFEXITED(status) && WEXITSTATUS(status) == 0) run.ms = milliseconds(Clock::now() - started);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

double medianMs(const std::vector<Run>& runs) {
    std::vector<double> times;
    for (const Run& run : runs) times.push_back(run.ms);
    return median(times);
}

// A home folder whose data folder is the ledger's current form, as the processes see it.
struct ProcessHome {
    explicit ProcessHome(const std::string& ledgerFolder) {
        fs::create_directories(dataHome());
        fs::create_directory_symlink(ledgerFolder, fs::path(dataHome()) / "Brindlet");
    }
    std::string dataHome() const { return home.path().toStdString() + "/data"; }
    std::string configHome() const { return home.path().toStdString() + "/config"; }
    QTemporaryDir home;
};

void benchStart(int size, int starts, const std::string& binFolder, const ProcessHome& home) {
    std::vector<Run> app, empty;
    for (int i = 0; i < starts; ++i) {
        app.push_back(runProcess({binFolder + "/startup_probe"}, home.dataHome(), home.configHome(), "drawn"));
        empty.push_back(runProcess({binFolder + "/empty_window_probe"}, home.dataHome(), home.configHome(), "drawn"));
    }
    printRow(size, "start to the first drawn history row (process, ms)", medianMs(app), "window with a text (ms)",
             medianMs(empty), size >= 1000000 ? "<= 1.5" : "");
    // The first start of a day left the day's snapshot of the kept ledger beside it.
    fs::remove_all(fs::path(home.dataHome()) / "Brindlet" / "backups");
}

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

void benchCommands(int size, int starts, const std::string& binFolder, const ProcessHome& home,
                   const std::string& ledgerFolder) {
    const std::string brindlet = binFolder + "/brindlet";
    QTemporaryDir scratch;
    const std::string output = scratch.path().toStdString() + "/export.csv";
    std::vector<Run> exports, shell;
    const std::string working = ledgerFolder + "/" + kDatabaseFileName;
    for (int i = 0; i < std::max(3, starts / 2); ++i) {
        exports.push_back(runProcess({brindlet, "export", "--data", "transactions", "--format", "csv", "--from",
                                      "2000-01-01", "--to", "2099-12-31", "--all-accounts"},
                                     home.dataHome(), home.configHome()));
        shell.push_back(runProcess({"sqlite3", "-readonly", "-csv", working,
                                    "SELECT ID, category, subcategory, amount, date, income, payee, memo, checknum, "
                                    "accountid FROM tblTransactions WHERE date >= 946684800 AND date <= 4102444800 "
                                    "ORDER BY date"},
                                   home.dataHome(), home.configHome()));
    }
    printRow(size, "brindlet export, every row, to standard output (ms)", medianMs(exports), "sqlite3 -csv (ms)",
             medianMs(shell), "<= 2");
    double peak = 0;
    for (const Run& run : exports) peak = std::max(peak, run.peakMiB);
    printRow(size, "  its peak memory (MiB)", peak, "64 MiB", 64, "<= 1");

    std::vector<Run> balances;
    for (int i = 0; i < starts; ++i)
        balances.push_back(runProcess({brindlet, "balance"}, home.dataHome(), home.configHome()));
    if (!onPath("ledger")) {
        printRow(size, "brindlet balance (process, ms)", medianMs(balances), kScanName, 1, "");
        return;
    }
    // The same entries as a journal of the ledger program: one transaction a row, cleared ones
    // marked, between its account under Assets and its category under Expenses or Income.
    const std::string journal = scratch.path().toStdString() + "/ledger.dat";
    Database file;
    file.open(working);
    if (std::FILE* out = std::fopen(journal.c_str(), "w")) {
        Statement rows(&file, kJournalSql);
        while (rows.step() == SQLITE_ROW) std::fputs(rows.columnText(0).c_str(), out);
        std::fclose(out);
    }
    std::vector<Run> ledgerRuns;
    for (int i = 0; i < starts; ++i)
        ledgerRuns.push_back(
            runProcess({"ledger", "-f", journal, "bal", "^Assets"}, home.dataHome(), home.configHome()));
    printRow(size, "brindlet balance (process, ms)", medianMs(balances), "ledger bal ^Assets (ms)",
             medianMs(ledgerRuns),
             size >= 1000000  ? "<= 0.02"
             : size >= 100000 ? "<= 0.04"
                              : "");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{10000, 100000, 1000000};
    int starts = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--sizes") sizes = bench::sizesFrom(argv[i + 1]);
        if (option == "--starts") starts = std::atoi(argv[i + 1]);
    }
    const std::string binFolder = fs::path(argv[0]).parent_path().string();

    std::printf("| %9s | %-58s | %10s | %-28s %10s | %7s | %-14s |\n", "size", "figure", "median", "baseline", "",
                "ratio", "goal");
    std::printf("|-----------|------------------------------------------------------------|------------|"
                "-----------------------------------------|---------|----------------|\n");
    for (int size : sizes) {
        const bench::CachedLedger ledger = bench::cachedLedger(size);
        benchLoads(size, ledger);
        const ProcessHome home(ledger.currentFolder);
        benchStart(size, starts, binFolder, home);
        benchCommands(size, starts, binFolder, home, ledger.currentFolder);
    }
    return 0;
}
