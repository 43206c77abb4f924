#include "AppDelegate.h"

#include <filesystem>
#include <system_error>

namespace brindlet {
namespace {

// How an upgrade statement is run: a create is stepped whatever its preparation gave, an alter or
// update only when it prepared (an existing column makes it fail there and so be skipped).
enum class Kind { Create, Alter };

struct UpgradeStep {
    Kind kind;
    const char* sql;
};

constexpr UpgradeStep kBeforeAccounts[] = {
    {Kind::Create, "CREATE TABLE IF NOT EXISTS tblBudgetResetDates(RESETDATE REAL)"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD PAYEE TEXT"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD MEMO TEXT"},
    {Kind::Create, "CREATE TABLE IF NOT EXISTS tblAccounts(ID INTEGER PRIMARY KEY, Name TEXT, SetDefault TEXT)"},
};
constexpr const char* kAnyAccountSql = "SELECT ID FROM tblAccounts";
constexpr const char* kMainAccountSql = "INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Main', '1')";
constexpr UpgradeStep kAfterAccounts[] = {
    {Kind::Alter, "ALTER TABLE tblTransactions ADD AccountID INT"},
    {Kind::Alter, "UPDATE tblTransactions SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL"},
    {Kind::Alter, "ALTER TABLE tblBudgetResetDates ADD AccountID INT"},
    {Kind::Alter, "UPDATE tblBudgetResetDates SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD AccountID INT"},
    {Kind::Alter, "UPDATE tblCategories SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL"},
    {Kind::Create, "CREATE TABLE IF NOT EXISTS tblPIN(ID INTEGER PRIMARY KEY, PIN TEXT)"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD BudgetON TEXT"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD SubsON TEXT"},
    {Kind::Alter, "UPDATE tblCategories SET BudgetON='1' WHERE BudgetON IS NULL"},
    {Kind::Alter, "UPDATE tblCategories SET SubsON='1' WHERE SubsON IS NULL"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD checknum TEXT"},
    {Kind::Alter, "UPDATE tblTransactions SET checknum='' WHERE checknum IS NULL"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD reconcile TEXT"},
    {Kind::Alter, "UPDATE tblTransactions SET reconcile='1' WHERE reconcile IS NULL"},
};

void runUpgradeStep(sqlite3* db, const UpgradeStep& step) {
    Statement statement;
    const int prepared = statement.prepare(db, step.sql);
    if (step.kind == Kind::Create || prepared == SQLITE_OK) {
        statement.step();
        statement.reset();
    }
}

} // namespace

std::string AppDelegate::workingDatabasePath() const {
    return (std::filesystem::path(environment_.documentsFolder) / kDatabaseFileName).string();
}

void AppDelegate::createEditableCopyOfDatabaseIfNeeded() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path working = workingDatabasePath();
    if (fs::exists(working, ignored)) return;
    fs::create_directories(working.parent_path(), ignored);
    const fs::path seed = fs::path(environment_.resourceFolder) / kDatabaseFileName;
    // Copy beside the working file and rename into place, so a failed copy never leaves half a file.
    const fs::path partial = fs::path(working).concat(".partial");
    if (fs::copy_file(seed, partial, fs::copy_options::overwrite_existing, ignored))
        fs::rename(partial, working, ignored);
    if (ignored) fs::remove(partial, ignored);
}

void AppDelegate::openDatabase() { database_.open(workingDatabasePath()); }

WriteResult AppDelegate::keepDatabaseUpToDate() {
    sqlite3* db = database_.handle();
    for (const auto& step : kBeforeAccounts) runUpgradeStep(db, step);

    Statement anyAccount;
    anyAccount.prepare(db, kAnyAccountSql);
    const int found = anyAccount.step();
    anyAccount.reset();
    anyAccount.finalize();
    if (found != SQLITE_ROW) runUpgradeStep(db, {Kind::Alter, kMainAccountSql});

    for (const auto& step : kAfterAccounts) runUpgradeStep(db, step);
    return WriteResult::done();
}

} // namespace brindlet
