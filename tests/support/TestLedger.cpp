/*
 * Builds throwaway ledgers for tests: a temporary folder holds the documents and settings, and
 * secrets stay in memory. The constructor builds the application object without launching it,
 * which leaves room to install a fixture or write a setting before start(). The add helpers write
 * rows through exec(), past the application object. The free functions turn a query, a table or a
 * whole file into texts that tests can compare.
 */
#include "support/TestLedger.h"

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brindlet::test {

// The lookup runs when the answer is given, not when it is asked for, so a held read sees secrets
// and noKeyring as they stand at answerHeld(). A missing key answers nothing with true and a
// missing keyring nothing with false, so the caller can tell the two apart.
void MemoryCredentialStore::readPassword(const std::string& key, ReadDone done) {
    auto answer = [this, key, done = std::move(done)] {
        const auto found = secrets.find(key);
        if (noKeyring) return done(std::nullopt, false);
        done(found == secrets.end() ? std::nullopt : std::optional<std::string>(found->second), true);
    };
    if (holdAnswers) return held_.push_back(std::move(answer));
    answer();
}

// The password is copied at the call, while refuseWrites is read on answering. A refused write
// leaves an earlier value under the key as it was.
void MemoryCredentialStore::writePassword(const std::string& key, const std::string& password, WriteDone done) {
    auto answer = [this, key, password, done = std::move(done)] {
        if (!refuseWrites) secrets[key] = password;
        done(!refuseWrites);
    };
    if (holdAnswers) return held_.push_back(std::move(answer));
    answer();
}

void MemoryCredentialStore::answerHeld() {
    // The list is emptied before the answers run, because an answer may ask the store again and
    // add to held_. Such a request waits for the next call instead of growing the list being
    // walked.
    auto answers = std::move(held_);
    held_.clear();
    for (auto& answer : answers) answer();
}

TestLedger::TestLedger(Start start) : credentials_(std::make_shared<MemoryCredentialStore>()) {
    if (!folder_.isValid()) throw std::runtime_error("no temporary folder");
    const std::string root = folder_.path().toStdString();
    environment_.documentsFolder = root + "/documents";
    environment_.resourceFolder = start == Start::FromSeed ? BRINDLET_SEED_DIR : root + "/no-resources";
    environment_.settingsFile = root + "/config/Brindlet.ini";
    environment_.credentials = credentials_;
    app_ = std::make_unique<AppDelegate>(environment_);
}

TestLedger::~TestLedger() { stop(); }

AppDelegate& TestLedger::start() {
    app_->applicationDidFinishLaunching();
    return *app_;
}

// The object is kept after it terminates, so app() still refers to it; restart() or the destructor
// then tells it to terminate once more.
void TestLedger::stop() {
    if (app_) app_->applicationWillTerminate();
}

AppDelegate& TestLedger::restart(WindowHost* window) {
    stop();
    // The old object is destroyed before the new one is built; a plain assignment would build the
    // new one first and have two on the same files. A reference taken earlier from app() is dead
    // from here on.
    app_.reset();
    app_ = std::make_unique<AppDelegate>(environment_, window);
    return start();
}

void runFixture(Database& db, const std::string& fixtureName) {
    std::ifstream script(std::string(BRINDLET_FIXTURE_DIR) + "/" + fixtureName);
    if (!script) throw std::runtime_error("no fixture " + fixtureName);
    std::stringstream sql;
    sql << script.rdbuf();
    char* error = nullptr;
    if (sqlite3_exec(db.handle(), sql.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("fixture " + fixtureName + ": " + message);
    }
}

// Call this before start(): it creates the documents folder itself and fills the working file on a
// connection of its own.
void TestLedger::installFixture(const std::string& fixtureName) {
    std::filesystem::create_directories(environment_.documentsFolder);
    Database file;
    file.open(environment_.documentsFolder + "/" + kDatabaseFileName);
    runFixture(file, fixtureName);
}

void TestLedger::writeSetting(const std::string& key, const std::string& value) {
    QSettings store(QString::fromStdString(environment_.settingsFile), QSettings::IniFormat);
    store.setValue(QString::fromStdString(key), QString::fromStdString(value));
    store.sync();
}

std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::string>> result;
    Statement query(db, sql);
    if (!query.isPrepared()) throw std::runtime_error("cannot prepare: " + sql);
    const int columns = query.columnCount();
    while (query.step() == SQLITE_ROW) {
        std::vector<std::string> row;
        // A null and the text NULL come out alike here; dumpTable() tells them apart by type.
        for (int c = 0; c < columns; ++c) row.push_back(query.columnIsNull(c) ? "NULL" : query.columnText(c));
        result.push_back(std::move(row));
    }
    return result;
}

std::vector<std::vector<std::string>> contentsOf(sqlite3* db) {
    auto all = rowsOf(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    // A table without rowid (the search index keeps its settings in one) is ordered by its key.
    for (const auto& table : rowsOf(db, "SELECT name, sql LIKE '%WITHOUT ROWID%' FROM sqlite_master "
                                        "WHERE type='table' ORDER BY name")) {
        const std::string order = table[1] == "1" ? "1" : "rowid";
        for (auto& row : rowsOf(db, "SELECT * FROM " + table[0] + " ORDER BY " + order)) {
            row.insert(row.begin(), table[0]);
            all.push_back(std::move(row));
        }
    }
    return all;
}

std::vector<std::vector<std::string>> TestLedger::rows(const std::string& sql) {
    if (!db()) throw std::runtime_error("no open ledger for: " + sql);
    return rowsOf(db()->handle(), sql);
}

std::vector<std::vector<std::string>> TestLedger::snapshot() {
    if (!db()) throw std::runtime_error("no open ledger");
    return contentsOf(db()->handle());
}

// NO ROW marks an empty result, so it differs from a row whose value is empty or NULL.
std::string TestLedger::scalar(const std::string& sql) {
    const auto result = rows(sql);
    return result.empty() || result.front().empty() ? "NO ROW" : result.front().front();
}

// The text may hold several statements, as the two deletes in LedgerTest do. When a later one
// fails, the earlier ones stay in effect unless a transaction was open.
void TestLedger::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db()->handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
}

namespace {

// Doubles each single quote, as SQL wants inside a literal: it's becomes 'it''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += c;
    }
    return out + "'";
}

} // namespace

int64_t TestLedger::addRow(const std::string& category, const std::string& subcategory, const std::string& amount,
                           const std::string& income, double date, const std::string& accountID,
                           const std::string& reconcile) {
    std::ostringstream sql;
    // With the stream's usual 6 digits the date of day(3), 1767441600, would be written as
    // 1.76744e+09 and land on another moment; 17 digits bring a double back exactly.
    sql.precision(17);
    sql << "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, "
           "checknum, reconcile) VALUES ("
        << quoted(category) << ", " << quoted(subcategory) << ", " << quoted(amount) << ", " << quoted(income) << ", "
        << date << ", '', '', " << quoted(accountID) << ", '', " << quoted(reconcile) << ")";
    exec(sql.str());
    return db()->lastInsertRowId();
}

int64_t TestLedger::addCategory(const std::string& name, const std::string& income, const std::string& budget,
                                const std::string& accountID, const std::string& budgetON, const std::string& subsON) {
    exec("INSERT INTO tblCategories (category, income, budget, AccountID, BudgetON, SubsON) VALUES (" + quoted(name) +
         ", " + quoted(income) + ", " + quoted(budget) + ", " + quoted(accountID) + ", " + quoted(budgetON) + ", " +
         quoted(subsON) + ")");
    return db()->lastInsertRowId();
}

int64_t TestLedger::addSubCategory(const std::string& category, const std::string& subcategory,
                                   const std::string& income) {
    exec("INSERT INTO tblSubCategories (category, subcategory, income) VALUES (" + quoted(category) + ", " +
         quoted(subcategory) + ", " + quoted(income) + ")");
    return db()->lastInsertRowId();
}

int64_t TestLedger::addAccount(const std::string& name, const std::string& setDefault) {
    exec("INSERT INTO tblAccounts (Name, SetDefault) VALUES (" + quoted(name) + ", " + quoted(setDefault) + ")");
    return db()->lastInsertRowId();
}

std::vector<std::string> dumpTable(Database& db, const std::string& table) {
    // Each value as its type and its exact text, so a key stored as text differs from one stored
    // as a number, and a date differs in its last digit.
    std::string values;
    Statement columns(db.handle(), "SELECT name FROM pragma_table_info(?)");
    columns.bindText(1, table);
    while (columns.step() == SQLITE_ROW) {
        const std::string c = "\"" + columns.columnText(0) + "\"";
        // Builds one SQL expression that joins the columns into a single text. A row with key 5
        // and the text amount 12.50 reads integer:5 | text:'12.50'. A null reads null:NULL,
        // because quote() gives a text for it, so it cannot turn the whole joined row into NULL.
        values += std::string(values.empty() ? "" : " || ' | ' || ") + "typeof(" + c + ") || ':' || CASE typeof(" + c +
                  ") WHEN 'real' THEN printf('%.17g', " + c + ") ELSE quote(" + c + ") END";
    }
    std::vector<std::string> rows;
    Statement query(db.handle(), "SELECT " + values + " FROM " + table + " ORDER BY rowid");
    if (!query.isPrepared()) throw std::runtime_error("cannot read " + table);
    while (query.step() == SQLITE_ROW) rows.push_back(table + " | " + query.columnText(0));
    return rows;
}

std::vector<std::string> dumpLedger(Database& db) {
    std::vector<std::string> all;
    for (const char* table : {"tblTransactions", "tblCategories", "tblSubCategories", "tblAccounts",
                              "tblBudgetResetDates", "tblBudgetPeriods", "tblRolloverModes", "tblPIN"}) {
        const auto rows = dumpTable(db, table);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

std::vector<std::string> TestLedger::dump() { return dumpLedger(*db()); }

} // namespace brindlet::test
