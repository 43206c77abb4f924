#include "DatabaseUpgrade.h"

#include "journal/Journal.h"
#include "records/BankStatement.h"
#include "records/FigureStatements.h"
#include "schedule/ScheduleStore.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace brindlet {
namespace {

// How an upgrade statement is run: a table's create and an index's drop always, an index's or a
// trigger's create only when its table and column are there, an alter only when its column is
// missing, an update only when its column is there (the engine refuses them otherwise, at
// preparation). A fill runs only on the start whose upgrade made its table, and reads nothing otherwise.
enum class Kind { CreateTable, CreateIndex, CreateTrigger, DropIndex, Alter, Update, Fill };

struct UpgradeStep {
    Kind kind;
    const char* sql;
    const char* table = nullptr;  // the table a create makes or a fill fills, or an index, trigger, alter or update is of
    const char* column = nullptr; // the column an index, a trigger or an update needs, or an alter adds
};

constexpr UpgradeStep kBeforeAccounts[] = {
    {Kind::CreateTable, "CREATE TABLE IF NOT EXISTS tblBudgetResetDates(RESETDATE REAL)", "tblBudgetResetDates"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD PAYEE TEXT", "tblTransactions", "PAYEE"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD MEMO TEXT", "tblTransactions", "MEMO"},
    {Kind::CreateTable, "CREATE TABLE IF NOT EXISTS tblAccounts(ID INTEGER PRIMARY KEY, Name TEXT, SetDefault TEXT)",
     "tblAccounts"},
};
constexpr const char* kAnyAccountSql = "SELECT ID FROM tblAccounts";
constexpr const char* kMainAccountSql = "INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Main', '1')";
constexpr UpgradeStep kAfterAccounts[] = {
    {Kind::Alter, "ALTER TABLE tblTransactions ADD AccountID INT", "tblTransactions", "AccountID"},
    {Kind::Update, "UPDATE tblTransactions SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL",
     "tblTransactions", "AccountID"},
    {Kind::Alter, "ALTER TABLE tblBudgetResetDates ADD AccountID INT", "tblBudgetResetDates", "AccountID"},
    {Kind::Update, "UPDATE tblBudgetResetDates SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL",
     "tblBudgetResetDates", "AccountID"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD AccountID INT", "tblCategories", "AccountID"},
    {Kind::Update, "UPDATE tblCategories SET AccountID='1' WHERE AccountID='' OR AccountID IS NULL", "tblCategories",
     "AccountID"},
    {Kind::CreateTable, "CREATE TABLE IF NOT EXISTS tblPIN(ID INTEGER PRIMARY KEY, PIN TEXT)", "tblPIN"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD BudgetON TEXT", "tblCategories", "BudgetON"},
    {Kind::Alter, "ALTER TABLE tblCategories ADD SubsON TEXT", "tblCategories", "SubsON"},
    {Kind::Update, "UPDATE tblCategories SET BudgetON='1' WHERE BudgetON IS NULL", "tblCategories", "BudgetON"},
    {Kind::Update, "UPDATE tblCategories SET SubsON='1' WHERE SubsON IS NULL", "tblCategories", "SubsON"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD checknum TEXT", "tblTransactions", "checknum"},
    {Kind::Update, "UPDATE tblTransactions SET checknum='' WHERE checknum IS NULL", "tblTransactions", "checknum"},
    {Kind::Alter, "ALTER TABLE tblTransactions ADD reconcile TEXT", "tblTransactions", "reconcile"},
    {Kind::Update, "UPDATE tblTransactions SET reconcile='1' WHERE reconcile IS NULL", "tblTransactions", "reconcile"},
    // Statements: the table of them, and the one an entry is reconciled with (none: NULL).
    {Kind::CreateTable, kCreateStatementsSql, "tblStatements"},
    {Kind::Alter, kAddStatementColumnSql, "tblTransactions", "statementID"},
};

// Further statements, run before the upgrade sequence above for the columns a file has and after it
// for those it adds, chosen from the query plans of the loads (the same statements run on a current
// file as no-ops). The file stays lean: one index, narrow enough that a
// ledger grows by about half, where every further index would repeat the texts of each row.
// - the four wide covering indexes an earlier version made are dropped: they tripled the file;
// - by account and date, with the clearing flag and what the row adds to the balance in whole
//   cents (an expression of plain SQL over the kind and the amount text, which the engine keeps
//   up to date on every write, whichever program writes): the history and the pending history of
//   an account newest first, both balances of an account and the balances of every account in
//   one pass over the index alone, an account's export rows in date order, the AccountID back-fill;
// - the two remaining back-fills, as partial indexes of exactly their conditions, which stay
//   empty on a current file.
// The figures sum a period or range of rows by category in one pass over the table (cents(),
// sumsByName()), which no index would make cheaper without repeating the category texts.
constexpr UpgradeStep kIndexes[] = {
    {Kind::DropIndex, "DROP INDEX IF EXISTS idxTransactionsByAccountDate"},
    {Kind::DropIndex, "DROP INDEX IF EXISTS idxTransactionsByAccountKind"},
    {Kind::DropIndex, "DROP INDEX IF EXISTS idxTransactionsByDate"},
    {Kind::DropIndex, "DROP INDEX IF EXISTS idxTransactionsByPair"},
    {Kind::CreateIndex,
     "CREATE INDEX IF NOT EXISTS idxTransactionsByAccount ON tblTransactions(AccountID, date, "
     "reconcile, " BRINDLET_BALANCE_CENTS ")",
     "tblTransactions", "reconcile"},
    {Kind::CreateIndex,
     "CREATE INDEX IF NOT EXISTS idxTransactionsNoChecknum ON tblTransactions(checknum) WHERE checknum IS NULL",
     "tblTransactions", "checknum"},
    {Kind::CreateIndex,
     "CREATE INDEX IF NOT EXISTS idxTransactionsNoReconcile ON tblTransactions(reconcile) WHERE reconcile IS NULL",
     "tblTransactions", "reconcile"},
};

// What sync keeps in the working file: its state, its outbox, its keys and the conflicts it settled.
// They stay empty until the file joins a ledger.
constexpr UpgradeStep kSync[] = {
    {Kind::CreateTable, journal::kCreateSyncStateSql, "tblSyncState"},
    {Kind::CreateTable, journal::kCreateSyncOutboxSql, "tblSyncOutbox"},
    {Kind::CreateTable, journal::kCreateSyncKeysSql, "tblSyncKeys"},
    {Kind::CreateTable, journal::kCreateSyncConflictsSql, "tblSyncConflicts"},
};

// The full-text index of the register that Find searches (reports/Find.h): a contentless FTS5
// table of the words of each entry and its amount as whole cents without sign, kept in step by
// triggers, so every program that writes the file (and every undo) keeps it right. The cents come
// from the comma-decimal value in plain SQL, not from our cents() function, which other programs
// lack. An update of the reconcile flag alone does not touch it. The index is filled with the
// entries on the start that makes it.
#define SEARCH_CENTS(x)                                                                                                \
    "printf('%d', abs(round((CASE substr(" x ",length(" x ")-2,1) WHEN ',' THEN substr(" x ",1,length(" x             \
    ")-3) + '.' || substr(" x ",length(" x ")-1,2) ELSE " x " END) * 100)))"
#define SEARCH_COLUMNS "PAYEE, MEMO, category, subcategory, checknum, cents"
#define SEARCH_VALUES(row)                                                                                             \
    row ".PAYEE, " row ".MEMO, " row ".category, " row ".subcategory, " row ".checknum, " SEARCH_CENTS(row ".amount")
#define SEARCH_ADD "INSERT INTO tblEntrySearch(rowid, " SEARCH_COLUMNS ") VALUES (new.ID, " SEARCH_VALUES("new") "); "
#define SEARCH_REMOVE                                                                                                  \
    "INSERT INTO tblEntrySearch(tblEntrySearch, rowid, " SEARCH_COLUMNS ") VALUES ('delete', old.ID, "   \
    SEARCH_VALUES("old") "); "
constexpr UpgradeStep kSearch[] = {
    {Kind::CreateTable,
     "CREATE VIRTUAL TABLE IF NOT EXISTS tblEntrySearch USING fts5(" SEARCH_COLUMNS
     ", content='', tokenize='unicode61 remove_diacritics 2')",
     "tblEntrySearch"},
    {Kind::Fill,
     "INSERT INTO tblEntrySearch(rowid, " SEARCH_COLUMNS ") SELECT ID, " SEARCH_VALUES("tblTransactions") " FROM "
                                                                                                         "tblTransactions",
     "tblEntrySearch"},
    {Kind::CreateTrigger,
     "CREATE TRIGGER IF NOT EXISTS trgTransactionsSearchInsert AFTER INSERT ON tblTransactions BEGIN " SEARCH_ADD "END",
     "tblTransactions", "reconcile"},
    {Kind::CreateTrigger,
     "CREATE TRIGGER IF NOT EXISTS trgTransactionsSearchDelete AFTER DELETE ON tblTransactions BEGIN " SEARCH_REMOVE
     "END",
     "tblTransactions", "reconcile"},
    {Kind::CreateTrigger,
     "CREATE TRIGGER IF NOT EXISTS trgTransactionsSearchUpdate AFTER UPDATE OF ID, PAYEE, MEMO, category, "
     "subcategory, checknum, amount ON tblTransactions BEGIN " SEARCH_REMOVE SEARCH_ADD "END",
     "tblTransactions", "reconcile"},
};
#undef SEARCH_CENTS
#undef SEARCH_COLUMNS
#undef SEARCH_VALUES
#undef SEARCH_ADD
#undef SEARCH_REMOVE

// The budget periods (reports/BudgetHistory.h): every start date an account was given, which the
// budget reset keeps beside the start dates it replaces; made with the start dates a file holds.
// And the rollover mode each category takes from the period it was chosen in on.
constexpr UpgradeStep kBudgetPeriods[] = {
    {Kind::CreateTable,
     "CREATE TABLE IF NOT EXISTS tblBudgetPeriods(ID INTEGER PRIMARY KEY, RESETDATE REAL, AccountID INT)",
     "tblBudgetPeriods"},
    {Kind::CreateIndex,
     "CREATE INDEX IF NOT EXISTS idxBudgetPeriodsByAccount ON tblBudgetPeriods(AccountID, RESETDATE)",
     "tblBudgetPeriods", "RESETDATE"},
    {Kind::Fill, "INSERT INTO tblBudgetPeriods (RESETDATE, AccountID) SELECT RESETDATE, AccountID FROM tblBudgetResetDates",
     "tblBudgetPeriods"},
    {Kind::CreateTable,
     "CREATE TABLE IF NOT EXISTS tblRolloverModes(ID INTEGER PRIMARY KEY, CategoryID INT, Mode TEXT, Since REAL)",
     "tblRolloverModes"},
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The columns of the tables the steps touch, read once and kept up to date as columns are added.
class Schema {
public:
    explicit Schema(sqlite3* db) : db_(db) {}

    bool hasTable(const std::string& table) { return !columnsOf(table).empty(); }
    bool hasColumn(const std::string& table, const std::string& column) {
        return columnsOf(table).count(lower(column)) > 0;
    }
    void added(const std::string& table, const std::string& column) { columnsOf(table).insert(lower(column)); }
    // The tables this upgrade made, which their fills then fill.
    void made(const std::string& table) {
        made_.insert(lower(table));
        columns_.erase(lower(table));
    }
    bool wasMade(const std::string& table) const { return made_.count(lower(table)) > 0; }
    // Why a read of the columns failed, if one did: the answers above then tell nothing.
    const WriteResult& read() const { return read_; }

private:
    std::set<std::string>& columnsOf(const std::string& table) {
        const auto found = columns_.find(lower(table));
        if (found != columns_.end()) return found->second;
        std::set<std::string>& names = columns_[lower(table)];
        Statement info(db_, "SELECT name FROM pragma_table_info(?)");
        info.bindText(1, table);
        int stepped;
        while ((stepped = info.step()) == SQLITE_ROW) names.insert(lower(info.columnText(0)));
        if (read_) read_ = writeResultOf(info, stepped);
        return names;
    }

    sqlite3* db_;
    std::map<std::string, std::set<std::string>> columns_;
    std::set<std::string> made_;
    WriteResult read_ = WriteResult::done();
};

constexpr const char* kIndexSql = "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?";
constexpr const char* kTriggerSql = "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?";

// How to look for what a create of an index or a trigger makes.
const char* objectSql(Kind kind) { return kind == Kind::CreateTrigger ? kTriggerSql : kIndexSql; }

// The name of the index or trigger a step's "CREATE ... IF NOT EXISTS name ..." makes, or its
// "DROP INDEX IF EXISTS name" drops.
std::string indexName(std::string_view sql) {
    constexpr std::string_view before = "EXISTS ";
    const size_t start = sql.find(before) + before.size();
    return std::string(sql.substr(start, sql.find(' ', start) - start));
}

// The rows an update step would change, as a read of at most one of them: "UPDATE t SET ... WHERE
// condition" asks "SELECT 1 FROM t WHERE condition LIMIT 1".
std::string rowsToFill(const UpgradeStep& step) {
    const std::string_view sql(step.sql);
    return "SELECT 1 FROM " + std::string(step.table) + std::string(sql.substr(sql.find(" WHERE "))) + " LIMIT 1";
}

bool hasObject(sqlite3* db, const UpgradeStep& step) {
    Statement object(db, objectSql(step.kind));
    object.bindText(1, indexName(step.sql));
    return object.step() == SQLITE_ROW;
}

void runStep(Database& database, Schema& schema, const UpgradeStep& step) {
    switch (step.kind) {
    case Kind::CreateTable:
        if (schema.hasTable(step.table)) return;
        if (database.run(step.sql) == SQLITE_DONE) schema.made(step.table);
        return;
    case Kind::Fill:
        if (schema.wasMade(step.table)) database.run(step.sql);
        return;
    case Kind::DropIndex: database.run(step.sql); return;
    case Kind::CreateIndex:
    case Kind::CreateTrigger:
        // An index or a trigger needs its table and columns; without them the engine would refuse it.
        if (schema.hasColumn(step.table, step.column)) database.run(step.sql);
        return;
    case Kind::Alter:
        if (!schema.hasTable(step.table) || schema.hasColumn(step.table, step.column)) return;
        if (database.run(step.sql) == SQLITE_DONE) schema.added(step.table, step.column);
        return;
    case Kind::Update:
        if (schema.hasColumn(step.table, step.column)) database.run(step.sql);
        return;
    }
}

// Every step, in the order the upgrade runs them (the accounts' "Main" falls between the first two).
template <class Visit> void forEachStep(Visit visit) {
    for (const UpgradeStep& step : kBeforeAccounts) visit(step);
    for (const UpgradeStep& step : kAfterAccounts) visit(step);
    for (const UpgradeStep& step : kIndexes) visit(step);
    for (const UpgradeStep& step : kSync) visit(step);
    for (const UpgradeStep& step : kSearch) visit(step);
    for (const UpgradeStep& step : kBudgetPeriods) visit(step);
}

// The engine's steps (virtual machine instructions) a transaction row costs in the work that grows
// with the ledger, as counted on generated ledgers: filling a column just added, and making an
// index (the partial ones read every row too).
constexpr double kStepsPerFilledRow = 16;
constexpr double kStepsPerIndexedRow = 15;
// How often the engine reports.
constexpr int kStepsPerReport = 4096;

// Tells the watcher how far the upgrade is, by the engine's steps against those the rows of this
// file will take, and stops the statement running when the watcher asks to stop.
class UpgradeMeter {
public:
    UpgradeMeter(Database& database, Schema& schema, const UpgradeWatch& watch)
        : db_(database.handle()), watch_(watch) {
        if (!watch_.progress && !watch_.stop) return;
        Statement rows(db_, "SELECT max(rowid) FROM tblTransactions");
        const double count = rows.step() == SQLITE_ROW ? static_cast<double>(rows.columnInt64(0)) : 0;
        rows.finalize();
        double perRow = 0;
        forEachStep([&](const UpgradeStep& step) {
            if (step.table == nullptr || std::string_view(step.table) != "tblTransactions") return;
            // A back-fill of a column still missing fills every row once the column is added.
            if (step.kind == Kind::Update && !schema.hasColumn(step.table, step.column)) perRow += kStepsPerFilledRow;
            if (step.kind == Kind::CreateIndex && !hasObject(db_, step)) perRow += kStepsPerIndexedRow;
        });
        expected_ = std::max(1.0, count * perRow);
        sqlite3_progress_handler(db_, kStepsPerReport, &UpgradeMeter::onSteps, this);
    }
    ~UpgradeMeter() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    UpgradeMeter(const UpgradeMeter&) = delete;
    UpgradeMeter& operator=(const UpgradeMeter&) = delete;

    bool stopped() const { return watch_.stopped(); }
    WriteResult stoppedResult() const { return WriteResult::failed(sqlite3_errstr(SQLITE_INTERRUPT)); }
    void finished() const {
        if (watch_.progress) watch_.progress(1.0);
    }

private:
    static int onSteps(void* self) {
        auto& meter = *static_cast<UpgradeMeter*>(self);
        meter.done_ += kStepsPerReport;
        if (meter.watch_.progress) meter.watch_.progress(std::min(0.99, meter.done_ / meter.expected_));
        return meter.stopped() ? 1 : 0; // non-zero interrupts the statement
    }

    sqlite3* db_;
    const UpgradeWatch& watch_;
    double expected_ = 1;
    double done_ = 0;
};

// The engine's helper threads for sorting, while the upgrade makes its index.
class SorterThreads {
public:
    explicit SorterThreads(sqlite3* db) : db_(db), before_(sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 4)) {}
    ~SorterThreads() { sqlite3_limit(db_, SQLITE_LIMIT_WORKER_THREADS, before_); }
    SorterThreads(const SorterThreads&) = delete;
    SorterThreads& operator=(const SorterThreads&) = delete;

private:
    sqlite3* db_;
    int before_;
};

} // namespace

UpgradeCheck checkUpgrade(Database& database) {
    sqlite3* db = database.handle();
    if (!db) return {false, kNoDatabaseMessage};
    Schema schema(db);
    std::string unread;
    // Whether a read finds a row; none when the read failed, and `unread` tells why.
    auto findsRow = [&](std::string_view sql, const std::string* parameter = nullptr) -> std::optional<bool> {
        Statement query(db, sql);
        if (parameter) query.bindText(1, *parameter);
        const int stepped = query.step();
        if (stepped == SQLITE_ROW || stepped == SQLITE_DONE) return stepped == SQLITE_ROW;
        unread = writeResultOf(query, stepped).why();
        return std::nullopt;
    };
    // Whether the step would change the file, as runStep would run it.
    auto changes = [&](const UpgradeStep& step) -> std::optional<bool> {
        switch (step.kind) {
        case Kind::CreateTable: return !schema.hasTable(step.table);
        case Kind::Alter: return schema.hasTable(step.table) && !schema.hasColumn(step.table, step.column);
        case Kind::CreateIndex:
        case Kind::CreateTrigger: {
            if (!schema.hasColumn(step.table, step.column)) return false;
            const std::string name = indexName(step.sql);
            const std::optional<bool> found = findsRow(objectSql(step.kind), &name);
            return found ? std::optional<bool>(!*found) : std::nullopt;
        }
        case Kind::DropIndex: {
            const std::string name = indexName(step.sql);
            return findsRow(kIndexSql, &name);
        }
        case Kind::Update:
            if (!schema.hasColumn(step.table, step.column)) return false;
            return findsRow(rowsToFill(step));
        case Kind::Fill: return false; // its table is missing, which its create tells already
        }
        return std::nullopt;
    };
    auto anyChanges = [&](std::span<const UpgradeStep> steps) -> std::optional<bool> {
        for (const UpgradeStep& step : steps) {
            const std::optional<bool> changed = changes(step);
            if (!schema.read()) return std::nullopt;
            if (changed != false) return changed;
        }
        return false;
    };
    std::optional<bool> needed = anyChanges(kBeforeAccounts);
    if (needed == false) {
        const std::optional<bool> account = findsRow(kAnyAccountSql);
        needed = account ? std::optional<bool>(!*account) : std::nullopt;
    }
    if (needed == false) needed = anyChanges(kAfterAccounts);
    if (needed == false) needed = anyChanges(kIndexes);
    if (needed == false) needed = anyChanges(kSync);
    if (needed == false) needed = anyChanges(kSearch);
    if (needed == false) needed = anyChanges(kBudgetPeriods);
    if (needed == false) needed = journal::journalNeedsPreparing(database);
    if (!needed) return {false, schema.read() ? unread : schema.read().why()};
    return {*needed, {}};
}

WriteResult upgradeDatabase(Database& database, const UpgradeWatch& watch) {
    sqlite3* db = database.handle();
    if (!db) return WriteResult::failed(kNoDatabaseMessage);
    // When the unit cannot begin, the statements still run, each on its own.
    SqlTransaction unit(database);
    Schema schema(db);
    UpgradeMeter meter(database, schema, watch);
    // The index is sorted by helper threads of the engine, while this one reads the rows.
    SorterThreads threads(db);

    auto run = [&](std::span<const UpgradeStep> steps) {
        for (const UpgradeStep& step : steps) {
            if (meter.stopped()) return false;
            runStep(database, schema, step);
        }
        return !meter.stopped();
    };
    // The indexes whose columns the file has already come first, so that the back-fills below read
    // only the rows they change; the ones of columns the sequence adds follow it.
    if (!run(kIndexes) || !run(kBeforeAccounts)) return meter.stoppedResult();
    if (!schema.read()) return schema.read();
    Statement anyAccount(db, kAnyAccountSql);
    const int found = anyAccount.step();
    const WriteResult read = writeResultOf(anyAccount, found == SQLITE_ROW ? SQLITE_DONE : found);
    anyAccount.finalize();
    // Only an accounts table read to its end without a row gets "Main"; a read that failed tells
    // nothing of the table, and the upgrade stops (the unit rolls back) rather than add a second one.
    if (!read) return read;
    if (found == SQLITE_DONE) database.run(kMainAccountSql);

    if (!run(kAfterAccounts) || !run(kIndexes) || !run(kSync) || !run(kSearch) || !run(kBudgetPeriods))
        return meter.stoppedResult();
    if (!schema.read()) return schema.read();
    // The journal's tables, in the same transaction; a file without them works as before, and a
    // failure here is taken back alone, so they come at the next start.
    journal::prepareJournal(database);
    // The schedules' tables last: they stand beside the ledger's, which they only name.
    schedule::prepareSchedules(database);
    WriteResult committed = unit.isActive() ? unit.commit() : WriteResult::done();
    if (committed) meter.finished();
    return committed;
}

bool upgradeChangesSchema(Database& database) {
    sqlite3* db = database.handle();
    if (!db) return false;
    Schema schema(db);
    bool changes = false;
    forEachStep([&](const UpgradeStep& step) {
        switch (step.kind) {
        case Kind::CreateTable: changes = changes || !schema.hasTable(step.table); return;
        case Kind::Alter:
            changes = changes || (schema.hasTable(step.table) && !schema.hasColumn(step.table, step.column));
            return;
        case Kind::CreateIndex:
        case Kind::CreateTrigger:
            changes = changes || (schema.hasColumn(step.table, step.column) && !hasObject(db, step));
            return;
        case Kind::DropIndex: changes = changes || hasObject(db, step); return;
        case Kind::Update:
        case Kind::Fill: return;
        }
    });
    return changes || journal::journalNeedsPreparing(database) || !schedule::hasSchedules(database);
}

std::vector<UpgradeColumn> columnsTheUpgradeAdds() {
    std::vector<UpgradeColumn> columns;
    forEachStep([&](const UpgradeStep& step) {
        if (step.kind == Kind::Alter) columns.push_back({step.table, step.column});
    });
    return columns;
}

std::vector<const char*> tablesTheUpgradeCreates() {
    std::vector<const char*> tables;
    forEachStep([&](const UpgradeStep& step) {
        if (step.kind == Kind::CreateTable) tables.push_back(step.table);
    });
    return tables;
}

} // namespace brindlet
