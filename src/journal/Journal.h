#pragma once

// The journal: every change a user makes to the ledger is kept as one action in the working file
// itself, as a changeset of SQLite's session extension, so that it can be undone and redone across
// restarts, listed as history, restored from Recently Deleted, and shipped by sync in the order it
// was applied.
//
// Recording. An operation opens an Action on the working connection, runs its writes as it always
// has (a unit of its own nests inside as a savepoint), and commits the action with a name in the
// user's words. The action is one SQL transaction: the rows changed in the ledger's tables and
// their record land together or not at all; destroyed uncommitted, everything rolls back.
//
//     journal::Action action(database);
//     if (!action.isActive()) return reportFailure(action.began(), what);
//     WriteResult written = account->deleteFromDatabase();
//     if (written) written = action.commit("Delete account Savings and its 14 entries", currentDateValue());
//     return written;
//
// Undo and redo. undo() takes back the newest action not undone; redo() replays the action undone
// most recently, until a new action ends that chain. Each is one transaction, recorded as an entry
// of its own (kind Undo or Redo, with the action's name). When a row the action touched was
// changed since, by a later action or by another program, nothing is applied: the answer is
// Refused, with the action and the first conflicting row (its table, key and kind of conflict),
// for an alert that names them. After a replay or a restore that is Done, rows changed under the
// records the lists hold: every list, figure and balance is loaded again.
//
// Recently Deleted. recentlyDeleted() lists what the actions of the last 30 days deleted and is
// still gone; restore() brings one item back with its keys, as an action of its own, or refuses
// with the reason (a key taken since, the account gone). No texts are made here: names are the
// caller's, and every answer is a value the screens turn into words.
//
// Wiring. The upgrade runs prepareJournal() inside its transaction. The journal keeps itself to
// its bounds: every entry stored prunes in the same transaction, so pruning never costs a file
// sync of its own, at start or later. Without the session extension (engineSupport() tells which
// option the library lacks), or in a file without the journal's tables (they come at the next
// start), an Action is a plain transaction that records nothing and there is nothing to undo.

#include "db/Database.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet::journal {

// ---- the engine and the schema

// Whether the SQLite library in use can record changes: both options must be compiled in.
struct EngineSupport {
    bool session = false;       // "ENABLE_SESSION"
    bool preupdateHook = false; // "ENABLE_PREUPDATE_HOOK"
    bool complete() const { return session && preupdateHook; }
};
EngineSupport engineSupport();

// The journal's table: one row per applied action, undo and redo, in the order applied.
inline constexpr const char* kCreateJournalSql = "CREATE TABLE IF NOT EXISTS tblJournal("
                                                 "ID INTEGER PRIMARY KEY, "
                                                 "time REAL NOT NULL, "
                                                 "name TEXT NOT NULL, "
                                                 "kind TEXT NOT NULL, "
                                                 "target INTEGER, "
                                                 "undone INTEGER NOT NULL DEFAULT 0, "
                                                 "changes BLOB NOT NULL)";

// The session extension records only tables with a declared primary key, and the budget start
// dates have none: they are rebuilt once with "ID INTEGER PRIMARY KEY", each row keeping its rowid
// as its key and RESETDATE and AccountID as they were, so every statement on them still works.
inline constexpr const char* kKeyResetDatesSql[] = {
    "CREATE TABLE tblBudgetResetDatesKeyed(ID INTEGER PRIMARY KEY, RESETDATE REAL, AccountID INT)",
    "INSERT INTO tblBudgetResetDatesKeyed (ID, RESETDATE, AccountID) "
    "SELECT rowid, RESETDATE, AccountID FROM tblBudgetResetDates",
    "DROP TABLE tblBudgetResetDates",
    "ALTER TABLE tblBudgetResetDatesKeyed RENAME TO tblBudgetResetDates",
};

// The highest key each followed table had when an action, an undo or a redo that deleted rows
// began: every key the journal may bring back is at most that. It only grows.
inline constexpr const char* kCreateJournalKeysSql =
    "CREATE TABLE IF NOT EXISTS tblJournalKeys(tableName TEXT PRIMARY KEY, highestKey INTEGER NOT NULL)";

// What the upgrade adds for the journal, after its own steps and inside its transaction (a unit is
// opened when none is): the keyed budget start dates, when the table has exactly RESETDATE and
// AccountID, the journal's table and its keys. Running it again changes nothing.
WriteResult prepareJournal(Database& database);
// Whether the file has the journal's tables; one from before them has none until the next start.
bool hasJournal(Database& database);
// Whether prepareJournal() would change the file's schema (tables to make, start dates to key).
bool journalNeedsPreparing(Database& database);

// ---- recording

// One action: a transaction on the working connection that records every row its writes change in
// tblTransactions, tblCategories, tblSubCategories, tblAccounts, tblBudgetResetDates, tblStatements,
// and the budget periods and rollover modes (never tblPIN, never the search index, which its
// triggers keep, never the journal itself). Actions do not nest: an operation is one action.
class Action {
public:
    explicit Action(Database& database);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    bool isActive() const { return began_ && unit_.isActive(); }
    // Why the action could not begin; done when it did.
    const WriteResult& began() const { return began_; }

    // Stores what changed as an action named `name` at `time` (seconds since 1970) and commits it
    // all. When nothing changed, it commits and stores nothing. A new action ends the redo chain.
    WriteResult commit(const std::string& name, double time);
    // Folds what this action changed into the stored action `amended` under `name` and `time`,
    // when that is still the newest entry of the journal and not undone: an addition and the
    // naming that follows it are one action, and an addition taken back at once leaves no entry
    // at all (key() is then 0). Otherwise it commits as commit() does.
    WriteResult commitInto(int64_t amended, const std::string& name, double time);
    // The stored action's key after a commit that stored one (or folded into one); 0 otherwise.
    int64_t key() const { return key_; }

private:
    class Recorder;
    Database& database_;
    SqlTransaction unit_;
    WriteResult began_ = WriteResult::done();
    std::unique_ptr<Recorder> recorder_;
    int64_t key_ = 0;
};

// The engine gives a new row the key one above the highest, so the key of a row deleted at the top
// would go to the next row added, and the deleted one could not come back with its own. A row
// just added (in the action that adds it) takes a key above every key the journal remembers of
// its table instead; the statements that add rows stay as they are, and so do other programs'.
// Once the file has joined a ledger, the row takes the next key of its device's range instead.
// Answers the row's key, moved or as it was, or why it could not be moved.
InsertResult placeAboveRememberedKeys(Database& database, std::string_view table, int64_t key);

// ---- what sync ships

// Once the file has joined a ledger on a sync server (tblSyncState holds its one row), every
// entry the journal stores also queues its changeset in the outbox, in the same transaction, and
// rows the file adds take keys from the range of its device, so that no two devices ever add rows
// under the same key. A file that never joined has none of this and works as before.
inline constexpr const char* kCreateSyncStateSql =
    "CREATE TABLE IF NOT EXISTS tblSyncState(ID INTEGER PRIMARY KEY CHECK (ID = 1), ledger TEXT NOT NULL, "
    "device INTEGER NOT NULL, lastSeq INTEGER NOT NULL)";
// The changesets waiting for the server, in the order applied. A row's key is its device_seq on
// the server, so it never comes again (AUTOINCREMENT), even after the outbox was emptied.
inline constexpr const char* kCreateSyncOutboxSql =
    "CREATE TABLE IF NOT EXISTS tblSyncOutbox(ID INTEGER PRIMARY KEY AUTOINCREMENT, changes BLOB NOT NULL)";
// The next key of each followed table within the device's range: it only grows, so a key deleted
// here is never given to another row, and the journal can bring the deleted row back with it.
inline constexpr const char* kCreateSyncKeysSql =
    "CREATE TABLE IF NOT EXISTS tblSyncKeys(tableName TEXT PRIMARY KEY, nextKey INTEGER NOT NULL)";

// What a sync settled against this file's changes or the ledger's rules, one row per column or
// row, for review: the value the row has now (`kept`) and the one it did not take (`lost`).
inline constexpr const char* kCreateSyncConflictsSql =
    "CREATE TABLE IF NOT EXISTS tblSyncConflicts(ID INTEGER PRIMARY KEY, time REAL NOT NULL, "
    "seq INTEGER NOT NULL, tableName TEXT NOT NULL, rowKey INTEGER NOT NULL, kind TEXT NOT NULL, "
    "columnName TEXT, kept TEXT, lost TEXT, reviewed INTEGER NOT NULL DEFAULT 0)";

// Device N adds rows under keys from N * kDeviceKeySpan up to the next device's first. Keys below
// the first range are the rows a ledger had before it was first shared.
inline constexpr int64_t kDeviceKeySpan = int64_t{1} << 32;

// Whether the file has joined a ledger, and so queues what it changes.
bool queuesForSync(Database& database);
// Queues a changeset held in memory, or the changes of a stored journal row.
WriteResult queueForSync(Database& database, std::string_view changes);
WriteResult queueEntryForSync(Database& database, int64_t entry);

// A file restored from a snapshot stands where the snapshot was taken, but its device went on
// pushing actions and taking keys since. So a restored file that had joined the ledger takes over
// the outbox counter (the device_seq) and the next keys of the file it replaces, the higher of
// the two, when that file is the same device of the same ledger: its new actions then never reuse
// a device_seq or a key the server has, and a sync pulls back what the device pushed after the
// snapshot. When the replaced file cannot say (damaged, missing, another device), the restored
// file leaves the ledger, to join it again on the user's word. One transaction on `restored`.
WriteResult takeSyncCountersOf(Database& restored, const std::string& replacedFile);

// ---- history, undo and redo

enum class Kind { Action, Undo, Redo };

// One row of the journal.
struct Entry {
    int64_t key = 0;
    double time = 0;
    std::string name; // the action's name; an undo and a redo carry the name of their action
    Kind kind = Kind::Action;
    int64_t target = 0; // for an undo or a redo: the key of its action
    bool undone = false;
};

// The newest entries first, at most `limit`.
std::vector<Entry> history(Database& database, int limit);
// What undo() and redo() would take back or replay now.
std::optional<Entry> nextUndo(Database& database);
std::optional<Entry> nextRedo(Database& database);

// The first row that stopped an undo, a redo or a restore.
struct Conflict {
    enum class Kind {
        Changed,      // the row no longer holds what the action left in it
        Missing,      // the row the action changed is gone
        KeyTaken,     // another row holds the key the action would bring back
        Constraint,   // the engine refused the row
        ForeignKey,   // the rows would break a reference
        TableChanged, // the table no longer has the columns the action recorded
        AccountGone,  // a restored row's account no longer exists
    };
    Kind kind = Kind::Changed;
    std::string table; // as the followed tables spell it ("tblSubCategories"); empty for ForeignKey
    int64_t key = 0;
};

// The answer of undo(), redo() and restore().
struct Replay {
    enum class Outcome { Done, NothingToDo, Refused, Failed };
    Outcome outcome = Outcome::NothingToDo;
    std::optional<Entry> action;              // the action undone, redone or restored from (for Refused too)
    std::optional<Conflict> conflict;         // when Refused
    WriteResult result = WriteResult::done(); // when Failed, the engine's reason
    int64_t recorded = 0;                     // when Done, the key of the entry that records it
};

// Take back the newest action not undone / replay the action undone most recently, at `time`.
Replay undo(Database& database, double time);
Replay redo(Database& database, double time);

// Keeps the entries of the last 30 days before `now` or the newest 1,000, whichever are more, in
// one statement. Storing an entry runs it; nothing else needs to.
inline constexpr double kKeptSeconds = 30 * 86400.0;
inline constexpr int kKeptActions = 1000;
WriteResult prune(Database& database, double now);

// ---- Recently Deleted

// Something an action deleted that is still gone, with enough of its rows to show it.
struct DeletedItem {
    enum class Kind { Account, Category, Subcategory, Entry }; // the order within one action
    Kind kind = Kind::Entry;
    int64_t key = 0; // of the entry, category, subcategory or account
    Entry action;    // the action that deleted it

    std::string name;        // the category of an entry or subcategory; the name of a category or account
    std::string subcategory; // an entry's subcategory, or a subcategory's own name
    std::string amount;      // an entry's amount text
    std::string payee;       // an entry's payee
    std::string income;      // "1" for an earning or an earn category, else "0"
    double date = 0;         // an entry's date
    int64_t accountID = 0;   // the account of an entry or a category
    int entries = 0;         // an account: the entries deleted with it
    int subcategories = 0;   // a category: the subcategories deleted with it

    // Why restore() would refuse it now (a key taken, the account gone); none when it would not.
    std::optional<Conflict> problem;
};

// Newest first, at most `limit`: the entries, categories (with their subcategories), lone
// subcategories and accounts (with their entries, categories and budget start dates) that actions
// of the last 30 days before `now` deleted and that have not come back since.
std::vector<DeletedItem> recentlyDeleted(Database& database, double now, int limit);

// Brings the item's rows back with their keys (a budget start date whose key was taken since gets
// a new one), as an action named `name` at `time`. Refused when a key is taken or, for an entry or
// a category, its account is gone; then nothing is written.
Replay restore(Database& database, const DeletedItem& item, const std::string& name, double time);

} // namespace brindlet::journal
