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

std::optional<FileProblem> AppDelegate::createEditableCopyOfDatabaseIfNeeded() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const std::string working = workingDatabasePath();
    // A file of the user's is never replaced; one that holds nothing (a failed first copy left an
    // empty or seedless file) would never work, so it gets the seed as a missing one does.
    if (fs::exists(working, ignored) && !holdsNothingOfTheUsers(working)) return std::nullopt;
    if (auto problem = makePrivateFolder(environment_.documentsFolder)) return problem;
    return copySeedFile((fs::path(environment_.resourceFolder) / kDatabaseFileName).string(), working);
}

void AppDelegate::openDatabase() {
    if (database_.open(workingDatabasePath()) == SQLITE_OK)
        sqlite3_busy_timeout(database_.handle(), kBusyTimeoutMilliseconds);
}

std::optional<FileProblem> AppDelegate::prepareDatabase() {
    resetDamageSeen();
    if (auto problem = createEditableCopyOfDatabaseIfNeeded()) return problem;
    if (auto problem = checkWorkingFile(workingDatabasePath())) return problem;
    openDatabase();
    if (!database_.isOpen())
        return FileProblem{workingDatabasePath(),
                           "Brindlet cannot open this file (" + std::string(sqlite3_errstr(SQLITE_CANTOPEN)) + ")."};
    keepDatabaseUpToDate();
    return std::nullopt;
}

void AppDelegate::keepDatabaseUpToDate() {
    sqlite3* db = database_.handle();
    for (const auto& step : kBeforeAccounts) runUpgradeStep(db, step);

    Statement anyAccount;
    anyAccount.prepare(db, kAnyAccountSql);
    const int found = anyAccount.step();
    anyAccount.reset();
    anyAccount.finalize();
    if (found != SQLITE_ROW) runUpgradeStep(db, {Kind::Alter, kMainAccountSql});

    for (const auto& step : kAfterAccounts) runUpgradeStep(db, step);
}

} // namespace brindlet
