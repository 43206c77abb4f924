#pragma once

#include "FailureWords.h"
#include "WriteResult.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlet {

class Database;

// One prepared statement. Owns its sqlite3_stmt and finalizes it on destruction.
// Nothing throws: every call answers the engine's result code, and calls on a statement that
// failed to prepare do nothing and answer SQLITE_MISUSE. A failed preparation or step is written
// to the `brindlet.db` logging category and its message kept for errorMessage().
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql) { prepare(db, sql); }
    // On a connection that may be missing: without one, every call answers SQLITE_MISUSE.
    Statement(const Database* db, std::string_view sql) { prepare(db, sql); }
    ~Statement() { finalize(); }
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Finalizes any statement held, then prepares the new one with sqlite3_prepare_v2.
    int prepare(sqlite3* db, std::string_view sql);
    int prepare(const Database* db, std::string_view sql);
    bool isPrepared() const { return stmt_ != nullptr; }
    sqlite3* connection() const { return stmt_ ? sqlite3_db_handle(stmt_) : nullptr; }
    std::string_view sql() const;

    // Positions are 1-based; texts are copied by the engine. Keys are bound as 64-bit integers.
    int bindText(int position, std::string_view text);
    int bindInt(int position, int32_t value);
    int bindInt64(int position, int64_t value);
    int bindDouble(int position, double value);
    int bindBlob(int position, std::string_view bytes);
    int bindNull(int position);

    int step();
    int reset();
    void finalize();

    // What a step answers in place of the engine, for tests that show how failures are met: the
    // hook sees the statement's text and answers a result code, or SQLITE_OK to let the step run.
    // None is installed in the program, and then a step costs one look at an empty pointer.
    using StepHook = int (*)(std::string_view sql);
    static void setStepHook(StepHook hook);

    // The engine's message for the last failed preparation or step of this statement.
    const std::string& errorMessage() const { return error_; }

    // Column reads of the current row; a NULL column reads as "" or 0.
    int columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
    std::string columnText(int column) const;
    double columnDouble(int column) const;
    int32_t columnInt(int column) const;
    int64_t columnInt64(int column) const;
    bool columnIsNull(int column) const;

private:
    void fail(int code, std::string_view what);

    static inline StepHook stepHook_ = nullptr;

    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

// A step's code as a write's answer: SQLITE_DONE is done, anything else failed with the
// statement's message.
WriteResult writeResultOf(const Statement& statement, int stepResult);

// How long a statement waits for another program that holds the file (a backup, the sqlite3 shell)
// before it gives up.
inline constexpr int kBusyTimeoutMilliseconds = 3000;

// A connection to a file, with the ledger's SQL functions, closed on destruction: the one to the
// working file, or one of its own for a look at a file.
class Database {
public:
    Database() = default;
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file read-write; on failure the connection is closed again.
    int open(const std::string& path) { return open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }
    // Opens with the engine's open flags (SQLITE_OPEN_READONLY, ...). A statement waits for
    // another program holding the file up to kBusyTimeoutMilliseconds, or, without
    // `waitForOthers`, answers at once. On failure the connection is closed again, and
    // openFailure() tells why in the engine's words.
    int open(const std::string& path, int flags, bool waitForOthers = true);
    void close();
    const std::string& openFailure() const { return openFailure_; }
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    int64_t lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
    // Rows the last finished INSERT, UPDATE or DELETE changed.
    int64_t changes() const { return db_ ? sqlite3_changes64(db_) : 0; }

    // Prepares, steps once and finalizes a statement without parameters; answers the step's code,
    // or the preparation's code when that failed.
    int run(std::string_view sql);
    // The same as a write's answer.
    WriteResult execute(std::string_view sql);

private:
    sqlite3* db_ = nullptr;
    std::string openFailure_;
};

// Makes a group of statements one unit: everything between construction and commit() lands
// together or not at all. Destroyed without a successful commit(), it rolls back.
// Begun while another unit is open on the connection, it is a savepoint inside that one: its
// commit hands its statements to the outer unit, and its rollback takes back only its own.
class SqlTransaction {
public:
    explicit SqlTransaction(Database& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool isActive() const { return active_; }
    // Why the unit could not begin; done when it did.
    const WriteResult& began() const { return began_; }
    WriteResult commit();

private:
    Database& db_;
    bool nested_ = false;
    bool active_ = false;
    WriteResult began_ = WriteResult::done();
};

} // namespace brindlet
