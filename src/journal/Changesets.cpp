/*
 * Records what an action changes in the ledger tables as an SQLite changeset, keeps it in a
 * tblJournal row, and reads it back change by change. The key tops and the session come from the
 * caller, and the result becomes a new row or is folded into the newest one. Changesets up to
 * kPieceBytes go through memory, larger ones into the row's blob in pieces. Reading goes from the
 * blob through the engine's iterator to a visitor. No transaction is begun or rolled back here, so
 * after a failure earlier writes stand until the caller undoes them.
 */
#include "Changesets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace brindlet::journal {
namespace {

constexpr const char* kColumnsSql = "SELECT name FROM pragma_table_info(?)";
// The changes bound whole, or (left NULL) room for them of the size given.
constexpr const char* kInsertEntrySql = "INSERT INTO tblJournal (time, name, kind, target, undone, changes) "
                                        "VALUES (?, ?, ?, ?, 0, COALESCE(?, zeroblob(?)))";
constexpr const char* kEntrySql = "SELECT " JOURNAL_ENTRY_COLUMNS " FROM tblJournal WHERE ID = ?";
// Each the last key of its table's tree: four short lookups, whatever the tables hold.
constexpr const char* kKeyTopsSql =
    "SELECT (SELECT COALESCE(max(ID), 0) FROM tblTransactions), (SELECT COALESCE(max(ID), 0) FROM tblCategories), "
    "(SELECT COALESCE(max(ID), 0) FROM tblSubCategories), (SELECT COALESCE(max(ID), 0) FROM tblAccounts)";
// Keeps the higher of the stored and the new key, so a top never falls: with 120 stored, a later
// reading of 95 leaves 120.
constexpr const char* kKeepKeyTopsSql =
    "INSERT INTO tblJournalKeys (tableName, highestKey) VALUES ('tblTransactions', ?), ('tblCategories', ?), "
    "('tblSubCategories', ?), ('tblAccounts', ?) "
    "ON CONFLICT(tableName) DO UPDATE SET highestKey = max(highestKey, excluded.highestKey)";
// The row to amend, if it may be: the newest of the journal, an action not undone, small.
constexpr const char* kAmendableSql =
    "SELECT changes FROM tblJournal WHERE ID = ? AND ID = (SELECT max(ID) FROM tblJournal) AND kind = 'action' "
    "AND undone = 0 AND length(changes) <= ?";
constexpr const char* kAmendSql = "UPDATE tblJournal SET time = ?, name = ?, changes = ? WHERE ID = ?";
constexpr const char* kDropEntrySql = "DELETE FROM tblJournal WHERE ID = ?";

// The kinds as the journal's rows spell them, in the order of Kind.
constexpr const char* kKindTexts[] = {"action", "undo", "redo"};

// Indexes by the enum's value, so a new Kind needs its text at the same place in kKindTexts.
const char* textOf(Kind kind) { return kKindTexts[static_cast<int>(kind)]; }

// Text that is neither "undo" nor "redo" reads as an action, unknown text included.
Kind kindOf(const std::string& text) {
    for (const Kind kind : {Kind::Undo, Kind::Redo})
        if (text == textOf(kind)) return kind;
    return Kind::Action;
}

// The connection's message is used only when its last error is this very code. SQLITE_CORRUPT is
// also set by hand in this code, and sqlite3_errmsg() could then describe some other call.
WriteResult engineFailure(sqlite3* db, int code) {
    return WriteResult::failed(db && sqlite3_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

// How much of a changeset is held in memory at a time.
constexpr size_t kPieceBytes = 1 << 20;

// The engine's xOutput for the first pass: counts the changeset's bytes and keeps them while they
// fit in one piece, as nearly every action's do.
struct FirstPass {
    int64_t size = 0;
    std::string bytes;

    // Past kPieceBytes the swap frees the kept bytes and only the counting goes on. The total
    // never falls, so bytes cannot begin to fill again with a gap in it.
    static int take(void* pass, const void* data, int size) {
        auto& first = *static_cast<FirstPass*>(pass);
        first.size += size;
        if (first.size <= static_cast<int64_t>(kPieceBytes))
            first.bytes.append(static_cast<const char*>(data), static_cast<size_t>(size));
        else
            std::string().swap(first.bytes);
        return SQLITE_OK;
    }
    // When this is false, bytes is empty and the changeset has to be made again.
    bool whole() const { return size <= static_cast<int64_t>(kPieceBytes); }
};

// The engine's xOutput for a second pass over a larger changeset, gathered into pieces and written
// into the row made for them. The row's blob is opened for each piece only: while it is open for
// writing the engine cannot begin the savepoint it makes a changeset in.
class BlobWriter {
public:
    BlobWriter(sqlite3* db, int64_t row) : db_(db), row_(row) {}

    // Sends a piece once it holds kPieceBytes or more; the rest waits in piece_ until the caller
    // calls flush() itself.
    static int write(void* writer, const void* data, int size) {
        auto& into = *static_cast<BlobWriter*>(writer);
        into.piece_.append(static_cast<const char*>(data), static_cast<size_t>(size));
        return into.piece_.size() >= kPieceBytes ? into.flush() : SQLITE_OK;
    }

    int flush() {
        if (piece_.empty()) return SQLITE_OK;
        sqlite3_blob* blob = nullptr;
        int rc = sqlite3_blob_open(db_, "main", "tblJournal", "changes", row_, 1, &blob);
        // A blob handle cannot make a value longer, so the piece must fit in the room the row was
        // made with.
        if (rc == SQLITE_OK && offset_ + static_cast<int64_t>(piece_.size()) > sqlite3_blob_bytes(blob))
            rc = SQLITE_CORRUPT;
        if (rc == SQLITE_OK)
            rc = sqlite3_blob_write(blob, piece_.data(), static_cast<int>(piece_.size()), static_cast<int>(offset_));
        // Reached after a failure too: sqlite3_blob_open() then leaves the handle null, and
        // closing null does nothing.
        sqlite3_blob_close(blob);
        offset_ += static_cast<int64_t>(piece_.size());
        piece_.clear();
        return rc;
    }

    int64_t written() const { return offset_; }

private:
    sqlite3* db_;
    int64_t row_;
    int64_t offset_ = 0;
    std::string piece_;
};

// Where the change holds no value for a column, as for the unchanged columns of an update, the
// pointer is null and the row gets a NULL. The two cannot be told apart in the answer.
std::vector<Value> rowOf(sqlite3_changeset_iter* iterator, int columns,
                         int (*read)(sqlite3_changeset_iter*, int, sqlite3_value**)) {
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        sqlite3_value* value = nullptr;
        read(iterator, column, &value);
        row.push_back(Value::of(value));
    }
    return row;
}

} // namespace

// Built on first use and kept for the life of the program, so pointers to its tables and names
// stay good. Session attaches whatever is listed here, so a table added to the list is recorded as
// well. "ID" stands first in each list, and Change::key() reads the key from column 0.
const std::vector<LedgerTable>& ledgerTables() {
    static const std::vector<LedgerTable> tables = {
        {"tblTransactions",
         {"ID", "category", "subcategory", "amount", "income", "date", "PAYEE", "MEMO", "AccountID", "checknum",
          "reconcile", "statementID"}},
        {"tblCategories", {"ID", "category", "income", "budget", "AccountID", "BudgetON", "SubsON"}},
        {"tblSubCategories", {"ID", "category", "subcategory", "income"}},
        {"tblAccounts", {"ID", "Name", "SetDefault"}},
        {"tblBudgetResetDates", {"ID", "RESETDATE", "AccountID"}},
        {"tblStatements", {"ID", "AccountID", "date", "balance"}},
        {"tblBudgetPeriods", {"ID", "RESETDATE", "AccountID"}},
        {"tblRolloverModes", {"ID", "CategoryID", "Mode", "Since"}},
    };
    return tables;
}

bool sameName(std::string_view a, std::string_view b) {
    // The lengths are compared first because std::equal is given no end for b. The casts are
    // needed because tolower() is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const LedgerTable* ledgerTable(std::string_view name) {
    for (const LedgerTable& table : ledgerTables())
        if (sameName(table.name, name)) return &table;
    return nullptr;
}

// Keeps one entry for each column of the file, unknown ones too, so that an index here is also the
// column's index in a changeset. A table the file lacks gives an empty list, which keyedByID()
// answers with false.
std::vector<const char*> fileColumns(sqlite3* db, const LedgerTable& table) {
    std::vector<const char*> columns;
    Statement info(db, kColumnsSql);
    info.bindText(1, table.name);
    while (info.step() == SQLITE_ROW) {
        const std::string name = info.columnText(0);
        const auto known = std::find_if(table.columns.begin(), table.columns.end(),
                                        [&](const char* column) { return sameName(column, name); });
        columns.push_back(known == table.columns.end() ? nullptr : *known);
    }
    return columns;
}

bool keyedByID(const std::vector<const char*>& columns) {
    return !columns.empty() && columns[0] && sameName(columns[0], "ID");
}

// Copies, because the engine owns the value and it does not outlast the iterator's next step. A
// null pointer becomes an SQL NULL.
Value Value::of(sqlite3_value* value) {
    Value copy;
    if (!value) return copy;
    copy.type = sqlite3_value_type(value);
    switch (copy.type) {
    case SQLITE_INTEGER: copy.integer = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: copy.real = sqlite3_value_double(value); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The pointer is fetched before the byte count, since sqlite3_value_text() may convert the
        // text to UTF-8 and change its length. An empty blob comes as a null pointer, hence the ""
        // with length 0.
        const auto* bytes = static_cast<const char*>(
            copy.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value));
        copy.bytes.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value)));
        break;
    }
    default: break;
    }
    return copy;
}

int Value::bindTo(Statement& statement, int position) const {
    switch (type) {
    case SQLITE_INTEGER: return statement.bindInt64(position, integer);
    case SQLITE_FLOAT: return statement.bindDouble(position, real);
    case SQLITE_TEXT: return statement.bindText(position, bytes);
    case SQLITE_BLOB: return statement.bindBlob(position, bytes);
    default: return statement.bindNull(position);
    }
}

// Real numbers and blobs give an empty text, as NULL does.
std::string Value::text() const {
    switch (type) {
    case SQLITE_INTEGER: return std::to_string(integer);
    case SQLITE_TEXT: return bytes;
    default: return {};
    }
}

// A real loses its fraction, 12.9 giving 12. A text gives its leading digits: "12abc" is 12 and
// "abc" is 0.
int64_t Value::number() const {
    switch (type) {
    case SQLITE_INTEGER: return integer;
    case SQLITE_FLOAT: return static_cast<int64_t>(real);
    case SQLITE_TEXT: return std::strtoll(bytes.c_str(), nullptr, 10);
    default: return 0;
    }
}

// Attaches table after table until a call fails, and keeps that failure for started(), which the
// caller has to ask. tblJournal is not attached, so writing journal rows is not itself recorded.
Session::Session(sqlite3* db) {
    int rc = sqlite3session_create(db, "main", &session_);
    for (const LedgerTable& table : ledgerTables())
        if (rc == SQLITE_OK) rc = sqlite3session_attach(session_, table.name);
    if (rc != SQLITE_OK) started_ = engineFailure(db, rc);
}

// SQLite wants a session deleted before its connection is closed, so a Session must not outlive
// db.
Session::~Session() {
    if (session_) sqlite3session_delete(session_);
}

// If the query fails the tops stay 0, which cannot lower a key already stored.
KeyTops KeyTops::read(sqlite3* db) {
    KeyTops tops;
    Statement read(db, kKeyTopsSql);
    if (read.step() == SQLITE_ROW)
        tops = {read.columnInt64(0), read.columnInt64(1), read.columnInt64(2), read.columnInt64(3)};
    return tops;
}

namespace {

// Whether a changeset held in memory deletes a row: only then are keys left that it may bring back.
bool deletesRows(const void* bytes, int size) {
    sqlite3_changeset_iter* iterator = nullptr;
    // A changeset that cannot be opened counts as deleting rows: keeping the tops without need
    // costs one small write.
    if (sqlite3changeset_start(&iterator, size, const_cast<void*>(bytes)) != SQLITE_OK) return true;
    bool deletes = false;
    while (!deletes && sqlite3changeset_next(iterator) == SQLITE_ROW) {
        const char* table = nullptr;
        int columns = 0, op = 0, indirect = 0;
        sqlite3changeset_op(iterator, &table, &columns, &op, &indirect);
        deletes = op == SQLITE_DELETE;
    }
    sqlite3changeset_finalize(iterator);
    return deletes;
}

WriteResult keepKeyTops(sqlite3* db, const KeyTops& tops) {
    // The bindings follow the order of the table names in the statement.
    Statement keep(db, kKeepKeyTopsSql);
    keep.bindInt64(1, tops.entries);
    keep.bindInt64(2, tops.categories);
    keep.bindInt64(3, tops.subcategories);
    keep.bindInt64(4, tops.accounts);
    return writeResultOf(keep, keep.step());
}

} // namespace

// Keeps the key tops, inserts the row, fills its blob if the changeset is large, queues it for
// sync and prunes, in that order. The first failure ends it with key -1.
InsertResult storeEntry(Database& database, const Session& session, const KeyTops& tops, Kind kind,
                        const std::string& name, int64_t target, double time) {
    sqlite3* db = database.handle();
    // A changeset larger than a piece is made twice, once to learn its size and once into a row of
    // that size, so that no action, however many rows it touched, is ever held whole in memory.
    FirstPass first;
    if (const int rc = sqlite3session_changeset_strm(session.handle(), FirstPass::take, &first); rc != SQLITE_OK)
        return {-1, engineFailure(db, rc)};
    if (first.size == 0) return {0, WriteResult::done()};
    // A changeset too large to look at here is taken to delete rows, as such changesets do.
    const bool deletes = !first.whole() || deletesRows(first.bytes.data(), static_cast<int>(first.bytes.size()));
    if (WriteResult kept = deletes ? keepKeyTops(db, tops) : WriteResult::done(); !kept) return {-1, std::move(kept)};

    // Parameters left unbound are NULL: position 4 without a target, and position 5 for a large
    // changeset, where COALESCE then makes a blob of first.size zero bytes.
    Statement insert(db, kInsertEntrySql);
    insert.bindDouble(1, time);
    insert.bindText(2, name);
    insert.bindText(3, textOf(kind));
    if (target) insert.bindInt64(4, target);
    if (first.whole()) insert.bindBlob(5, first.bytes);
    insert.bindInt64(6, first.size);
    if (WriteResult inserted = writeResultOf(insert, insert.step()); !inserted) return {-1, std::move(inserted)};
    // Read before anything else can be inserted on the connection.
    const int64_t key = database.lastInsertRowId();
    if (!first.whole()) {
        BlobWriter writer(db, key);
        // The followed tables must not have changed since the first pass, or the sizes would
        // differ. With 2.5 MiB of small rows, two pieces of about 1 MiB go out as they fill and
        // the flush() below writes the rest.
        int rc = sqlite3session_changeset_strm(session.handle(), BlobWriter::write, &writer);
        if (rc == SQLITE_OK) rc = writer.flush();
        // A shorter second pass would leave zero bytes at the end of the blob, so the totals must
        // agree; a longer one is stopped in flush().
        if (rc == SQLITE_OK && writer.written() != first.size) rc = SQLITE_CORRUPT;
        if (rc != SQLITE_OK) return {-1, engineFailure(db, rc)};
    }
    // Comes after the blob is filled, because the queue is given only the row's key.
    if (queuesForSync(database))
        if (WriteResult queued = queueEntryForSync(database, key); !queued) return {-1, std::move(queued)};
    // The journal grows only here, so here it keeps to its bounds, in a commit made anyway.
    if (WriteResult pruned = prune(database, time); !pruned) return {-1, std::move(pruned)};
    return {key, WriteResult::done()};
}

// Answers nullopt only before its first write, so the caller can still store the session as a row
// of its own.
std::optional<InsertResult> amendEntry(Database& database, const Session& session, const KeyTops& tops,
                                       int64_t amended, const std::string& name, double time) {
    sqlite3* db = database.handle();
    FirstPass added;
    if (const int rc = sqlite3session_changeset_strm(session.handle(), FirstPass::take, &added); rc != SQLITE_OK)
        return InsertResult{-1, engineFailure(db, rc)};
    if (!added.whole()) return std::nullopt;
    Statement stored(db, kAmendableSql);
    stored.bindInt64(1, amended);
    stored.bindInt64(2, static_cast<int64_t>(kPieceBytes));
    if (stored.step() != SQLITE_ROW) return std::nullopt;
    const std::string before = stored.columnText(0);
    stored.finalize();
    // The server may have the amended action already: what this one adds travels on its own.
    if (added.size > 0 && queuesForSync(database))
        if (WriteResult queued = queueForSync(database, added.bytes); !queued) return InsertResult{-1, std::move(queued)};

    int size = 0;
    void* bytes = nullptr;
    // The stored changes go first, as the engine takes the second changeset to have happened after
    // the first. Row 7 inserted and then deleted leaves nothing; inserted and then updated, it
    // leaves one insert with the final values. Both inputs are at most 1 MiB, so the casts to int
    // fit.
    const int rc = sqlite3changeset_concat(static_cast<int>(before.size()), const_cast<char*>(before.data()),
                                           static_cast<int>(added.bytes.size()), added.bytes.data(), &size, &bytes);
    // Takes over the engine's buffer before the code is looked at, so each return below frees it.
    const std::unique_ptr<void, decltype(&sqlite3_free)> together(bytes, sqlite3_free);
    if (rc != SQLITE_OK) return InsertResult{-1, engineFailure(db, rc)};
    // Where sync is on, the addition is queued by now, so the cancelling changes travel although
    // the row goes.
    if (size == 0) {
        Statement drop(db, kDropEntrySql);
        drop.bindInt64(1, amended);
        return InsertResult{0, writeResultOf(drop, drop.step())};
    }
    if (WriteResult kept = deletesRows(bytes, size) ? keepKeyTops(db, tops) : WriteResult::done(); !kept)
        return InsertResult{-1, std::move(kept)};
    // Runs also when nothing was added, and then only the time and name change. The joined changes
    // may pass 1 MiB, say 0.7 and 0.6, and kAmendableSql then turns the next amendment away.
    Statement amend(db, kAmendSql);
    amend.bindDouble(1, time);
    amend.bindText(2, name);
    amend.bindBlob(3, std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)));
    amend.bindInt64(4, amended);
    WriteResult written = writeResultOf(amend, amend.step());
    // Braces evaluate from left to right, so `written` is tested before it is moved from.
    return InsertResult{written ? amended : -1, std::move(written)};
}

// A missing row shows as a status other than SQLITE_OK, with size_ left at 0.
ChangesetStream::ChangesetStream(sqlite3* db, int64_t entry) {
    status_ = sqlite3_blob_open(db, "main", "tblJournal", "changes", entry, 0, &blob_);
    if (status_ == SQLITE_OK) size_ = sqlite3_blob_bytes(blob_);
}

ChangesetStream::~ChangesetStream() {
    if (blob_) sqlite3_blob_close(blob_);
}

// Sets *size to the bytes handed over, 0 telling the engine that the changeset has ended. For 2500
// bytes and requests of 1024 the answers are 1024, 1024, 452 and 0. After an error each call
// answers with the same code.
int ChangesetStream::read(void* stream, void* data, int* size) {
    auto& from = *static_cast<ChangesetStream*>(stream);
    if (from.status_ != SQLITE_OK) return from.status_;
    const int count = std::min(*size, from.size_ - from.offset_);
    *size = count;
    if (count <= 0) return SQLITE_OK;
    from.status_ = sqlite3_blob_read(from.blob_, data, count, from.offset_);
    from.offset_ += count;
    return from.status_;
}

// The table's name and the values behind the iterator belong to the engine and hold only until the
// next change, so a Change must not be kept after its visit.
Change Change::at(sqlite3_changeset_iter* iterator) {
    Change change;
    const char* table = nullptr;
    int indirect = 0;
    sqlite3changeset_op(iterator, &table, &change.columns, &change.op, &indirect);
    change.table = table ? table : "";
    change.iterator = iterator;
    return change;
}

// For an update only the key and the changed columns have values here.
std::vector<Value> Change::oldRow() const { return rowOf(iterator, columns, sqlite3changeset_old); }

// For an update only the changed columns have values, and the key is not among them.
std::vector<Value> Change::newRow() const { return rowOf(iterator, columns, sqlite3changeset_new); }

// An insert has no old values and an update has its key only among them, so each operation reads
// the side that holds it. No value gives 0.
int64_t Change::key() const {
    sqlite3_value* value = nullptr;
    if (op == SQLITE_INSERT)
        sqlite3changeset_new(iterator, 0, &value);
    else
        sqlite3changeset_old(iterator, 0, &value);
    return value ? sqlite3_value_int64(value) : 0;
}

// The engine gives one byte for each column, not 0 where the column is part of the key: {1, 0, 0}
// passes, {1, 1, 0} and {0, 1, 0} do not.
bool Change::keyedByFirstColumn() const {
    unsigned char* key = nullptr;
    int count = 0;
    if (sqlite3changeset_pk(iterator, &key, &count) != SQLITE_OK || count < 1 || !key[0]) return false;
    return std::none_of(key + 1, key + count, [](unsigned char part) { return part != 0; });
}

// The stream has to outlive the iterator, which reads from it until it is finalized. `visit` must
// not change this journal row: that expires the open blob, and the next read fails.
int forEachChange(sqlite3* db, int64_t entry, const std::function<bool(const Change&)>& visit) {
    ChangesetStream stream(db, entry);
    if (stream.status() != SQLITE_OK) return stream.status();
    sqlite3_changeset_iter* iterator = nullptr;
    int rc = sqlite3changeset_start_strm(&iterator, ChangesetStream::read, &stream);
    if (rc != SQLITE_OK) return rc;
    while (sqlite3changeset_next(iterator) == SQLITE_ROW)
        if (!visit(Change::at(iterator))) break;
    // The loop ends on an error as it does at the last change; finalizing answers with that error,
    // so a damaged changeset does not pass for a complete one.
    rc = sqlite3changeset_finalize(iterator);
    return rc;
}

// The indexes follow JOURNAL_ENTRY_COLUMNS, and the two must change together.
Entry entryOf(const Statement& row) {
    Entry entry;
    entry.key = row.columnInt64(0);
    entry.time = row.columnDouble(1);
    entry.name = row.columnText(2);
    entry.kind = kindOf(row.columnText(3));
    entry.target = row.columnInt64(4);
    entry.undone = row.columnInt(5) != 0;
    return entry;
}

// An engine error gives no entry, just as a missing row does.
std::optional<Entry> entryByKey(sqlite3* db, int64_t key) {
    Statement row(db, kEntrySql);
    row.bindInt64(1, key);
    if (row.step() != SQLITE_ROW) return std::nullopt;
    return entryOf(row);
}

Replay failed(WriteResult why) {
    Replay answer;
    answer.outcome = Replay::Outcome::Failed;
    answer.result = std::move(why);
    return answer;
}

// Sets no result, since the conflict is what tells the caller why nothing was done.
Replay refused(std::optional<Entry> action, Conflict conflict) {
    Replay answer;
    answer.outcome = Replay::Outcome::Refused;
    answer.action = std::move(action);
    answer.conflict = std::move(conflict);
    return answer;
}

} // namespace brindlet::journal
