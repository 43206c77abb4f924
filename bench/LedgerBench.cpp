// Figures of the application object on a large working file: list loads with their figures,
// budget totals, balances, an export load and one PIN check.
#include "LedgerGenerator.h"
#include "core/AppDelegate.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace brindlet;

namespace {

// One generated ledger for every case, started like the application starts.
struct Ledger {
    Ledger() {
        environment.documentsFolder = folder.path().toStdString() + "/documents";
        environment.resourceFolder = BRINDLET_SEED_DIR;
        environment.settingsFile = folder.path().toStdString() + "/Brindlet.ini";
        app = std::make_unique<AppDelegate>(environment);
        app->applicationDidFinishLaunching();
        app->database()->run("DELETE FROM tblCategories");
        app->database()->run("DELETE FROM tblSubCategories");
        bench::generateLedger(*app->database());
        app->savePIN("4821");
    }
    ~Ledger() { app->applicationWillTerminate(); }

    QTemporaryDir folder;
    AppEnvironment environment;
    std::unique_ptr<AppDelegate> app;
};

AppDelegate& ledger() {
    static Ledger shared;
    return *shared.app;
}

void setScope(benchmark::State& state) { ledger().setCatScopeMode(state.range(0) == 2 ? "2" : "1"); }

void BM_loadTransactions(benchmark::State& state) {
    for (auto _ : state) {
        ledger().loadTransactions();
        benchmark::DoNotOptimize(ledger().transactions().size());
    }
}
BENCHMARK(BM_loadTransactions)->Unit(benchmark::kMillisecond);

void BM_loadSpendCategories(benchmark::State& state) {
    setScope(state);
    for (auto _ : state) {
        ledger().loadSpendCategories();
        benchmark::DoNotOptimize(ledger().spendcategories().size());
    }
    state.counters["categories"] = static_cast<double>(ledger().spendcategories().size());
}
BENCHMARK(BM_loadSpendCategories)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_getBudgetTotals(benchmark::State& state) {
    setScope(state);
    for (auto _ : state) benchmark::DoNotOptimize(ledger().getBudgetTotals());
}
BENCHMARK(BM_getBudgetTotals)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_returnBalance(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ledger().returnBalance("1"));
}
BENCHMARK(BM_returnBalance)->Unit(benchmark::kMillisecond);

void BM_loadExportTransactions(benchmark::State& state) {
    const bool allAccounts = state.range(0) == 1;
    for (auto _ : state) {
        ledger().loadExportTransactions(1640995200.0, 1672531200.0, allAccounts); // the year 2022
        benchmark::DoNotOptimize(ledger().exporttransactions().size());
    }
    state.counters["rows"] = static_cast<double>(ledger().exporttransactions().size());
}
BENCHMARK(BM_loadExportTransactions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_verifyPIN(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ledger().verifyPIN("4821"));
}
BENCHMARK(BM_verifyPIN)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
