#include "Changesets.h"

#include <algorithm>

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
constexpr const char* kSyncDeviceSql = "SELECT device FROM tblSyncState WHERE ID = 1";
constexpr const char* kQueueSql = "INSERT INTO tblSyncOutbox (changes) VALUES (?)";
constexpr const char* kQueueEntrySql = "INSERT INTO tblSyncOutbox (changes) SELECT changes FROM tblJournal WHERE ID = ?";
constexpr const char* kNextKeySql = "SELECT nextKey FROM tblSyncKeys WHERE tableName = ?";
constexpr const char* kKeepNextKeySql =
    "INSERT INTO tblSyncKeys (tableName, nextKey) VALUES (?, ?) "
    "ON CONFLICT(tableName) DO UPDATE SET nextKey = max(nextKey, excluded.nextKey)";
constexpr const char* kSyncMemberSql = "SELECT ledger, device FROM tblSyncState WHERE ID = 1";
constexpr const char* kOutboxCounterSql = "SELECT seq FROM sqlite_sequence WHERE name = 'tblSyncOutbox'";
constexpr const char* kRaiseOutboxCounterSql =
    "UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = 'tblSyncOutbox'";
constexpr const char* kSetOutboxCounterSql = "INSERT INTO sqlite_sequence (name, seq) VALUES ('tblSyncOutbox', ?)";
constexpr const char* kAllNextKeysSql = "SELECT tableName, nextKey FROM tblSyncKeys";
constexpr const char* kLeaveLedgerSql[] = {"DELETE FROM tblSyncState", "DELETE FROM tblSyncOutbox",
                                           "DELETE FROM tblSyncKeys"};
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
            const Change change = Change::at(iterator);
            const LedgerTable* known = ledgerTable(change.table);
            conflict->table = known ? known->name : std::string(change.table);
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

namespace {

std::optional<int64_t> syncDevice(Database& database) {
    if (!database.isOpen()) return std::nullopt;
    Statement device(database.handle(), kSyncDeviceSql);
    if (device.step() != SQLITE_ROW) return std::nullopt;
    return device.columnInt64(0);
}

InsertResult moveKey(Database& database, const LedgerTable& table, int64_t from, int64_t to) {
    Statement move(database.handle(), std::string("UPDATE ") + table.name + " SET ID = ? WHERE ID = ?");
    move.bindInt64(1, to);
    move.bindInt64(2, from);
    WriteResult moved = writeResultOf(move, move.step());
    return moved ? InsertResult{to, std::move(moved)} : InsertResult{-1, std::move(moved)};
}

// The next key of the device's range: above every key handed out there before and every row there.
InsertResult placeInDeviceRange(Database& database, const LedgerTable& table, int64_t key, int64_t device) {
    const int64_t first = device * kDeviceKeySpan;
    Statement next(database.handle(), kNextKeySql);
    next.bindText(1, table.name);
    int64_t free = std::max(first, next.step() == SQLITE_ROW ? next.columnInt64(0) : first);
    next.finalize();
    Statement highest(database.handle(),
                      std::string("SELECT max(ID) FROM ") + table.name + " WHERE ID >= ? AND ID < ? AND ID <> ?");
    highest.bindInt64(1, first);
    highest.bindInt64(2, first + kDeviceKeySpan);
    highest.bindInt64(3, key);
    if (highest.step() == SQLITE_ROW && !highest.columnIsNull(0)) free = std::max(free, highest.columnInt64(0) + 1);
    highest.finalize();
    if (free >= first + kDeviceKeySpan) return {-1, WriteResult::failed("the device's range of keys is used up")};
    InsertResult placed = key == free ? InsertResult{key, WriteResult::done()} : moveKey(database, table, key, free);
    if (!placed) return placed;
    Statement keep(database.handle(), kKeepNextKeySql);
    keep.bindText(1, table.name);
    keep.bindInt64(2, free + 1);
    if (WriteResult kept = writeResultOf(keep, keep.step()); !kept) return {-1, std::move(kept)};
    return placed;
}

} // namespace

bool queuesForSync(Database& database) { return syncDevice(database).has_value(); }

WriteResult queueForSync(Database& database, std::string_view changes) {
    Statement queue(database.handle(), kQueueSql);
    queue.bindBlob(1, changes);
    return writeResultOf(queue, queue.step());
}

WriteResult queueEntryForSync(Database& database, int64_t entry) {
    Statement queue(database.handle(), kQueueEntrySql);
    queue.bindInt64(1, entry);
    return writeResultOf(queue, queue.step());
}

namespace {

// What a file says of its place in a ledger: which device it is, and the counters it has given out.
struct SyncCounters {
    std::string ledger;
    int64_t device = 0;
    int64_t outbox = 0;
    std::vector<std::pair<std::string, int64_t>> nextKeys;
};

std::optional<SyncCounters> syncCountersOf(Database& database) {
    SyncCounters counters;
    Statement member(database.handle(), kSyncMemberSql);
    if (member.step() != SQLITE_ROW) return std::nullopt;
    counters.ledger = member.columnText(0);
    counters.device = member.columnInt64(1);
    Statement outbox(database.handle(), kOutboxCounterSql);
    const int rc = outbox.step();
    if (rc == SQLITE_ROW) counters.outbox = outbox.columnInt64(0);
    else if (rc != SQLITE_DONE) return std::nullopt;
    Statement keys(database.handle(), kAllNextKeysSql);
    int step = SQLITE_ROW;
    while ((step = keys.step()) == SQLITE_ROW) counters.nextKeys.emplace_back(keys.columnText(0), keys.columnInt64(1));
    if (step != SQLITE_DONE) return std::nullopt;
    return counters;
}

WriteResult raiseCounters(Database& restored, const SyncCounters& replaced) {
    Statement raise(restored.handle(), kRaiseOutboxCounterSql);
    raise.bindInt64(1, replaced.outbox);
    if (WriteResult raised = writeResultOf(raise, raise.step()); !raised) return raised;
    if (sqlite3_changes(restored.handle()) == 0) {
        Statement set(restored.handle(), kSetOutboxCounterSql);
        set.bindInt64(1, replaced.outbox);
        if (WriteResult written = writeResultOf(set, set.step()); !written) return written;
    }
    for (const auto& [table, nextKey] : replaced.nextKeys) {
        Statement keep(restored.handle(), kKeepNextKeySql);
        keep.bindText(1, table);
        keep.bindInt64(2, nextKey);
        if (WriteResult kept = writeResultOf(keep, keep.step()); !kept) return kept;
    }
    return WriteResult::done();
}

} // namespace

WriteResult takeSyncCountersOf(Database& restored, const std::string& replacedFile) {
    const std::optional<SyncCounters> own = syncCountersOf(restored);
    if (!own) return WriteResult::done(); // not in a ledger: nothing to carry
    std::optional<SyncCounters> replaced;
    if (Database before; before.open(replacedFile, SQLITE_OPEN_READONLY) == SQLITE_OK) replaced = syncCountersOf(before);
    SqlTransaction unit(restored);
    if (!unit.isActive()) return unit.began();
    if (replaced && replaced->ledger == own->ledger && replaced->device == own->device) {
        if (WriteResult raised = raiseCounters(restored, *replaced); !raised) return raised;
    } else {
        for (const char* sql : kLeaveLedgerSql)
            if (WriteResult left = restored.execute(sql); !left) return left;
    }
    return unit.commit();
}

InsertResult placeAboveRememberedKeys(Database& database, std::string_view table, int64_t key) {
    const LedgerTable* known = ledgerTable(table);
    if (!known || !database.isOpen() || !hasJournal(database)) return {key, WriteResult::done()};
    if (const auto device = syncDevice(database)) return placeInDeviceRange(database, *known, key, *device);
    Statement highest(database.handle(), kHighestKeySql);
    highest.bindText(1, known->name);
    if (highest.step() != SQLITE_ROW || key > highest.columnInt64(0)) return {key, WriteResult::done()};
    // Nothing is above the new row: any key higher than the remembered one is free.
    return moveKey(database, *known, key, highest.columnInt64(0) + 1);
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
