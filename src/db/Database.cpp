/*
 * Wraps SQLite prepared statements, connections and transactions so that a failure comes back as a
 * result code or a WriteResult, with the engine's words kept beside it. SQL given to a Database
 * runs through a short-lived Statement: it is prepared, stepped once and finalized on leaving the
 * call. SqlTransaction sends its BEGIN, COMMIT and savepoint texts down the same path, and asks
 * the engine's autocommit state, not a counter of its own, whether a unit is already open. The
 * connection must outlive the statements and transactions that use it.
 */
#include "Database.h"

#include "DbLog.h"
#include "SqlFunctions.h"

#include <utility>

Q_LOGGING_CATEGORY(brindletDb, "brindlet.db")

namespace brindlet {

// The source is left with a null stmt_, so just one of the two objects finalizes the engine's
// statement.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), error_(std::move(other.error_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test a self-move would finalize the statement it is meant to keep.
    if (this != &other) {
        finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void Statement::fail(int code, std::string_view what) {
    sqlite3* db = connection();
    // A code the step hook answered has no engine state behind it: its message is the engine's text for the code.
    error_ = db && sqlite3_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    qCWarning(brindletDb).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())) << "failed:"
                                    << QString::fromUtf8(sql().data(), static_cast<qsizetype>(sql().size())) << "-"
                                    << QString::fromStdString(error_);
}

int Statement::prepare(sqlite3* db, std::string_view sql) {
    finalize();
    error_.clear();
    if (!db) {
        error_ = kNoDatabaseMessage;
        return SQLITE_MISUSE;
    }
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // After a failed preparation stmt_ is null and connection() finds nothing, so the message
        // is read from db here and not through fail().
        error_ = sqlite3_errmsg(db);
        qCWarning(brindletDb).noquote() << "prepare failed:"
                                        << QString::fromUtf8(sql.data(), static_cast<qsizetype>(sql.size())) << "-"
                                        << QString::fromStdString(error_);
    }
    return rc;
}

int Statement::prepare(const Database* db, std::string_view sql) { return prepare(db ? db->handle() : nullptr, sql); }

void Statement::setStepHook(StepHook hook) { stepHook_ = hook; }

std::string_view Statement::sql() const {
    // The view points into text the engine's statement owns: it must not be used after finalize()
    // or another prepare().
    const char* text = stmt_ ? sqlite3_sql(stmt_) : nullptr;
    return text ? std::string_view(text) : std::string_view();
}

int Statement::bindText(int position, std::string_view text) {
    if (!stmt_) return SQLITE_MISUSE;
    // A view whose data() is null binds NULL, not an empty text; pass "" where an empty text is
    // meant.
    return sqlite3_bind_text(stmt_, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int Statement::bindInt(int position, int32_t value) {
    return stmt_ ? sqlite3_bind_int(stmt_, position, value) : SQLITE_MISUSE;
}

int Statement::bindInt64(int position, int64_t value) {
    return stmt_ ? sqlite3_bind_int64(stmt_, position, value) : SQLITE_MISUSE;
}

int Statement::bindDouble(int position, double value) {
    return stmt_ ? sqlite3_bind_double(stmt_, position, value) : SQLITE_MISUSE;
}

int Statement::bindBlob(int position, std::string_view bytes) {
    if (!stmt_) return SQLITE_MISUSE;
    return sqlite3_bind_blob64(stmt_, position, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

int Statement::bindNull(int position) { return stmt_ ? sqlite3_bind_null(stmt_, position) : SQLITE_MISUSE; }

int Statement::step() {
    if (!stmt_) {
        // A failed preparation has already left its message, which says more than this one and is
        // kept.
        if (error_.empty()) error_ = kNoDatabaseMessage;
        return SQLITE_MISUSE;
    }
    if (stepHook_) {
        if (const int injected = stepHook_(sql()); injected != SQLITE_OK) {
            fail(injected, "step");
            return injected;
        }
    }
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc, "step");
    return rc;
}

// The bound values stay for the next run. The engine repeats the last step's error code here, so a
// failure answered by reset() need not be a new one.
int Statement::reset() { return stmt_ ? sqlite3_reset(stmt_) : SQLITE_MISUSE; }

void Statement::finalize() {
    if (stmt_) sqlite3_finalize(std::exchange(stmt_, nullptr));
}

std::string Statement::columnText(int column) const {
    if (!stmt_) return {};
    const auto* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    // The length is asked for after the text, because reading the text may convert the value and
    // change its byte count. Taking the length from the engine keeps any zero byte inside the
    // text.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

double Statement::columnDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

int32_t Statement::columnInt(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

int64_t Statement::columnInt64(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

bool Statement::columnIsNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

WriteResult writeResultOf(const Statement& statement, int stepResult) {
    if (stepResult == SQLITE_DONE) return WriteResult::done();
    // SQLITE_ROW lands here too: a statement that answers a row counts as a failed write, and with
    // no message kept the text for the code is used.
    return WriteResult::failed(statement.errorMessage().empty() ? sqlite3_errstr(stepResult)
                                                                : statement.errorMessage());
}

int Database::open(const std::string& path, int flags, bool waitForOthers) {
    close();
    openFailure_.clear();
    // A connection is used by one thread at a time (the start's upgrade hands it to its thread and
    // back), so the engine need not lock it on every call: a read of a million rows makes tens of
    // millions of them.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQL functions belong to one connection, so they are registered at each open, before any
    // statement can name them.
    if (rc == SQLITE_OK) rc = registerLedgerFunctions(db_);
    if (rc == SQLITE_OK && waitForOthers) rc = sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle that holds the message and has to be closed,
        // so the message is copied before close().
        openFailure_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
    }
    return rc;
}

void Database::close() {
    // Statements on this connection must be finalized first: sqlite3_close refuses while one
    // remains.
    if (db_) sqlite3_close(std::exchange(db_, nullptr));
}

int Database::run(std::string_view sql) {
    Statement statement;
    const int prepared = statement.prepare(this, sql);
    if (prepared != SQLITE_OK) return prepared;
    return statement.step();
}

WriteResult Database::execute(std::string_view sql) {
    Statement statement(this, sql);
    // If preparation failed, step() answers SQLITE_MISUSE but leaves the preparation's message in
    // place, and that becomes the reason in the answer.
    return writeResultOf(statement, statement.step());
}

namespace {

// IMMEDIATE takes the write lock at the start, so another writer is met in began() and not halfway
// through the unit.
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kRollbackSql = "ROLLBACK";
// Units at every depth share this name. The engine picks the newest savepoint so named, so inner
// units must end before outer ones.
constexpr const char* kSavepointSql = "SAVEPOINT brindlet_unit";
constexpr const char* kReleaseSql = "RELEASE brindlet_unit";
constexpr const char* kRollbackToSql = "ROLLBACK TO brindlet_unit";

} // namespace

SqlTransaction::SqlTransaction(Database& db) : db_(db) {
    // Autocommit is off exactly while a transaction is open, even one begun by plain SQL. Without
    // a connection nested_ stays false and the BEGIN below fails with the reason.
    nested_ = db_.handle() && !sqlite3_get_autocommit(db_.handle());
    began_ = db_.execute(nested_ ? kSavepointSql : kBeginSql);
    active_ = began_.succeeded();
}

SqlTransaction::~SqlTransaction() {
    // A failed statement may already have ended the transaction (a full disk does): nothing to undo then.
    if (!active_ || !db_.handle() || sqlite3_get_autocommit(db_.handle())) return;
    if (!nested_) {
        db_.run(kRollbackSql);
        return;
    }
    // Rolled back to, a savepoint stays open: it is released so the outer unit goes on without it.
    db_.run(kRollbackToSql);
    db_.run(kReleaseSql);
}

WriteResult SqlTransaction::commit() {
    // A unit that never began answers why it could not; a second commit() after a successful one
    // answers kAlreadyEndedMessage.
    if (!active_) return began_.succeeded() ? WriteResult::failed(kAlreadyEndedMessage) : began_;
    WriteResult committed = db_.execute(nested_ ? kReleaseSql : kCommitSql);
    // After a failed commit the unit stays active, so the destructor still rolls back whatever the
    // engine holds open.
    if (committed) active_ = false;
    return committed;
}

} // namespace brindlet
