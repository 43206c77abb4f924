#include "LedgerCache.h"

#include "LedgerGenerator.h"
#include "core/AppDelegate.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace brindlet::bench {

// Raised whenever the generator or the schema it is upgraded to changes, so old ledgers are made anew.
constexpr int kLedgerVersion = 5;

AppEnvironment ledgerEnvironment(const std::string& documentsFolder, const std::string& settingsFolder) {
    AppEnvironment environment;
    environment.documentsFolder = documentsFolder;
    environment.resourceFolder = BRINDLET_SEED_DIR;
    environment.settingsFile = settingsFolder + "/Brindlet.ini";
    return environment;
}

std::string cachedLedgerFolder(int transactions) {
    namespace fs = std::filesystem;
    const fs::path root = BRINDLET_BENCH_CACHE;
    const std::string name = "ledger-v" + std::to_string(kLedgerVersion) + "-" + std::to_string(transactions);
    const fs::path done = root / name;
    if (fs::exists(done / kDatabaseFileName)) return done.string();

    const fs::path partial = root / (name + ".partial");
    fs::remove_all(partial);
    fs::create_directories(partial);
    std::fprintf(stderr, "generating a ledger of %d transactions in %s ...\n", transactions, done.c_str());
    const auto started = std::chrono::steady_clock::now();
    {
        AppDelegate app(ledgerEnvironment(partial.string(), partial.string()));
        app.applicationDidFinishLaunching(); // the seed copy and its upgrade, as a first start
        app.database()->run("DELETE FROM tblCategories");
        app.database()->run("DELETE FROM tblSubCategories");
        LedgerShape shape;
        shape.transactions = transactions;
        generateLedger(*app.database(), shape);
        app.database()->run("VACUUM");
        app.applicationWillTerminate();
    }
    fs::remove(partial / "Brindlet.ini");
    fs::rename(partial, done);
    std::fprintf(stderr, "  done in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return done.string();
}

} // namespace brindlet::bench
