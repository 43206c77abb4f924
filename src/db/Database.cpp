#include "Database.h"

#include <utility>

namespace brindlet {

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int Statement::prepare(sqlite3* db, std::string_view sql) {
    finalize();
    if (!db) return SQLITE_MISUSE;
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
}

std::string_view Statement::sql() const {
    const char* text = stmt_ ? sqlite3_sql(stmt_) : nullptr;
    return text ? std::string_view(text) : std::string_view();
}

int Statement::bindText(int position, std::string_view text) {
    if (!stmt_) return SQLITE_MISUSE;
    return sqlite3_bind_text(stmt_, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int Statement::bindInt(int position, int32_t value) {
    return stmt_ ? sqlite3_bind_int(stmt_, position, value) : SQLITE_MISUSE;
}

int Statement::bindDouble(int position, double value) {
    return stmt_ ? sqlite3_bind_double(stmt_, position, value) : SQLITE_MISUSE;
}

int Statement::bindNull(int position) { return stmt_ ? sqlite3_bind_null(stmt_, position) : SQLITE_MISUSE; }

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

int Statement::reset() { return stmt_ ? sqlite3_reset(stmt_) : SQLITE_MISUSE; }

void Statement::finalize() {
    if (stmt_) sqlite3_finalize(std::exchange(stmt_, nullptr));
}

std::string Statement::columnText(int column) const {
    if (!stmt_) return {};
    const auto* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

double Statement::columnDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

int32_t Statement::columnInt(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

bool Statement::columnIsNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int Database::open(const std::string& path) {
    close();
    const int rc = sqlite3_open(path.c_str(), &db_);
    if (rc != SQLITE_OK) close();
    return rc;
}

void Database::close() {
    if (db_) sqlite3_close(std::exchange(db_, nullptr));
}

int Database::run(std::string_view sql) {
    Statement statement;
    const int prepared = statement.prepare(db_, sql);
    if (prepared != SQLITE_OK) return prepared;
    return statement.step();
}

SqlTransaction::SqlTransaction(Database& db) : db_(db) { active_ = db_.run("BEGIN IMMEDIATE") == SQLITE_DONE; }

SqlTransaction::~SqlTransaction() {
    if (active_) db_.run("ROLLBACK");
}

bool SqlTransaction::commit() {
    if (!active_) return false;
    if (db_.run("COMMIT") != SQLITE_DONE) return false;
    active_ = false;
    return true;
}

} // namespace brindlet
