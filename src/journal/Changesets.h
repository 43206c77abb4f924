#pragma once

// What the journal's parts share: the ledger tables it follows, sessions on them, and changesets
// streamed between the engine and the journal's rows, so no changeset is ever held whole in memory.

#include "Journal.h"

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet::journal {

// A table the journal follows, with every column the program knows of it. Restores take table and
// column names only from here, never from a file or a changeset.
struct LedgerTable {
    const char* name;
    std::vector<const char*> columns;
};
const std::vector<LedgerTable>& ledgerTables();
// The followed table of that name (names compare without regard to case, as the engine's do).
const LedgerTable* ledgerTable(std::string_view name);
bool sameName(std::string_view a, std::string_view b);

// The table's columns as the file has them, in order, each spelled as the table's list spells it;
// nullptr for one the list does not know.
std::vector<const char*> fileColumns(sqlite3* db, const LedgerTable& table);

// Whether the first of those columns is the key "ID", as in every followed table.
bool keyedByID(const std::vector<const char*>& columns);

// One value of a changed row, copied out of the engine.
struct Value {
    int type = SQLITE_NULL;
    int64_t integer = 0;
    double real = 0;
    std::string bytes; // a text or a blob

    static Value of(sqlite3_value* value);
    int bindTo(Statement& statement, int position) const;
    std::string text() const;
    int64_t number() const;
    bool operator==(const Value&) const = default;
};

// Records the changes of the followed tables on a connection while it lives.
class Session {
public:
    explicit Session(sqlite3* db);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Why the session could not start; done when it did.
    const WriteResult& started() const { return started_; }
    sqlite3_session* handle() const { return session_; }

private:
    sqlite3_session* session_ = nullptr;
    WriteResult started_ = WriteResult::done();
};

// The highest keys of the tables whose rows the journal may bring back, read when an action, an
// undo or a redo begins and kept in tblJournalKeys once it stores a change that deleted rows.
struct KeyTops {
    int64_t entries = 0, categories = 0, subcategories = 0, accounts = 0;
    static KeyTops read(sqlite3* db);
};

// Stores what the session recorded as a new journal row (and the key tops, when it deleted rows),
// and prunes the journal in the same transaction; the row's key is 0 when nothing changed.
InsertResult storeEntry(Database& database, const Session& session, const KeyTops& tops, Kind kind,
                        const std::string& name, int64_t target, double time);
// Folds what the session recorded into the journal row `amended`, renamed, when that is the newest
// row, an action not undone, and both changesets are small; none when it is not so. The answer's
// key is 0 when the two cancelled out and the row went.
std::optional<InsertResult> amendEntry(Database& database, const Session& session, const KeyTops& tops,
                                       int64_t amended, const std::string& name, double time);

// Hands the changeset of a journal row to the engine's streaming calls, a piece at a time.
class ChangesetStream {
public:
    ChangesetStream(sqlite3* db, int64_t entry);
    ~ChangesetStream();
    ChangesetStream(const ChangesetStream&) = delete;
    ChangesetStream& operator=(const ChangesetStream&) = delete;

    int status() const { return status_; }
    // The engine's xInput.
    static int read(void* stream, void* data, int* size);

private:
    sqlite3_blob* blob_ = nullptr;
    int status_ = SQLITE_OK;
    int offset_ = 0;
    int size_ = 0;
};

// One change of a changeset, as a visitor sees it.
struct Change {
    std::string_view table;
    int op = 0; // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
    int columns = 0;
    sqlite3_changeset_iter* iterator = nullptr;

    // Every value the row had before (a delete) or has after (an insert).
    std::vector<Value> oldRow() const;
    std::vector<Value> newRow() const;
    // The key of the changed row: the followed tables' key is their first column.
    int64_t key() const;
    // Whether the key is the first column and only that.
    bool keyedByFirstColumn() const;
};

// Streams the changes of a journal row to `visit`, in order, until it answers false. Answers the
// engine's code.
int forEachChange(sqlite3* db, int64_t entry, const std::function<bool(const Change&)>& visit);

// A journal row as the history shows it: read by entryOf() from a statement whose first columns
// are these.
#define JOURNAL_ENTRY_COLUMNS "ID, time, name, kind, target, undone"
Entry entryOf(const Statement& row);
std::optional<Entry> entryByKey(sqlite3* db, int64_t key);

// The answers of a replay or a restore that failed, or that a conflict stopped.
Replay failed(WriteResult why);
Replay refused(std::optional<Entry> action, Conflict conflict);

} // namespace brindlet::journal
