// How long the application object's loads, figures and balances take on generated ledgers of
// 10,000, 100,000 and 1,000,000 transactions, each next to one scan of the same file in the same
// process ("SELECT sum(amount) FROM tblTransactions"), and how long a start takes to its first
// drawn home screen next to an empty Qt Widgets window, both started as processes.
//
//     ledger_bench [--sizes 10000,100000,1000000] [--starts 7]
//
// Prints one table: size, figure, median milliseconds, the baseline's, and the ratio.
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
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace brindlet;
using bench::Clock;
using bench::median;
using bench::medianOf;
using bench::milliseconds;

namespace {

void printRow(int size, const std::string& figure, double ms, const std::string& baseline, double baselineMs) {
    std::printf("| %9d | %-52s | %10.3f | %-24s %10.3f | %7.2f |\n", size, figure.c_str(), ms, baseline.c_str(),
                baselineMs, ms / baselineMs);
    std::fflush(stdout);
}

double scanOf(Database* db, const char* sql) {
    return medianOf([&] {
        Statement scan(db->handle(), sql);
        scan.bindText(1, "1");
        scan.step();
    });
}

void benchLoads(int size) {
    const std::string folder = bench::cachedLedgerFolder(size);
    QTemporaryDir settings;
    AppDelegate app(bench::ledgerEnvironment(folder, settings.path().toStdString()));
    const double startMs = medianOf([&] {
        app.applicationWillTerminate();
        app.applicationDidFinishLaunching();
    });
    Database* db = app.database();
    const double scan = scanOf(db, "SELECT sum(amount) FROM tblTransactions");
    const std::string scanName = "one scan";
    const double accountScan = scanOf(db, "SELECT sum(amount) FROM tblTransactions WHERE AccountID=?");
    printRow(size, "start, data side (upgrade, account, history, accounts)", startMs, scanName, scan);

    auto row = [&](const std::string& figure, const std::function<void()>& work) {
        printRow(size, figure, medianOf(work), scanName, scan);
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
        // The per-row way takes minutes a run at a million rows: shown up to a hundred thousand.
        if (size <= 100000)
            row("  the same, one statement per category (old way)" + of, [&] {
                RecordList<SpendCategory> list;
                for (const auto& category : categories)
                    list.push_back(std::make_shared<SpendCategory>(category->primaryKey(), db));
            });
        row("loadIncomeCategories with figures" + of, [&] { app.loadIncomeCategories(); });
        row("loadSpendSubCategories with figures" + of, [&] { app.loadSpendSubCategories(*categories.front()); });
        row("getBudgetTotals" + of, [&] { app.getBudgetTotals(); });
        row("loadExportBudgetTotals, one year" + of, [&] { app.loadExportBudgetTotals(1640995200.0, 1672531200.0); });
    }
    row("loadExportTransactions, one year, one account",
        [&] { app.loadExportTransactions(1640995200.0, 1672531200.0, false); });
    // The application object keeps an account's balances until the file changes: the pass itself is timed here.
    const double balance = medianOf([&] { Transaction::getBalances(db, "1"); });
    printRow(size, "balance and cleared balance of account 1, one pass", balance, scanName, scan);
    printRow(size, "balance and cleared balance of account 1, one pass", balance, "scan of account's rows",
             accountScan);
    row("returnBalancesByAccount (switcher, grouped)", [&] { app.returnBalancesByAccount(); });
    row("returnBalanceAllAccounts", [&] { app.returnBalanceAllAccounts(); });
    row("returnLastAmount", [&] { app.returnLastAmount(SpendSubCategory("Spend 3", "Sub 1")); });
    app.applicationWillTerminate();
}

// Runs a probe as a process, with its data and settings folders set, and answers the time from
// its start to the moment it wrote "drawn".
double timeToDrawn(const std::string& probe, const std::string& dataHome, const std::string& configHome) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::execl(probe.c_str(), probe.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[16];
    const auto got = ::read(out[0], buffer, sizeof buffer);
    const double ms = milliseconds(Clock::now() - started);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got > 0 ? ms : -1;
}

void benchStart(int size, int starts, const std::string& binFolder) {
    namespace fs = std::filesystem;
    const std::string folder = bench::cachedLedgerFolder(size);
    QTemporaryDir home;
    const fs::path dataHome = fs::path(home.path().toStdString()) / "data";
    fs::create_directories(dataHome);
    fs::create_directory_symlink(folder, dataHome / "Brindlet");
    const std::string configHome = home.path().toStdString() + "/config";

    std::vector<double> app, empty;
    for (int i = 0; i < starts; ++i) {
        app.push_back(timeToDrawn(binFolder + "/startup_probe", dataHome.string(), configHome));
        empty.push_back(timeToDrawn(binFolder + "/empty_window_probe", dataHome.string(), configHome));
    }
    printRow(size, "start to first drawn home screen (process)", median(app), "empty Qt window (process)",
             median(empty));
    // The first start of a day left the day's snapshot of the kept ledger beside it.
    fs::remove_all(fs::path(folder) / "backups");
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
    const std::string binFolder = std::filesystem::path(argv[0]).parent_path().string();

    std::printf("| %9s | %-52s | %10s | %-24s %10s | %7s |\n", "size", "figure", "median ms", "baseline", "ms",
                "ratio");
    std::printf("|-----------|------------------------------------------------------|------------|"
                "-------------------------------------|---------|\n");
    for (int size : sizes) {
        benchLoads(size);
        benchStart(size, starts, binFolder);
    }
    return 0;
}
