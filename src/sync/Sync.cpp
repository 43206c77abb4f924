/*
 * Exchanges changesets between a local SQLite file and a ledger on the server. syncOnce connects,
 * founds or joins the ledger when the file has no state row, then alternates pulling and pushing:
 * pulled pages go through applyPage, the outbox goes up, and a push refused because the head moved
 * leads back to pulling. Conflicts reach PageApply::settle, which only notes its decisions while
 * the engine runs; they are written afterwards and the outbox is rebased. lastSeq in tblSyncState
 * ties the steps together: it moves in the same transaction as the rows or outbox entries it
 * accounts for, so an interrupted sync can resume.
 */
#include "Sync.h"

#include "backup/Snapshot.h"
#include "journal/Changesets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace brindlet::sync {
namespace {

using journal::Change;
using journal::LedgerTable;
using journal::Value;

// The file's membership is the single row with ID 1; when it is absent, stateOf reports a file
// that has not joined.
constexpr const char* kStateSql = "SELECT ledger, device, lastSeq FROM tblSyncState WHERE ID = 1";
constexpr const char* kJoinSql = "INSERT INTO tblSyncState (ID, ledger, device, lastSeq) VALUES (1, ?, ?, ?)";
constexpr const char* kSetLastSeqSql = "UPDATE tblSyncState SET lastSeq = ? WHERE ID = 1";
constexpr const char* kOutboxSql = "SELECT ID, changes FROM tblSyncOutbox ORDER BY ID LIMIT ?";
constexpr const char* kDropPushedSql = "DELETE FROM tblSyncOutbox WHERE ID <= ?";
// The outbox ID is what the server keeps as device_seq, so a pulled change of this device's own
// finds its outbox row by that number.
constexpr const char* kDropOwnSql = "DELETE FROM tblSyncOutbox WHERE ID = ?";
constexpr const char* kRebasedSql = "UPDATE tblSyncOutbox SET changes = ? WHERE ID = ?";
constexpr const char* kWaitingSql = "SELECT count(*) FROM tblSyncOutbox";
constexpr const char* kSettledSql = "INSERT INTO tblSyncConflicts (time, seq, tableName, rowKey, kind, columnName, "
                                    "kept, lost) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// What joining empties: the rows the snapshot replaces, and the journal and outbox of rows that go.
constexpr const char* kForgetOnJoinSql[] = {"DELETE FROM tblJournal", "DELETE FROM tblSyncOutbox",
                                            "DELETE FROM tblSyncKeys"};
constexpr const char* kTableKindSql = "SELECT type FROM brindletSnapshot.sqlite_master WHERE name = ?";
constexpr const char* kSnapshotColumnsSql = "SELECT name FROM pragma_table_info(?, 'brindletSnapshot')";
// Triggers and views first, then virtual tables (a full-text index drops its own shadow tables,
// and cannot be dropped once they are gone), then the rest.
constexpr const char* kOwnTablesSql =
    "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger') AND name NOT LIKE 'sqlite_%' "
    "ORDER BY type = 'table', sql NOT LIKE 'CREATE VIRTUAL TABLE%'";

// Changes asked for at a time, each page being one local transaction: a file 1200 changes behind
// takes pages of 500, 500 and 200, and a failure in the third keeps the first two.
constexpr int kPullPage = 500;
// A push ends at whichever of the two limits, rows or bytes, is reached first; the rest of the
// outbox goes in the next one.
constexpr int kPushRows = 1000;
// 8 MiB (8388608 bytes). readOutbox tests it before reading a row, so the last changeset may carry
// a push past it.
constexpr size_t kPushBytes = 8 << 20;
// Pushes that find the head moved on, each after a pull, before the sync gives up for now.
constexpr int kAttempts = 8;

// lastSeq is the newest server seq the file accounts for, whether pulled or pushed by itself.
// Pulls ask for what follows it, and a push is accepted only if the server's head still equals it.
struct State {
    std::string ledger;
    int64_t device = 0;
    int64_t lastSeq = 0;
};

std::optional<State> stateOf(Database& database) {
    Statement state(database.handle(), kStateSql);
    if (state.step() != SQLITE_ROW) return std::nullopt;
    return State{state.columnText(0), state.columnInt64(1), state.columnInt64(2)};
}

// The file becomes a device of the ledger, at the seq it stands at.
WriteResult recordJoined(Database& database, const State& joined) {
    // No transaction is opened here: takeSnapshotRows and markJoined call this inside theirs, so
    // the file becomes a device together with their row changes or not at all.
    Statement join(database.handle(), kJoinSql);
    join.bindText(1, joined.ledger);
    join.bindInt64(2, joined.device);
    join.bindInt64(3, joined.lastSeq);
    return writeResultOf(join, join.step());
}

// Quotes a name for SQL by doubling the quotes inside it, so a"b becomes "a""b" and cannot end the
// identifier early. Needed because table and column names are pasted into statements, where they
// cannot be bound.
std::string identifier(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string engineWords(sqlite3* db) { return sqlite3_errmsg(db); }

// A file made readable by its owner only, empty; answers whether it was made.
bool makePrivateFile(const std::string& path) {
    // A leftover from an interrupted run would make the exclusive create below fail, so it goes
    // first.
    std::remove(path.c_str());
    // The mode is given at creation, so the file is at no moment open to other users. O_EXCL
    // refuses a path that something else has put there since the remove, a symbolic link included.
    const int descriptor = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

// ---- founding and joining

// The ledger's tables as a database of their own, without the PIN, the journal or anything else:
// a copy made with VACUUM INTO, the other tables dropped from it.
std::optional<std::string> ledgerSnapshot(Database& database, const std::string& path, std::string& problem) {
    // The comma sets problem and then returns nullopt; the failure returns below use the same
    // form.
    if (!makePrivateFile(path)) return problem = "cannot write " + path, std::nullopt;
    // VACUUM INTO accepts an existing target only if it is empty, which is why makePrivateFile can
    // create it first and fix its permissions.
    Statement vacuum(database.handle(), "VACUUM INTO ?");
    vacuum.bindText(1, path);
    if (vacuum.step() != SQLITE_DONE) return problem = vacuum.errorMessage(), std::nullopt;
    vacuum.finalize();
    Database copy;
    if (copy.open(path) != SQLITE_OK) return problem = copy.openFailure(), std::nullopt;
    // The names are gathered first and dropped later: SQLite refuses to drop a table while a
    // SELECT on the same connection is still running.
    std::vector<std::string> drops;
    Statement own(copy.handle(), kOwnTablesSql);
    while (own.step() == SQLITE_ROW) {
        const std::string type = own.columnText(0);
        // Only a real table with a ledger name stays. Triggers and views go whatever they are
        // called.
        if (type == "table" && journal::ledgerTable(own.columnText(1))) continue;
        const char* what = type == "table" ? "TABLE" : type == "view" ? "VIEW" : "TRIGGER";
        // IF EXISTS is needed because one drop can take others with it: a virtual table removes
        // its shadow tables, which are also in this list.
        drops.push_back(std::string("DROP ") + what + " IF EXISTS " + identifier(own.columnText(1)));
    }
    own.finalize();
    for (const std::string& drop : drops)
        if (WriteResult dropped = copy.execute(drop); !dropped) return problem = dropped.why(), std::nullopt;
    // Dropping a table only puts its pages on the free list with their old bytes in them. This
    // rebuild leaves those pages out, so that the dropped tables' contents do not travel to the
    // server.
    if (WriteResult vacuumed = copy.execute("VACUUM"); !vacuumed) return problem = vacuumed.why(), std::nullopt;
    // Closed before the file is read as plain bytes, so that what is read is the finished
    // database.
    copy.close();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

// The names both the file and the snapshot have of a ledger table, as the ledger spells them.
std::vector<std::string> sharedColumns(Database& database, const LedgerTable& table) {
    // A column that only one side has is left out: with ID, name, note in the file and ID, name,
    // colour in the snapshot, the answer is ID, name, and note gets its default when the rows are
    // inserted.
    std::set<std::string> inSnapshot;
    Statement info(database.handle(), kSnapshotColumnsSql);
    info.bindText(1, table.name);
    while (info.step() == SQLITE_ROW) inSnapshot.insert(info.columnText(0));
    std::vector<std::string> shared;
    for (const char* column : journal::fileColumns(database.handle(), table))
        if (column)
            for (const std::string& name : inSnapshot)
                if (journal::sameName(name, column)) shared.push_back(column);
    return shared;
}

// Replaces the ledger's rows with the snapshot's, in one transaction that also makes the file a
// device of the ledger; the snapshot is attached while it runs.
std::string takeSnapshotRows(Database& database, const std::string& path, const State& joined) {
    {
        // The received file is checked through a read-only connection of its own, closed at the
        // end of this block, before any of it is attached to the working file.
        Database look;
        if (look.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) return look.openFailure();
        Statement check(look.handle(), "PRAGMA quick_check");
        if (check.step() != SQLITE_ROW || check.columnText(0) != "ok")
            return "the server's snapshot of the ledger is damaged";
    }
    Statement attach(database.handle(), "ATTACH ? AS brindletSnapshot");
    attach.bindText(1, path);
    if (attach.step() != SQLITE_DONE) return attach.errorMessage();
    attach.finalize();
    // From here a failure is kept in problem instead of being returned at once, so that control
    // reaches the DETACH at the end.
    std::string problem;
    {
        // The block bounds the transaction: SQLite will not detach a database that a transaction
        // still has in use, so the unit must be gone before the DETACH below.
        SqlTransaction unit(database);
        if (!unit.isActive()) problem = unit.began().why();
        for (const LedgerTable& table : journal::ledgerTables()) {
            if (!problem.empty()) break;
            // The name must be a real table in the snapshot; a view of that name would be refused
            // here, before the file's own rows are deleted.
            Statement kind(database.handle(), kTableKindSql);
            kind.bindText(1, table.name);
            if (kind.step() != SQLITE_ROW || kind.columnText(0) != "table") {
                problem = std::string("the server's snapshot has no table ") + table.name;
                break;
            }
            const std::vector<std::string> columns = sharedColumns(database, table);
            std::string list;
            // The same list names the target columns and the SELECT, so values are matched by name
            // even where the two files order their columns differently.
            for (const std::string& column : columns) list += std::string(list.empty() ? "" : ", ") + identifier(column);
            for (const std::string& sql :
                 {std::string("DELETE FROM main.") + table.name, "INSERT INTO main." + std::string(table.name) + " (" +
                                                                     list + ") SELECT " + list +
                                                                     " FROM brindletSnapshot." + table.name})
                if (WriteResult done = database.execute(sql); !done) problem = done.why();
        }
        for (const char* sql : kForgetOnJoinSql)
            if (problem.empty())
                if (WriteResult done = database.execute(sql); !done) problem = done.why();
        if (problem.empty())
            if (WriteResult done = recordJoined(database, joined); !done) problem = done.why();
        if (problem.empty())
            if (WriteResult committed = unit.commit(); !committed) problem = committed.why();
    }
    database.run("DETACH brindletSnapshot");
    return problem;
}

// The founder's counterpart of takeSnapshotRows: its rows are the ones the snapshot was made from,
// so nothing is copied and only the outbox and the state row change. Answers "" on success.
std::string markJoined(Database& database, const State& joined) {
    SqlTransaction unit(database);
    if (!unit.isActive()) return unit.began().why();
    // Actions from before the ledger was shared are in its snapshot already.
    if (WriteResult emptied = database.execute("DELETE FROM tblSyncOutbox"); !emptied) return emptied.why();
    if (WriteResult done = recordJoined(database, joined); !done) return done.why();
    WriteResult committed = unit.commit();
    return committed ? std::string() : committed.why();
}

// Founds the ledger with this file's rows, or joins it from its snapshot.
std::string joinLedger(Server& server, Database& database, const std::string& workingFile, const Request& request,
                       std::optional<int64_t> head, Report& report) {
    State joined{request.ledger, 0, 0};
    // The number is drawn before founding or joining is tried; if that fails later, the number
    // goes unused and the next attempt draws another.
    if (!server.newDevice(joined.device)) return server.problem();
    const std::string scratch = workingFile + ".sync-snapshot";
    // With no head on the server this file tries to be the founder, and its own rows become the
    // ledger's first snapshot.
    if (!head) {
        std::string problem;
        const auto snapshot = ledgerSnapshot(database, scratch, problem);
        if (!snapshot) return problem;
        bool made = false;
        if (!server.found(request.ledger, *snapshot, made)) return server.problem();
        // False means another device founded the ledger between the head query and this call. This
        // file then falls through and joins from that device's snapshot like any later one.
        if (made) {
            report.founded = true;
            return markJoined(database, joined);
        }
    }
    std::string bytes;
    // Also sets joined.lastSeq to the seq the snapshot stands at, so the first pull starts with
    // the change after it.
    if (!server.snapshot(request.ledger, joined.lastSeq, bytes)) return server.problem();
    // Joining replaces the file's ledger rows, so a backup is required first: without one the join
    // stops before anything local has changed. Its id goes into the report.
    const backup::Taken kept = backup::snapshotBefore(workingFile, backup::Reason::SyncJoin);
    if (!kept) return "no snapshot of the file could be taken before it joins the ledger: " + kept.problem.detail;
    report.keptSnapshot = kept.snapshot->id;
    if (!makePrivateFile(scratch)) return "cannot write " + scratch;
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return "cannot write " + scratch;
    }
    const std::string problem = takeSnapshotRows(database, scratch, joined);
    std::remove(scratch.c_str());
    if (problem.empty()) report.joined = true;
    return problem;
}

// ---- applying pulled changes

// A changeset held in memory, handed to the engine's calls.
struct Bytes {
    std::string data;
    int size() const { return static_cast<int>(data.size()); }
    void* pointer() { return data.data(); }
};

using RowName = std::pair<std::string, int64_t>; // table, key

// What the outbox changes: the rows it touches, and the whole rows it deletes.
struct Unpushed {
    // A row stays here once any waiting change touches it, even if a later one undoes the effect;
    // deleted follows the latest state instead.
    std::set<RowName> touched;
    std::map<RowName, std::vector<Value>> deleted;
};

// Visits every change of a changeset; answers the engine's code.
template <class Visit> int forEach(std::string& changeset, Visit visit) {
    // The visitor may already have seen some changes when the engine meets a damaged part, because
    // that error only shows in the code finalize returns. A caller that must reject the whole
    // changeset has to look at the answer.
    sqlite3_changeset_iter* iterator = nullptr;
    int rc = sqlite3changeset_start(&iterator, static_cast<int>(changeset.size()), changeset.data());
    if (rc != SQLITE_OK) return rc;
    while (sqlite3changeset_next(iterator) == SQLITE_ROW) visit(Change::at(iterator));
    return sqlite3changeset_finalize(iterator);
}

// Reads in ID order, the order the changes were made, so the last one decides. If entry 4 deletes
// row 12 and entry 5 inserts it again, row 12 is touched but no longer deleted.
Unpushed readUnpushed(Database& database) {
    Unpushed unpushed;
    Statement rows(database.handle(), "SELECT changes FROM tblSyncOutbox ORDER BY ID");
    while (rows.step() == SQLITE_ROW) {
        std::string changeset = rows.columnText(0);
        forEach(changeset, [&](const Change& change) {
            const LedgerTable* table = journal::ledgerTable(change.table);
            if (!table) return;
            const RowName row{table->name, change.key()};
            unpushed.touched.insert(row);
            // A delete carries the full old row, which settle needs in order to bring the row
            // back.
            if (change.op == SQLITE_DELETE) unpushed.deleted[row] = change.oldRow();
            if (change.op == SQLITE_INSERT) unpushed.deleted.erase(row);
        });
    }
    return unpushed;
}

// One row of tblSyncConflicts, to be written once the engine is done with the changeset.
struct Settled {
    // kind points at string literals, so it stays valid without being copied. A column of -1 means
    // the decision was about the whole row, and kept and lost then have no meaning.
    std::string table;
    int64_t key = 0;
    const char* kind = "";
    int column = -1;
    Value kept, lost;
};

// The column is a position in the changeset; applyEdits turns it into a name before writing.
struct ColumnEdit {
    std::string table;
    int64_t key = 0;
    int column = 0;
    Value value;
};

// One pulled page, applied in one transaction.
class PageApply {
public:
    explicit PageApply(Database& database) : database_(database) {}

    // The vectors hold the decisions about one change and are cleared by applyPage before the
    // next; reship gathers over the whole page.
    std::vector<Settled> settled;
    std::vector<ColumnEdit> edits;         // fields of another device's edit the engine left out
    // Runs parallel to revivedTables: the row at index n belongs in the table at index n, so the
    // two must grow and be cleared together.
    std::vector<std::vector<Value>> revived; // rows deleted here that another device edited: they come back
    std::vector<std::string> revivedTables;
    std::set<RowName> reship; // rows kept against a delete: shipped whole, so every device has them again

    // Read when a conflict first asks for it, so a page without one does not parse the outbox.
    const Unpushed& unpushed() {
        if (!unpushed_) unpushed_ = readUnpushed(database_);
        return *unpushed_;
    }
    bool touchedHere(const RowName& row) { return unpushed().touched.count(row) > 0; }

    // The engine takes a plain function and a context pointer; this one turns the context back
    // into the PageApply that applyPage passed.
    static int settle(void* context, int kind, sqlite3_changeset_iter* iterator) {
        return static_cast<PageApply*>(context)->settle(kind, iterator);
    }

private:
    int settle(int kind, sqlite3_changeset_iter* iterator);

    Database& database_;
    std::optional<Unpushed> unpushed_;
};

Value valueOf(sqlite3_value* value) { return Value::of(value); }

// Decides one conflict. REPLACE takes the other device's version and OMIT leaves the local row
// alone; the engine allows REPLACE only for DATA and CONFLICT. Nothing is written from here: field
// edits, revived rows and conflict records are collected for applyPage to write once the engine
// has finished the changeset.
int PageApply::settle(int kind, sqlite3_changeset_iter* iterator) {
    const Change change = Change::at(iterator);
    const LedgerTable* table = journal::ledgerTable(change.table);
    if (!table) return SQLITE_CHANGESET_OMIT;
    const RowName row{table->name, change.key()};
    switch (kind) {
    case SQLITE_CHANGESET_DATA:
        // Only this device's own waiting changes come after the pulled one in the server's order.
        if (!touchedHere(row)) return SQLITE_CHANGESET_REPLACE;
        if (change.op == SQLITE_UPDATE) {
            // Merges field by field. Suppose the other device changed 10 to 12: if the field here
            // is still 10, 12 is noted in edits; if it is 15, then 15 stays and the record says
            // kept 15, lost 12; if it is 12 already, nothing is noted.
            for (int column = 0; column < change.columns; ++column) {
                sqlite3_value *theirs = nullptr, *before = nullptr, *now = nullptr;
                sqlite3changeset_new(iterator, column, &theirs);
                // In an UPDATE the engine gives no new value for a column the other device did not
                // change.
                if (!theirs) continue;
                sqlite3changeset_old(iterator, column, &before);
                sqlite3changeset_conflict(iterator, column, &now);
                if (valueOf(now) == valueOf(before))
                    edits.push_back({row.first, row.second, column, valueOf(theirs)});
                else if (valueOf(now) != valueOf(theirs))
                    settled.push_back({row.first, row.second, "changed", column, valueOf(now), valueOf(theirs)});
            }
            // This omits the whole update, including fields that do not clash; those come back
            // through edits.
            return SQLITE_CHANGESET_OMIT;
        }
        // Deleted there, edited here: the edit wins.
        settled.push_back({row.first, row.second, "kept-over-delete", -1, {}, {}});
        // The delete is already in the server's order and other devices will apply it, so keeping
        // the row here is not enough: the whole row has to be sent again.
        reship.insert(row);
        return SQLITE_CHANGESET_OMIT;
    case SQLITE_CHANGESET_NOTFOUND:
        if (change.op == SQLITE_UPDATE) {
            // If this device has not deleted the row in a waiting change, there is nothing to
            // rebuild it from and the update is dropped.
            const auto deleted = unpushed().deleted.find(row);
            if (deleted == unpushed().deleted.end()) return SQLITE_CHANGESET_OMIT;
            // Edited there, deleted here: the edit wins, on the row as it was.
            std::vector<Value> values = deleted->second;
            // Lays the other device's new values over the row as it was when deleted here: (7,
            // "rent", 50) with an edit of the last field to 60 comes back as (7, "rent", 60).
            for (int column = 0; column < change.columns && column < static_cast<int>(values.size()); ++column) {
                sqlite3_value* theirs = nullptr;
                sqlite3changeset_new(iterator, column, &theirs);
                if (theirs) values[static_cast<size_t>(column)] = valueOf(theirs);
            }
            revived.push_back(std::move(values));
            revivedTables.push_back(row.first);
            reship.insert(row);
            settled.push_back({row.first, row.second, "edited-over-delete", -1, {}, {}});
        }
        return SQLITE_CHANGESET_OMIT;
    case SQLITE_CHANGESET_CONFLICT: {
        // An insert found its key in use. Rows equal in each column are the same insert and need
        // no record.
        bool same = true;
        for (int column = 0; column < change.columns && same; ++column) {
            sqlite3_value *theirs = nullptr, *now = nullptr;
            sqlite3changeset_new(iterator, column, &theirs);
            sqlite3changeset_conflict(iterator, column, &now);
            same = valueOf(theirs) == valueOf(now);
        }
        if (same) return SQLITE_CHANGESET_OMIT; // the same insert twice
        // With no waiting change on the row, the local version is older in the server's order and
        // gives way. Otherwise the local row stays and the clash is recorded as key-taken.
        if (!touchedHere(row)) return SQLITE_CHANGESET_REPLACE;
        settled.push_back({row.first, row.second, "key-taken", -1, {}, {}});
        return SQLITE_CHANGESET_OMIT;
    }
    case SQLITE_CHANGESET_CONSTRAINT:
        // The pulled change would break a constraint of the file's table. It is left out but
        // recorded, so the rest of the page can go on.
        settled.push_back({row.first, row.second, "constraint", -1, {}, {}});
        return SQLITE_CHANGESET_OMIT;
    default: return SQLITE_CHANGESET_OMIT;
    }
}

// Why a pulled changeset may not be applied: it names a table that is not the ledger's, columns
// the file's table does not have as such, or it cannot be read. Nothing when it may.
std::optional<std::string> unfit(Database& database, std::string& changeset, int64_t seq) {
    // Only the first problem found is kept. The check visits the whole changeset before the engine
    // applies any of it.
    std::optional<std::string> problem;
    // Column counts by table, so the file's schema is read once for a table however many of its
    // rows changed.
    std::map<std::string, int> columns;
    const int rc = forEach(changeset, [&](const Change& change) {
        if (problem) return;
        const LedgerTable* table = journal::ledgerTable(change.table);
        if (!table) {
            problem = "the server's change " + std::to_string(seq) + " names the table \"" +
                      std::string(change.table) + "\", which is not the ledger's";
            return;
        }
        auto known = columns.find(table->name);
        if (known == columns.end())
            known = columns
                        .emplace(table->name,
                                 static_cast<int>(journal::fileColumns(database.handle(), *table).size()))
                        .first;
        // Changeset values are matched to columns by position, so a different count could not be
        // lined up with this table, and Change::key relies on the key being first.
        if (change.columns != known->second || !change.keyedByFirstColumn())
            problem = "the server's change " + std::to_string(seq) + " has columns of " + table->name +
                      " that this file's table does not have";
    });
    if (!problem && rc != SQLITE_OK)
        problem = "the server's change " + std::to_string(seq) + " cannot be read (" + sqlite3_errstr(rc) + ")";
    return problem;
}

// The engine's table filter: 0 skips a table's changes, 1 lets them through.
int onlyLedgerTables(void*, const char* table) { return journal::ledgerTable(table) ? 1 : 0; }

std::string valueText(const Value& value) {
    // Seventeen significant digits are enough to give back exactly the same double, at the price
    // of forms such as 0.10000000000000001 for 0.1.
    if (value.type == SQLITE_FLOAT) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value.real);
        return text;
    }
    return value.text();
}

// An INSERT changeset of the row as the file has it now, made in a scratch schema of the same
// shape, so that the row travels whole without changing here.
std::optional<std::string> insertOf(Database& database, const RowName& row, std::string& problem) {
    // The row is copied into an empty table under a session that watches only brindletShip, which
    // records the copy as an INSERT while the row in main stays as it is. Needs the scratch schema
    // that applyPage attaches.
    const LedgerTable* table = journal::ledgerTable(row.first);
    sqlite3* db = database.handle();
    std::vector<std::string> names;
    Statement info(db, "SELECT name FROM pragma_table_info(?)");
    info.bindText(1, table->name);
    while (info.step() == SQLITE_ROW) names.push_back(info.columnText(0));
    info.finalize();
    std::string create = std::string("CREATE TABLE IF NOT EXISTS brindletShip.") + table->name + "(";
    // The first column is declared the primary key because a session records nothing for a table
    // without one, and because unfit on the receiving device demands that the key come first.
    for (size_t at = 0; at < names.size(); ++at)
        create += std::string(at ? ", " : "") + identifier(names[at]) + (at ? "" : " INTEGER PRIMARY KEY");
    create += ")";
    // The table may hold a row from an earlier call in this page. It is emptied before the session
    // exists, so the delete is not recorded.
    for (const std::string& sql : {create, std::string("DELETE FROM brindletShip.") + table->name})
        if (WriteResult done = database.execute(sql); !done) return problem = done.why(), std::nullopt;
    sqlite3_session* session = nullptr;
    if (sqlite3session_create(db, "brindletShip", &session) != SQLITE_OK) return problem = engineWords(db), std::nullopt;
    // Frees the session whichever return is taken below.
    const std::unique_ptr<sqlite3_session, decltype(&sqlite3session_delete)> owned(session, sqlite3session_delete);
    sqlite3session_attach(session, table->name);
    Statement copy(db, std::string("INSERT INTO brindletShip.") + table->name + " SELECT * FROM main." + table->name +
                           " WHERE ID = ?");
    copy.bindInt64(1, row.second);
    if (copy.step() != SQLITE_DONE) return problem = copy.errorMessage(), std::nullopt;
    int size = 0;
    void* bytes = nullptr;
    if (sqlite3session_changeset(session, &size, &bytes) != SQLITE_OK) return problem = engineWords(db), std::nullopt;
    std::string changeset(static_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return changeset;
}

// Owns the engine's rebaser, hence no copying: two owners would delete it twice. configured says
// whether some change of the page left rebase data, without which the outbox needs no rewriting.
class Rebaser {
public:
    Rebaser() { sqlite3rebaser_create(&rebaser_); }
    ~Rebaser() { sqlite3rebaser_delete(rebaser_); }
    Rebaser(const Rebaser&) = delete;
    Rebaser& operator=(const Rebaser&) = delete;
    sqlite3_rebaser* handle() const { return rebaser_; }
    bool configured = false;

private:
    sqlite3_rebaser* rebaser_ = nullptr;
};

// Rewrites the waiting changesets as if they had been made after the pulled changes, following the
// decisions settle made, so that other devices can apply them in the server's order.
WriteResult rebaseOutbox(Database& database, Rebaser& rebaser) {
    std::vector<std::pair<int64_t, std::string>> rows;
    {
        // The rows are read out first, in a block that ends the SELECT, because the loop below
        // updates and deletes in the same table.
        Statement read(database.handle(), "SELECT ID, changes FROM tblSyncOutbox ORDER BY ID");
        while (read.step() == SQLITE_ROW) rows.emplace_back(read.columnInt64(0), read.columnText(1));
    }
    for (auto& [key, changes] : rows) {
        int size = 0;
        void* bytes = nullptr;
        if (const int rc = sqlite3rebaser_rebase(rebaser.handle(), static_cast<int>(changes.size()), changes.data(),
                                                 &size, &bytes);
            rc != SQLITE_OK)
            return WriteResult::failed(sqlite3_errstr(rc));
        const std::unique_ptr<void, decltype(&sqlite3_free)> rebased(bytes, sqlite3_free);
        // Nothing is left of a changeset whose effect the pulled changes cancelled, so its row
        // goes. The DELETE calls its parameter ?2 so that the key is bound at 2 in both
        // statements.
        Statement write(database.handle(), size ? kRebasedSql : "DELETE FROM tblSyncOutbox WHERE ID = ?2");
        if (size) write.bindBlob(1, std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)));
        write.bindInt64(2, key);
        if (WriteResult written = writeResultOf(write, write.step()); !written) return written;
    }
    return WriteResult::done();
}

// Parameters left unbound are written as NULL: for a decision about a whole row that is
// columnName, kept and lost. seq is that of the pulled change that caused the conflict.
WriteResult writeSettled(Database& database, const std::vector<Settled>& settled, int64_t seq, double now) {
    for (const Settled& one : settled) {
        const LedgerTable* table = journal::ledgerTable(one.table);
        const std::vector<const char*> columns = journal::fileColumns(database.handle(), *table);
        Statement insert(database.handle(), kSettledSql);
        insert.bindDouble(1, now);
        insert.bindInt64(2, seq);
        insert.bindText(3, one.table);
        insert.bindInt64(4, one.key);
        insert.bindText(5, one.kind);
        if (one.column >= 0 && one.column < static_cast<int>(columns.size()) && columns[one.column])
            insert.bindText(6, columns[one.column]);
        if (one.column >= 0) {
            insert.bindText(7, valueText(one.kept));
            insert.bindText(8, valueText(one.lost));
        }
        if (WriteResult written = writeResultOf(insert, insert.step()); !written) return written;
    }
    return WriteResult::done();
}

// Writes the fields that merged without a clash. An edit is skipped when the file has no ledger
// name for the column at that position.
WriteResult applyEdits(Database& database, const std::vector<ColumnEdit>& edits) {
    for (const ColumnEdit& edit : edits) {
        const LedgerTable* table = journal::ledgerTable(edit.table);
        const std::vector<const char*> columns = journal::fileColumns(database.handle(), *table);
        if (edit.column >= static_cast<int>(columns.size()) || !columns[edit.column]) continue;
        Statement update(database.handle(),
                         std::string("UPDATE ") + table->name + " SET " + columns[edit.column] + " = ? WHERE ID = ?");
        edit.value.bindTo(update, 1);
        update.bindInt64(2, edit.key);
        if (WriteResult written = writeResultOf(update, update.step()); !written) return written;
    }
    return WriteResult::done();
}

// Builds one placeholder for each value, so three values give (?, ?, ?), and binds them in table
// order. The stored row came from this file's own delete, so it has the table's columns.
WriteResult reviveRows(Database& database, const PageApply& page) {
    for (size_t at = 0; at < page.revived.size(); ++at) {
        const std::vector<Value>& values = page.revived[at];
        std::string places;
        for (size_t column = 0; column < values.size(); ++column) places += column ? ", ?" : "?";
        Statement insert(database.handle(), "INSERT OR REPLACE INTO " + page.revivedTables[at] + " VALUES (" + places + ")");
        for (size_t column = 0; column < values.size(); ++column) values[column].bindTo(insert, static_cast<int>(column) + 1);
        if (WriteResult written = writeResultOf(insert, insert.step()); !written) return written;
    }
    return WriteResult::done();
}

// An empty problem means the page was committed. With a problem set the counts are of no use,
// since the page's work did not stay.
struct PullOutcome {
    std::string problem;
    int applied = 0;
    int settled = 0;
};

// Applies one page of pulled changes, in one transaction with the seq they bring the file to.
PullOutcome applyPage(Database& database, State& state, std::vector<RemoteChange>& changes, double now) {
    PullOutcome outcome;
    // Scratch schema for insertOf, attached before the transaction begins.
    if (database.run("ATTACH ':memory:' AS brindletShip") != SQLITE_DONE) return {engineWords(database.handle())};
    // Detached once the transaction below has ended, however it ends.
    const std::unique_ptr<Database, void (*)(Database*)> detach(&database,
                                                              [](Database* db) { db->run("DETACH brindletShip"); });
    {
        SqlTransaction unit(database);
        if (!unit.isActive()) return {unit.began().why()};
        PageApply page(database);
        Rebaser rebaser;
        const auto stop = [&](std::string why) {
            outcome.problem = std::move(why);
            return outcome;
        };
        for (RemoteChange& change : changes) {
            if (change.device == state.device) {
                // This file's own push whose answer it never had is still in its outbox, applied
                // here already. One that is not was pushed after the snapshot this file was
                // restored from: the file does not hold it, and takes it as any other.
                Statement drop(database.handle(), kDropOwnSql);
                // If the pulled change has device_seq 7, outbox row 7 is deleted and the change
                // skipped; if there is no row 7, it is applied below like a change from elsewhere.
                drop.bindInt64(1, change.deviceSeq);
                if (WriteResult dropped = writeResultOf(drop, drop.step()); !dropped) return stop(dropped.why());
                if (sqlite3_changes(database.handle()) > 0) continue;
            }
            if (auto problem = unfit(database, change.changeset, change.seq)) return stop(*problem);
            // Only the decisions of the previous change are cleared. reship is kept, because its
            // rows are read after the last change, when they have their final values.
            page.settled.clear();
            page.edits.clear();
            page.revived.clear();
            page.revivedTables.clear();
            int size = 0;
            void* rebase = nullptr;
            // Conflicts come back through PageApply::settle during this call. The rebase data it
            // returns describes how they were decided and is allocated by the engine.
            const int rc = sqlite3changeset_apply_v2(database.handle(), static_cast<int>(change.changeset.size()),
                                                     change.changeset.data(), onlyLedgerTables, PageApply::settle,
                                                     &page, &rebase, &size, 0);
            const std::unique_ptr<void, decltype(&sqlite3_free)> rebaseBuffer(rebase, sqlite3_free);
            if (rc != SQLITE_OK) return stop(engineWords(database.handle()));
            if (size > 0) {
                // Rebase data is added change by change in the server's order, so one pass over
                // the outbox at the end covers the page.
                sqlite3rebaser_configure(rebaser.handle(), size, rebase);
                rebaser.configured = true;
            }
            // The list runs the three writes in this order before the first result is looked at; a
            // failure in one still ends the page without a commit.
            for (WriteResult step : {applyEdits(database, page.edits), reviveRows(database, page),
                                     writeSettled(database, page.settled, change.seq, now)})
                if (!step) return stop(step.why());
            outcome.settled += static_cast<int>(page.settled.size());
            ++outcome.applied;
        }
        if (rebaser.configured)
            if (WriteResult rebased = rebaseOutbox(database, rebaser); !rebased) return stop(rebased.why());
        // Queued after the rebase, since these inserts already show the rows as they are after the
        // page. A device that applied the delete gets the row back from the insert; one that has
        // an identical row ignores it.
        for (const RowName& row : page.reship) {
            std::string problem;
            const auto insert = insertOf(database, row, problem);
            if (!insert) return stop(problem);
            // An empty changeset means the file has no such row now, so there is nothing to send.
            if (!insert->empty())
                if (WriteResult queued = journal::queueForSync(database, *insert); !queued) return stop(queued.why());
        }
        Statement seq(database.handle(), kSetLastSeqSql);
        // The last seq of the page counts even when that change was this device's own and was
        // skipped; otherwise it would be pulled again.
        seq.bindInt64(1, changes.back().seq);
        if (WriteResult written = writeResultOf(seq, seq.step()); !written) return stop(written.why());
        if (WriteResult committed = unit.commit(); !committed) return stop(committed.why());
        // Set only after the commit, so that the copy in memory does not run ahead of the file.
        // The next pull and push both start from it.
        state.lastSeq = changes.back().seq;
    }
    return outcome;
}

// ---- pushing

bool readOutbox(Database& database, std::vector<OutgoingChange>& changes) {
    changes.clear();
    Statement rows(database.handle(), kOutboxSql);
    rows.bindInt(1, kPushRows);
    size_t bytes = 0;
    // The size is tested before the next row is read, so a single changeset larger than the limit
    // still goes, alone if it comes first. Without that the outbox could not get past it.
    while (bytes < kPushBytes && rows.step() == SQLITE_ROW) {
        changes.push_back({rows.columnInt64(0), rows.columnText(1)});
        bytes += changes.back().changeset.size();
    }
    return !changes.empty();
}

// Records an accepted push. If the program ends between the server's commit and this one, the
// outbox still has the changes; the next pull brings them back under this device's number and
// applyPage drops them. Needs a non-empty list.
std::string markPushed(Database& database, State& state, const std::vector<OutgoingChange>& changes) {
    SqlTransaction unit(database);
    if (!unit.isActive()) return unit.began().why();
    Statement drop(database.handle(), kDropPushedSql);
    // readOutbox takes the lowest IDs in order, so deleting up to the last one pushed removes that
    // batch and leaves later entries waiting.
    drop.bindInt64(1, changes.back().deviceSeq);
    if (WriteResult dropped = writeResultOf(drop, drop.step()); !dropped) return dropped.why();
    Statement seq(database.handle(), kSetLastSeqSql);
    // The server numbers a push straight on from its head: with lastSeq 40 and three changes they
    // become 41, 42 and 43, and the file now stands at 43 without pulling them.
    seq.bindInt64(1, state.lastSeq + static_cast<int64_t>(changes.size()));
    if (WriteResult written = writeResultOf(seq, seq.step()); !written) return written.why();
    if (WriteResult committed = unit.commit(); !committed) return committed.why();
    state.lastSeq += static_cast<int64_t>(changes.size());
    return {};
}

} // namespace

// An empty answer means that the file has joined no ledger.
std::string joinedLedger(Database& database) {
    const auto state = stateOf(database);
    return state ? state->ledger : std::string();
}

// A count that cannot be read also answers 0.
int64_t waitingChanges(Database& database) {
    Statement count(database.handle(), kWaitingSql);
    return count.step() == SQLITE_ROW ? count.columnInt64(0) : 0;
}

// Runs one whole sync and reports how far it came. Pages and pushes already committed stay when a
// later step fails, so a report with a problem may still have counts above zero, and the next call
// goes on from the stored lastSeq.
Report syncOnce(Database& database, const std::string& workingFile, const Request& request, double now) {
    Report report;
    const auto stop = [&](std::string why) {
        report.problem = std::move(why);
        return report;
    };
    if (!journal::engineSupport().complete()) return stop("this system's SQLite cannot record changes");
    if (!database.isOpen() || !journal::hasJournal(database)) return stop("the working file has no journal yet");
    std::optional<State> state = stateOf(database);
    // A request may leave the ledger unnamed once the file has joined, since the stored name is
    // used then. A different name is refused, so that one ledger's changes do not get into
    // another.
    if (state && !request.ledger.empty() && state->ledger != request.ledger)
        return stop("this file belongs to the ledger \"" + state->ledger + "\", not \"" + request.ledger + "\"");
    if (!state && request.ledger.empty()) return stop("no ledger is named");

    Server server;
    if (std::string problem = server.connect(request.address); !problem.empty()) return stop(problem);
    std::optional<int64_t> head;
    if (!server.head(state ? state->ledger : request.ledger, head)) return stop(server.problem());
    if (!state) {
        if (!request.mayJoin) return stop("this file has not joined the ledger \"" + request.ledger + "\" yet");
        if (std::string problem = joinLedger(server, database, workingFile, request, head, report); !problem.empty())
            return stop(problem);
        state = stateOf(database);
        // Asked again because the first answer is out of date: founding has just made the head,
        // and other devices may have pushed while the snapshot was being taken in.
        if (!server.head(state->ledger, head)) return stop(server.problem());
    }
    if (!head) return stop("the server no longer has the ledger \"" + state->ledger + "\"");

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::vector<RemoteChange> changes;
        // applyPage moves lastSeq forward page by page until it reaches the head last asked for.
        while (state->lastSeq < *head) {
            if (!server.changesAfter(state->ledger, state->lastSeq, kPullPage, changes)) return stop(server.problem());
            // applyPage reads the last element, so an empty page must not reach it; stopping here
            // also keeps the loop from asking for ever when the server has nothing to give.
            if (changes.empty()) break;
            const PullOutcome pulled = applyPage(database, *state, changes, now);
            if (!pulled.problem.empty()) return stop(pulled.problem);
            report.pulled += pulled.applied;
            report.conflicts += pulled.settled;
        }
        std::vector<OutgoingChange> outgoing;
        bool behind = false;
        // Sends the outbox batch by batch. Each accepted batch moves lastSeq to the new head, so
        // the next can follow without a pull in between.
        while (!behind && readOutbox(database, outgoing)) {
            bool pushed = false;
            if (!server.push(state->ledger, state->lastSeq, state->device, outgoing, pushed))
                return stop(server.problem());
            // The head has moved on since the last pull. Nothing of this batch was written, so it
            // stays in the outbox, is rebased by the next pull and then tried again.
            if (!pushed) {
                behind = true;
                break;
            }
            if (std::string problem = markPushed(database, *state, outgoing); !problem.empty()) return stop(problem);
            report.pushed += static_cast<int>(outgoing.size());
        }
        if (!behind) {
            report.done = true;
            return report;
        }
        if (!server.head(state->ledger, head) || !head) return stop(server.problem());
    }
    // What was pulled and pushed so far is committed and stays; only done remains unset.
    return stop("other devices kept pushing; the rest waits for the next sync");
}

} // namespace brindlet::sync
