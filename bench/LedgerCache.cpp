#include "LedgerCache.h"

#include "LedgerGenerator.h"
#include "core/AppDelegate.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace brindlet::bench {
namespace {

namespace fs = std::filesystem;

// Raised whenever the generator or the schema it is upgraded to changes, so old ledgers are made anew.
constexpr int kLedgerVersion = 5;

// The seed's three tables as the oldest files have them (tests/fixtures/seed_tables_only.sql),
// filled from the older form attached as "older".
constexpr const char* kOldestSchemaSql =
    "CREATE TABLE tblTransactions(ID INTEGER PRIMARY KEY, category TEXT, subcategory TEXT, amount TEXT, "
    "income TEXT, date REAL);"
    "CREATE TABLE tblCategories(ID INTEGER PRIMARY KEY, category TEXT, income TEXT, budget TEXT);"
    "CREATE TABLE tblSubCategories(ID INTEGER PRIMARY KEY, category TEXT, subcategory TEXT, income TEXT);"
    "INSERT INTO tblTransactions SELECT ID, category, subcategory, amount, income, date FROM older.tblTransactions;"
    "INSERT INTO tblCategories SELECT ID, category, income, budget FROM older.tblCategories;"
    "INSERT INTO tblSubCategories SELECT ID, category, subcategory, income FROM older.tblSubCategories;";

void runScript(Database& db, const std::string& sql) {
    if (sqlite3_exec(db.handle(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "bench ledger: %s\n", sqlite3_errmsg(db.handle()));
}

// The ledger written into a first start's file, then every index taken away: what the upgrade of an
// older version left, with the rows a user of many years has.
void writeOlderForm(const fs::path& folder, int transactions) {
    fs::create_directories(folder);
    AppDelegate app(ledgerEnvironment(folder.string(), folder.string()));
    app.applicationDidFinishLaunching(); // the seed copy and its upgrade, as a first start
    Database& db = *app.database();
    runScript(db, "DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    LedgerShape shape;
    shape.transactions = transactions;
    generateLedger(db, shape);
    std::string dropIndexes;
    Statement indexes(&db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    while (indexes.step() == SQLITE_ROW) dropIndexes += "DROP INDEX \"" + indexes.columnText(0) + "\";";
    indexes.finalize();
    runScript(db, dropIndexes + "VACUUM;");
    app.applicationWillTerminate();
    fs::remove(folder / "Brindlet.ini");
    // The snapshot the upgrade took of the file as it was.
    fs::remove_all(folder / "backups");
}

void writeOldestForm(const fs::path& older, const fs::path& folder) {
    fs::create_directories(folder);
    Database db;
    db.open((folder / kDatabaseFileName).string());
    Statement attach(&db, "ATTACH ? AS older");
    attach.bindText(1, (older / kDatabaseFileName).string());
    attach.step();
    attach.finalize();
    runScript(db, std::string("BEGIN;") + kOldestSchemaSql + "COMMIT; DETACH older;");
}

void writeCurrentForm(const fs::path& older, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(older / kDatabaseFileName, folder / kDatabaseFileName);
    {
        AppDelegate app(ledgerEnvironment(folder.string(), folder.string()));
        app.applicationDidFinishLaunching();
        app.applicationWillTerminate();
    }
    fs::remove(folder / "Brindlet.ini");
    // The snapshot the upgrade took of the file as it was.
    fs::remove_all(folder / "backups");
}

} // namespace

AppEnvironment ledgerEnvironment(const std::string& documentsFolder, const std::string& settingsFolder) {
    AppEnvironment environment;
    environment.documentsFolder = documentsFolder;
    environment.resourceFolder = BRINDLET_SEED_DIR;
    environment.settingsFile = settingsFolder + "/Brindlet.ini";
    return environment;
}

CachedLedger cachedLedger(int transactions) {
    const fs::path root = BRINDLET_BENCH_CACHE;
    const std::string name = "ledger-v" + std::to_string(kLedgerVersion) + "-" + std::to_string(transactions);
    const fs::path done = root / name;
    const CachedLedger ledger{(done / "older").string(), (done / "oldest").string(), (done / "current").string()};
    if (fs::exists(fs::path(ledger.currentFolder) / kDatabaseFileName)) return ledger;

    const fs::path partial = root / (name + ".partial");
    fs::remove_all(partial);
    std::fprintf(stderr, "generating a ledger of %d transactions in %s ...\n", transactions, done.c_str());
    const auto started = std::chrono::steady_clock::now();
    writeOlderForm(partial / "older", transactions);
    writeOldestForm(partial / "older", partial / "oldest");
    writeCurrentForm(partial / "older", partial / "current");
    fs::remove_all(done);
    fs::rename(partial, done);
    std::fprintf(stderr, "  done in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return ledger;
}

} // namespace brindlet::bench
