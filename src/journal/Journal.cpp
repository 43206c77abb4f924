#include "Changesets.h"

namespace brindlet::journal {
namespace {

constexpr const char* kJournalTablesSql =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('tblJournal', 'tblJournalKeys')";
constexpr const char* kResetDatesColumnsSql = "SELECT name, pk FROM pragma_table_info('tblBudgetResetDates')";
constexpr const char* kHistorySql = "SELECT " JOURNAL_ENTRY_COLUMNS " FROM tblJournal ORDER BY ID DESC LIMIT ?";
constexpr const char* kNextUndoSql =
    "SELECT " JOURNAL_ENTRY_COLUMNS " FROM tblJournal WHERE kind = 'action' AND undone = 0 ORDER BY ID DESC LIMIT 1";
// The action of the newest undo made since the last action, among those still undone: undos after
// an action take back ever older actions, so redos replay them from the newest undo back.
constexpr const char* kNextRedoSql =
    "SELECT a.ID, a.time, a.name, a.kind, a.target, a.undone FROM tblJournal AS u JOIN tblJournal AS a ON a.ID = "
    "u.target WHERE u.kind = 'undo' AND a.kind = 'action' AND a.undone = 1 AND u.ID > COALESCE((SELECT ID FROM "
    "tblJournal WHERE kind = 'action' ORDER BY ID DESC LIMIT 1), 0) ORDER BY u.ID DESC LIMIT 1";
constexpr const char* kSetUndoneSql = "UPDATE tblJournal SET undone = ? WHERE ID = ?";
constexpr const char* kHighestKeySql = "SELECT highestKey FROM tblJournalKeys WHERE tableName = ?";
// The rows before the first one of the last 30 days and before the newest kKeptActions go. Both
// bounds are found by key, and the lower one bounds the delete, so only the rows that go are read,
// however many the month holds. Rows go only here, from the oldest, so the keys have no gaps and
// the newest kKeptActions are the keys above the highest less that many. Entries come in the order
// of their times; where a clock set back broke that order, more are kept, never fewer.
constexpr const char* kPruneSql =
    "DELETE FROM tblJournal WHERE ID <= min((SELECT max(ID) FROM tblJournal) - ?, "
    "COALESCE((SELECT ID FROM tblJournal WHERE time >= ? ORDER BY ID LIMIT 1) - 1, 9223372036854775807))";

bool resetDatesNeedKey(sqlite3* db) {
    Statement columns(db, kResetDatesColumnsSql);
    std::vector<std::string> names;
    while (columns.step() == SQLITE_ROW) {
        if (columns.columnInt(1) != 0) return false;
        names.push_back(columns.columnText(0));
    }
    // Only the table the upgrade makes is rebuilt: columns of another program's would be lost.
    return names.size() == 2 && sameName(names[0], "RESETDATE") && sameName(names[1], "AccountID");
}

// A table of the changeset that the file no longer has as recorded: the engine would skip its
// changes without a word, so the replay is refused before it begins.
std::optional<Conflict> unfitTable(sqlite3* db, int64_t entry) {
    std::optional<Conflict> unfit;
    std::string checked; // the changes of one table come together
    const int rc = forEachChange(db, entry, [&](const Change& change) {
        if (change.table == checked) return true;
        checked = change.table;
        const LedgerTable* table = ledgerTable(change.table);
        const std::vector<const char*> columns = table ? fileColumns(db, *table) : std::vector<const char*>{};
        const bool fits = table && static_cast<int>(columns.size()) >= change.columns && keyedByID(columns) &&
                          change.keyedByFirstColumn();
        if (!fits) unfit = Conflict{Conflict::Kind::TableChanged, table ? table->name : checked, change.key()};
        return fits;
    });
    if (!unfit && rc != SQLITE_OK) unfit = Conflict{Conflict::Kind::TableChanged, {}, 0};
    return unfit;
}

Conflict::Kind conflictKind(int engineKind) {
    switch (engineKind) {
    case SQLITE_CHANGESET_DATA: return Conflict::Kind::Changed;
    case SQLITE_CHANGESET_NOTFOUND: return Conflict::Kind::Missing;
    case SQLITE_CHANGESET_CONFLICT: return Conflict::Kind::KeyTaken;
    case SQLITE_CHANGESET_FOREIGN_KEY: return Conflict::Kind::ForeignKey;
    default: return Conflict::Kind::Constraint;
    }
}

// Any conflict stops the whole replay: the engine takes back what it applied, and the first row
// that stopped it is kept for the answer.
int abortOnConflict(void* first, int engineKind, sqlite3_changeset_iter* iterator) {
    auto& conflict = *static_cast<std::optional<Conflict>*>(first);
    if (!conflict) {
        conflict = Conflict{conflictKind(engineKind), {}, 0};
        if (engineKind != SQLITE_CHANGESET_FOREIGN_KEY) {
            Change change;
            const char* table = nullptr;
            int indirect = 0;
            sqlite3changeset_op(iterator, &table, &change.columns, &change.op, &indirect);
            change.iterator = iterator;
            const LedgerTable* known = table ? ledgerTable(table) : nullptr;
            conflict->table = known ? known->name : table ? table : "";
            conflict->key = change.key();
        }
    }
    return SQLITE_CHANGESET_ABORT;
}

// Undoes (applied inverted) or redoes (applied as recorded) the next action for it, in one
// transaction that also records what the replay changed and marks the action.
Replay replay(Database& database, Kind kind, double time) {
    sqlite3* db = database.handle();
    if (!db) return failed(WriteResult::failed(kNoDatabaseMessage));
    SqlTransaction unit(database);
    if (!unit.isActive()) return failed(unit.began());

    Replay answer;
    answer.action = kind == Kind::Undo ? nextUndo(database) : nextRedo(database);
    if (!answer.action) return answer;
    const int64_t target = answer.action->key;
    if (auto unfit = unfitTable(db, target)) return refused(answer.action, *unfit);

    const KeyTops tops = KeyTops::read(db);
    Session session(db);
    if (!session.started()) return failed(session.started());
    std::optional<Conflict> conflict;
    {
        ChangesetStream changes(db, target);
        if (changes.status() != SQLITE_OK) return failed(WriteResult::failed(sqlite3_errstr(changes.status())));
        const int rc =
            sqlite3changeset_apply_v2_strm(db, ChangesetStream::read, &changes, nullptr, abortOnConflict, &conflict,
                                           nullptr, nullptr, kind == Kind::Undo ? SQLITE_CHANGESETAPPLY_INVERT : 0);
        if (conflict) return refused(answer.action, *conflict);
        if (rc != SQLITE_OK) return failed(WriteResult::failed(sqlite3_errmsg(db)));
    }
    const InsertResult recorded = storeEntry(database, session, tops, kind, answer.action->name, target, time);
    if (!recorded) return failed(recorded.result);

    Statement mark(db, kSetUndoneSql);
    mark.bindInt(1, kind == Kind::Undo ? 1 : 0);
    mark.bindInt64(2, target);
    if (WriteResult marked = writeResultOf(mark, mark.step()); !marked) return failed(std::move(marked));
    if (WriteResult committed = unit.commit(); !committed) return failed(std::move(committed));
    answer.outcome = Replay::Outcome::Done;
    answer.action->undone = kind == Kind::Undo;
    answer.recorded = recorded.key;
    return answer;
}

std::optional<Entry> firstEntry(Database& database, const char* sql) {
    // A file journaled where the engine could record is not replayed where it cannot.
    if (!engineSupport().complete()) return std::nullopt;
    Statement row(database.handle(), sql);
    if (row.step() != SQLITE_ROW) return std::nullopt;
    return entryOf(row);
}

} // namespace

EngineSupport engineSupport() {
    return {sqlite3_compileoption_used("ENABLE_SESSION") != 0,
            sqlite3_compileoption_used("ENABLE_PREUPDATE_HOOK") != 0};
}

bool hasJournal(Database& database) {
    Statement tables(database.handle(), kJournalTablesSql);
    return tables.step() == SQLITE_ROW && tables.columnInt(0) == 2;
}

bool journalNeedsPreparing(Database& database) {
    return database.isOpen() && (!hasJournal(database) || resetDatesNeedKey(database.handle()));
}

WriteResult prepareJournal(Database& database) {
    if (!database.isOpen()) return WriteResult::failed(kNoDatabaseMessage);
    SqlTransaction unit(database);
    if (!unit.isActive()) return unit.began();
    if (resetDatesNeedKey(database.handle()))
        for (const char* sql : kKeyResetDatesSql)
            if (WriteResult step = database.execute(sql); !step) return step;
    for (const char* sql : {kCreateJournalSql, kCreateJournalKeysSql})
        if (WriteResult created = database.execute(sql); !created) return created;
    return unit.commit();
}

class Action::Recorder {
public:
    explicit Recorder(sqlite3* db) : tops(KeyTops::read(db)), session(db) {}
    KeyTops tops;
    Session session;
};

Action::Action(Database& database) : database_(database), unit_(database) {
    began_ = unit_.began();
    // A file the upgrade could not give the journal yet works on without one.
    if (!began_ || !engineSupport().complete() || !hasJournal(database)) return;
    recorder_ = std::make_unique<Recorder>(database.handle());
    began_ = recorder_->session.started();
}

Action::~Action() = default;

WriteResult Action::commit(const std::string& name, double time) { return commitInto(0, name, time); }

WriteResult Action::commitInto(int64_t amended, const std::string& name, double time) {
    if (!isActive()) return began_ ? unit_.commit() : began_;
    if (recorder_) {
        std::optional<InsertResult> stored;
        if (amended) stored = amendEntry(database_, recorder_->session, recorder_->tops, amended, name, time);
        if (!stored) stored = storeEntry(database_, recorder_->session, recorder_->tops, Kind::Action, name, 0, time);
        recorder_.reset();
        if (!*stored) return stored->result;
        key_ = stored->key;
    }
    WriteResult committed = unit_.commit();
    if (!committed) key_ = 0;
    return committed;
}

InsertResult placeAboveRememberedKeys(Database& database, std::string_view table, int64_t key) {
    const LedgerTable* known = ledgerTable(table);
    if (!known || !database.isOpen() || !hasJournal(database)) return {key, WriteResult::done()};
    Statement highest(database.handle(), kHighestKeySql);
    highest.bindText(1, known->name);
    if (highest.step() != SQLITE_ROW || key > highest.columnInt64(0)) return {key, WriteResult::done()};
    // Nothing is above the new row: any key higher than the remembered one is free.
    const int64_t free = highest.columnInt64(0) + 1;
    Statement move(database.handle(), std::string("UPDATE ") + known->name + " SET ID = ? WHERE ID = ?");
    move.bindInt64(1, free);
    move.bindInt64(2, key);
    WriteResult moved = writeResultOf(move, move.step());
    return moved ? InsertResult{free, std::move(moved)} : InsertResult{-1, std::move(moved)};
}

std::vector<Entry> history(Database& database, int limit) {
    std::vector<Entry> entries;
    Statement rows(database.handle(), kHistorySql);
    rows.bindInt(1, limit);
    while (rows.step() == SQLITE_ROW) entries.push_back(entryOf(rows));
    return entries;
}

std::optional<Entry> nextUndo(Database& database) { return firstEntry(database, kNextUndoSql); }

std::optional<Entry> nextRedo(Database& database) { return firstEntry(database, kNextRedoSql); }

Replay undo(Database& database, double time) { return replay(database, Kind::Undo, time); }

Replay redo(Database& database, double time) { return replay(database, Kind::Redo, time); }

WriteResult prune(Database& database, double now) {
    Statement statement(database.handle(), kPruneSql);
    statement.bindInt(1, kKeptActions);
    statement.bindDouble(2, now - kKeptSeconds);
    return writeResultOf(statement, statement.step());
}

} // namespace brindlet::journal
