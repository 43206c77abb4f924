/*
 * Keeps schedules and their handled occurrences in two SQLite tables and turns due days into
 * ledger entries. A row is read into a Schedule, pure functions such as started(), handled(),
 * resumed() and edited() work out its next state, and small one-statement writers put that state
 * back. The public writes run inside inUnit(), and those that change an existing schedule read it
 * again there, so they decide on what the file holds now. Entering an occurrence goes in a fixed
 * order: claim, ledger entry through the caller's writer, link from claim to entry, then
 * `nextDue`. `handledAhead` has no column; each read rebuilds it from the claims later than
 * `nextDue`.
 */
#include "ScheduleStore.h"

#include "db/FailureWords.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace brindlet::schedule {
namespace {

// The order here is a contract: bindFields() binds these as positions 1 to 18, and readRow() reads
// them as columns 1 to 18 because ID comes first as column 0. A column added or moved must change
// in both, in the placeholders of the insert, in the hand-written list of the update and in
// kFieldCount.
#define BRINDLET_SCHEDULE_FIELDS                                                                                       \
    "kind, category, subcategory, amount, payee, memo, AccountID, toAccountID, unit, every, startDay, monthDay, "      \
    "endDay, endCount, minuteOfDay, autoEnter, paused, nextDue"

constexpr const char* kSelectSchedulesSql = "SELECT ID, " BRINDLET_SCHEDULE_FIELDS " FROM tblSchedules ORDER BY ID";
constexpr const char* kSelectScheduleSql = "SELECT ID, " BRINDLET_SCHEDULE_FIELDS " FROM tblSchedules WHERE ID=?";
// An ended schedule has a NULL nextDue, and NULL<=? is not true in SQL, so it drops out without a
// test of its own. Reminder schedules are left out by autoEnter='1'.
constexpr const char* kSelectDueAutomaticSql =
    "SELECT ID, " BRINDLET_SCHEDULE_FIELDS " FROM tblSchedules WHERE paused='0' AND autoEnter='1' AND nextDue<=? "
    "ORDER BY ID";
// The handled occurrences after each schedule's next one: few (reminders answered out of order,
// skips ahead), read in one statement whatever the number of schedules. The schedules lead the
// join, so each reads only its own claims after its next one from the UNIQUE index.
constexpr const char* kSelectHandledAheadSql =
    "SELECT o.scheduleID, o.dueDay FROM tblSchedules s CROSS JOIN tblScheduleOccurrences o ON o.scheduleID=s.ID "
    "AND o.dueDay>s.nextDue ORDER BY s.ID, o.dueDay";
constexpr const char* kInsertScheduleSql = "INSERT INTO tblSchedules (" BRINDLET_SCHEDULE_FIELDS
                                           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Repeats the field list by hand, since each name needs its own =?; the order has to stay that of
// BRINDLET_SCHEDULE_FIELDS for bindFields() to fit.
constexpr const char* kUpdateScheduleSql =
    "UPDATE tblSchedules SET kind=?, category=?, subcategory=?, amount=?, payee=?, memo=?, AccountID=?, "
    "toAccountID=?, unit=?, every=?, startDay=?, monthDay=?, endDay=?, endCount=?, minuteOfDay=?, autoEnter=?, "
    "paused=?, nextDue=? WHERE ID=?";
constexpr const char* kSetPausedSql = "UPDATE tblSchedules SET paused=?, nextDue=? WHERE ID=?";
// The claims table declares no foreign key, so deleting a schedule does not remove its claims;
// this statement has to do it.
constexpr const char* kDeleteClaimsSql = "DELETE FROM tblScheduleOccurrences WHERE scheduleID=?";
constexpr const char* kDeleteScheduleSql = "DELETE FROM tblSchedules WHERE ID=?";
// The number of names in BRINDLET_SCHEDULE_FIELDS. The update's ID=? comes right after them, at
// position 19.
constexpr int kFieldCount = 18;

#undef BRINDLET_SCHEDULE_FIELDS

// These two texts are the only states the CHECK on tblScheduleOccurrences.state accepts.
constexpr const char* kEntered = "entered";
constexpr const char* kSkipped = "skipped";

// A name's place in the array is the numeric value of its enumerator: Kind::Transfer is 2 and
// gives "transfer". Reordering the enum or the array alone would change the meaning of rows
// already stored, and the texts must match the CHECK on `kind`.
constexpr std::array<std::string_view, 3> kKindNames = {"spend", "earn", "transfer"};
// Indexed by the value of Unit in the same way, and bound to the CHECK on `unit`.
constexpr std::array<std::string_view, 4> kUnitNames = {"days", "weeks", "months", "years"};

// Turns a stored name back into its enumerator by position. A name not in the list gives value 0,
// the first one; the table's CHECKs keep such a name from being stored.
template <class Enum, std::size_t N>
Enum fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return static_cast<Enum>(found == names.end() ? 0 : found - names.begin());
}
// The reverse of fromName(). The value indexes the array directly, so it must be one of the
// enumerators the array has a name for.
template <class Enum, std::size_t N> std::string_view nameOf(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// Flags are stored as text, and the statements compare them with '0' and '1' in quotes, so they
// are bound as text too.
const char* flag(bool on) { return on ? "1" : "0"; }

void bindOptional(Statement& statement, int position, std::optional<int64_t> value) {
    if (value)
        statement.bindInt64(position, *value);
    else
        statement.bindNull(position);
}
std::optional<int64_t> numberOf(std::optional<Day> day) {
    return day ? std::optional<int64_t>(dayNumber(*day)) : std::nullopt;
}
// NULL is asked for first because SQLite reads a NULL column as the integer 0, and 0 is a real day
// number (1970-01-01). Without the test an absent end day would become a date.
std::optional<int64_t> optionalColumn(const Statement& statement, int column) {
    return statement.columnIsNull(column) ? std::nullopt : std::optional<int64_t>(statement.columnInt64(column));
}
std::optional<Day> optionalDay(const Statement& statement, int column) {
    const auto number = optionalColumn(statement, column);
    return number ? std::optional<Day>(dayFromNumber(*number)) : std::nullopt;
}

// Binds every field but the key, from position 1 in the order of BRINDLET_SCHEDULE_FIELDS.
void bindFields(Statement& statement, const Schedule& schedule) {
    const Rule& rule = schedule.rule;
    statement.bindText(1, nameOf(kKindNames, schedule.kind));
    statement.bindText(2, schedule.category);
    statement.bindText(3, schedule.subcategory);
    statement.bindText(4, schedule.amount);
    statement.bindText(5, schedule.payee);
    statement.bindText(6, schedule.memo);
    statement.bindInt64(7, schedule.accountID);
    // Stored as NULL unless the schedule is a transfer, whatever the field happens to hold. For a
    // transfer the table demands a target that differs from AccountID.
    bindOptional(statement, 8, schedule.isTransfer() ? std::optional<int64_t>(schedule.toAccountID) : std::nullopt);
    statement.bindText(9, nameOf(kUnitNames, rule.unit));
    statement.bindInt64(10, rule.every);
    statement.bindInt64(11, dayNumber(rule.start));
    statement.bindInt64(12, rule.monthDay);
    // The table refuses a row that has both an end day and an end count, so at most one of these
    // two may be set.
    bindOptional(statement, 13, numberOf(rule.endDay));
    bindOptional(statement, 14, rule.endCount);
    statement.bindInt64(15, schedule.minuteOfDay);
    statement.bindText(16, flag(schedule.autoEnter));
    statement.bindText(17, flag(schedule.paused));
    bindOptional(statement, 18, numberOf(schedule.nextDue));
}

// A row of ID and BRINDLET_SCHEDULE_FIELDS.
Schedule readRow(const Statement& row) {
    // Leaves `handledAhead` empty, as the row does not hold it; readSchedules() fills it in.
    Schedule schedule;
    schedule.key = row.columnInt64(0);
    schedule.kind = fromName<Kind>(kKindNames, row.columnText(1));
    schedule.category = row.columnText(2);
    schedule.subcategory = row.columnText(3);
    schedule.amount = row.columnText(4);
    schedule.payee = row.columnText(5);
    schedule.memo = row.columnText(6);
    schedule.accountID = row.columnInt64(7);
    schedule.toAccountID = row.columnInt64(8);
    schedule.rule.unit = fromName<Unit>(kUnitNames, row.columnText(9));
    schedule.rule.every = static_cast<int>(row.columnInt64(10));
    schedule.rule.start = dayFromNumber(row.columnInt64(11));
    schedule.rule.monthDay = static_cast<int>(row.columnInt64(12));
    schedule.rule.endDay = optionalDay(row, 13);
    if (const auto count = optionalColumn(row, 14)) schedule.rule.endCount = static_cast<int>(*count);
    schedule.minuteOfDay = static_cast<int>(row.columnInt64(15));
    schedule.autoEnter = row.columnText(16) == "1";
    schedule.paused = row.columnText(17) == "1";
    schedule.nextDue = optionalDay(row, 18);
    return schedule;
}

// The schedules a statement selects, each with the handled occurrences after its next one.
WriteResult readSchedules(Database& database, Statement& select, std::vector<Schedule>& into) {
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) into.push_back(readRow(select));
    // SQLITE_DONE is the only good end of the loop. On an error the rows read so far stay in
    // `into`, which loadSchedules() relies on.
    if (rc != SQLITE_DONE) return writeResultOf(select, rc);
    // The pointers aim into `into`, so the vector must not grow from here on.
    std::map<int64_t, Schedule*> byKey;
    for (Schedule& schedule : into) byKey[schedule.key] = &schedule;
    Statement ahead(database.handle(), kSelectHandledAheadSql);
    // The statement covers every schedule in the file, so claims of schedules that were not
    // selected are passed by. Its order by due day leaves each `handledAhead` sorted, which the
    // binary search in isOpenOccurrence() needs.
    while ((rc = ahead.step()) == SQLITE_ROW)
        if (const auto found = byKey.find(ahead.columnInt64(0)); found != byKey.end())
            found->second->handledAhead.push_back(dayFromNumber(ahead.columnInt64(1)));
    return rc == SQLITE_DONE ? WriteResult::done() : writeResultOf(ahead, rc);
}

// A key without a row is no failure here: the result is good and `into` stays empty. Callers
// therefore test the result first and then `into`.
WriteResult readSchedule(Database& database, int64_t key, std::optional<Schedule>& into) {
    Statement select(database.handle(), kSelectScheduleSql);
    select.bindInt64(1, key);
    std::vector<Schedule> found;
    const WriteResult read = readSchedules(database, select, found);
    if (read && !found.empty()) into = std::move(found.front());
    return read;
}

// Runs a write as one unit: all of it, or nothing with the reason.
template <class Work> WriteResult inUnit(Database& database, Work work) {
    // Leaving the function without reaching commit() takes back what `work` wrote, so `work` only
    // has to return its failure and needs no clean-up of its own.
    SqlTransaction unit(database);
    if (!unit.isActive()) return unit.began();
    if (WriteResult written = work(); !written) return written;
    return unit.commit();
}

WriteResult stepped(Statement& statement) { return writeResultOf(statement, statement.step()); }

// Writes `nextDue` alone. Occurrences handled further ahead need no write here, since their claims
// already record them.
WriteResult writeNextDue(Database& database, const Schedule& schedule) {
    Statement advance(database.handle(), kAdvanceSql);
    bindOptional(advance, 1, numberOf(schedule.nextDue));
    advance.bindInt64(2, schedule.key);
    return stepped(advance);
}

WriteResult writePaused(Database& database, const Schedule& schedule) {
    Statement update(database.handle(), kSetPausedSql);
    update.bindText(1, flag(schedule.paused));
    bindOptional(update, 2, numberOf(schedule.nextDue));
    update.bindInt64(3, schedule.key);
    return stepped(update);
}

WriteResult writeFields(Database& database, const Schedule& schedule) {
    Statement update(database.handle(), kUpdateScheduleSql);
    bindFields(update, schedule);
    update.bindInt64(kFieldCount + 1, schedule.key);
    return stepped(update);
}

// Ignores `schedule.key`: the file assigns the key, which is read straight after the insert,
// before another insert can replace it.
InsertResult insertRow(Database& database, const Schedule& schedule) {
    Statement insert(database.handle(), kInsertScheduleSql);
    bindFields(insert, schedule);
    if (WriteResult inserted = stepped(insert); !inserted) return {-1, std::move(inserted)};
    return {database.lastInsertRowId(), WriteResult::done()};
}

// Claims one occurrence; `claimed` tells whether this call did (false: it was handled already).
WriteResult claim(Database& database, int64_t key, Day day, const char* state, bool& claimed) {
    Statement insert(database.handle(), kClaimSql);
    insert.bindInt64(1, key);
    insert.bindInt64(2, dayNumber(day));
    insert.bindText(3, state);
    WriteResult written = stepped(insert);
    // On a conflict the insert succeeds but changes no row, so success alone does not tell whether
    // the claim is ours. The count belongs to the latest write and must be read before any other.
    claimed = written && database.changes() == 1;
    return written;
}

// Fills in the claim's transactionID, which is NULL until then because the claim is made before
// the entry exists. The claim of a skipped occurrence keeps the NULL.
WriteResult linkEntry(Database& database, int64_t key, Day day, int64_t transactionID) {
    Statement link(database.handle(), kLinkEntrySql);
    link.bindInt64(1, transactionID);
    link.bindInt64(2, key);
    link.bindInt64(3, dayNumber(day));
    return stepped(link);
}

// Claims an occurrence and, when this call claimed it, writes its entry; `entered` counts it.
WriteResult enterOne(Database& database, const Schedule& schedule, Day day, const Zone& zone, const EntryWriter& write,
                     int& entered) {
    bool claimed = false;
    // An occurrence claimed earlier returns success with no entry written and `entered` unchanged.
    if (WriteResult written = claim(database, schedule.key, day, kEntered, claimed); !written || !claimed)
        return written;
    // The writer runs inside the caller's unit, so when it fails the claim just made is taken back
    // too and the occurrence stays open.
    const InsertResult entry = write(schedule, day, schedule.dateValueOf(day, zone));
    if (!entry) return entry.result;
    ++entered;
    return linkEntry(database, schedule.key, day, entry.key);
}

// Open means not before `nextDue`, a day of the rule, and not handled ahead. A day belongs to the
// rule when the first occurrence on or after it is the day itself. With a 7-day rule, `nextDue`
// 100 and `handledAhead` {107}, day 114 is open, 107 is handled and 110 is no occurrence. An ended
// schedule has no open days.
bool isOpenOccurrence(const Schedule& schedule, Day day) {
    const auto& ahead = schedule.handledAhead;
    return schedule.nextDue && day >= *schedule.nextDue && schedule.rule.firstOnOrAfter(day) == day &&
           !std::binary_search(ahead.begin(), ahead.end(), day);
}

// Enter (with a zone and a writer) or skip one occurrence of a schedule read afresh; no day is its next.
EnterResult answerOne(Database& database, int64_t key, std::optional<Day> day, const Zone* zone,
                      const EntryWriter* write) {
    EnterResult answer;
    answer.result = inUnit(database, [&] {
        std::optional<Schedule> schedule;
        if (WriteResult read = readSchedule(database, key, schedule); !read) return read;
        if (!schedule) return WriteResult::failed(kRowGoneMessage);
        // The empty Day{} stands in only when the rule has ended, and isOpenOccurrence() then
        // refuses any day because `nextDue` is missing.
        const Day chosen = day ? *day : schedule->nextDue.value_or(Day{});
        // Nothing to answer counts as success with `entered` 0, so answering the same reminder
        // twice does no harm.
        if (!isOpenOccurrence(*schedule, chosen)) return WriteResult::done();
        bool claimed = false;
        // `write` picks between entering and skipping; when it is given, `zone` must be given too,
        // as it is dereferenced here.
        WriteResult written = write ? enterOne(database, *schedule, chosen, *zone, *write, answer.entered)
                                    : claim(database, key, chosen, kSkipped, claimed);
        if (!written) return written;
        // With a 7-day rule, `nextDue` 100 and `handledAhead` {107}, answering 100 moves `nextDue`
        // to 114. Answering 114 first would leave it at 100, and the claim on 114 brings that day
        // back as handled on the next read.
        return writeNextDue(database, handled(*schedule, {chosen}));
    });
    // The count was raised while the unit ran; after a failure those entries are gone, so it must
    // not be reported.
    if (!answer.result) answer.entered = 0;
    return answer;
}

// Reads a schedule afresh and writes what `change` makes of it, as one unit.
template <class Change> WriteResult changeOne(Database& database, int64_t key, Change change) {
    return inUnit(database, [&] {
        std::optional<Schedule> schedule;
        if (WriteResult read = readSchedule(database, key, schedule); !read) return read;
        // Without this test an update or delete by key would match no row and still look like a
        // success.
        if (!schedule) return WriteResult::failed(kRowGoneMessage);
        return change(*schedule);
    });
}

} // namespace

WriteResult prepareSchedules(Database& database) {
    return inUnit(database, [&] {
        // The order of the array matters: the index can only be made once its table exists.
        for (const char* sql : kScheduleTablesSql)
            if (WriteResult made = database.execute(sql); !made) return made;
        return WriteResult::done();
    });
}

bool hasSchedules(Database& database) {
    Statement tables(database.handle(), kScheduleTablesCountSql);
    // Both tables must be there; one alone, or a failed query, answers false.
    return tables.step() == SQLITE_ROW && tables.columnInt(0) == 2;
}

bool anyDue(Database& database, Day today) {
    Statement check(database.handle(), kAnyDueSql);
    check.bindInt64(1, dayNumber(today));
    return check.step() != SQLITE_DONE;
}

std::vector<Schedule> loadSchedules(Database& database) {
    Statement select(database.handle(), kSelectSchedulesSql);
    std::vector<Schedule> schedules;
    readSchedules(database, select, schedules);
    return schedules;
}

std::optional<Schedule> loadSchedule(Database& database, int64_t key) {
    // Stays empty both when the schedule is gone and when the read failed, so a caller cannot tell
    // the two apart here.
    std::optional<Schedule> schedule;
    readSchedule(database, key, schedule);
    return schedule;
}

InsertResult addSchedule(Database& database, const Schedule& schedule, std::optional<MadeFrom> madeFrom) {
    InsertResult added;
    added.result = inUnit(database, [&] {
        Schedule fresh = started(schedule, madeFrom ? std::optional<Day>(madeFrom->day) : std::nullopt);
        fresh.handledAhead.clear();
        const InsertResult inserted = insertRow(database, fresh);
        if (!inserted) return inserted.result;
        added.key = inserted.key;
        // Only a day the rule falls on is claimed. With a 7-day rule starting at day 100, an entry
        // of day 107 is claimed, while one of day 103 is not, as the first occurrence on or after
        // it is 107.
        if (!madeFrom || fresh.rule.firstOnOrAfter(madeFrom->day) != madeFrom->day) return WriteResult::done();
        bool claimed = false;
        if (WriteResult written = claim(database, added.key, madeFrom->day, kEntered, claimed); !written)
            return written;
        return linkEntry(database, added.key, madeFrom->day, madeFrom->transactionID);
    });
    // The key was set inside the unit, so after a failure it would name a row that was taken back.
    if (!added.result) added.key = -1;
    return added;
}

EnterResult enterDue(Database& database, Day today, const Zone& zone, const EntryWriter& write) {
    EnterResult caughtUp;
    caughtUp.result = inUnit(database, [&] {
        // The rows are read inside the unit and collected in full before the first entry is
        // written, so the writes below do not run against a half-read select.
        Statement select(database.handle(), kSelectDueAutomaticSql);
        select.bindInt64(1, dayNumber(today));
        std::vector<Schedule> due;
        if (WriteResult read = readSchedules(database, select, due); !read) return read;
        for (const Schedule& schedule : due) {
            // For a daily rule with `nextDue` 100, `handledAhead` {102} and `today` 103, this
            // gives 100, 101 and 103, and handled() then moves `nextDue` to 104.
            const std::vector<Day> days = dueDays(schedule, today);
            for (const Day day : days)
                if (WriteResult written = enterOne(database, schedule, day, zone, write, caughtUp.entered); !written)
                    return written;
            // Moves past all of `days`, including one that enterOne() found already claimed, since
            // that one is handled as well.
            if (WriteResult moved = writeNextDue(database, handled(schedule, days)); !moved) return moved;
        }
        return WriteResult::done();
    });
    if (!caughtUp.result) caughtUp.entered = 0;
    return caughtUp;
}

EnterResult enterOccurrence(Database& database, int64_t key, Day day, const Zone& zone, const EntryWriter& write) {
    return answerOne(database, key, day, &zone, &write);
}

WriteResult skipOccurrence(Database& database, int64_t key, Day day) {
    // A null writer is what makes answerOne() skip instead of enter.
    return answerOne(database, key, day, nullptr, nullptr).result;
}

WriteResult skipNext(Database& database, int64_t key) {
    return answerOne(database, key, std::nullopt, nullptr, nullptr).result;
}

WriteResult pauseSchedule(Database& database, int64_t key) {
    return changeOne(database, key, [&](Schedule schedule) {
        // `nextDue` is written back just as it was read; pausing changes the flag alone.
        schedule.paused = true;
        return writePaused(database, schedule);
    });
}

WriteResult resumeSchedule(Database& database, int64_t key, Day today) {
    // The days passed over get no claims. Only the moved `nextDue` keeps them from coming due,
    // which is why flag and day are written in one statement.
    return changeOne(database, key,
                     [&](const Schedule& schedule) { return writePaused(database, resumed(schedule, today)); });
}

InsertResult saveEdit(Database& database, const Schedule& changed, Day today) {
    InsertResult saved{changed.key, WriteResult::done()};
    saved.result = changeOne(database, changed.key, [&](const Schedule& current) {
        Edit edit = edited(current, changed, today);
        // In a split the old row is overwritten with its shortened rule and keeps its key, so its
        // claims still belong to it. The new rule goes into a row of its own, whose key is the
        // answer.
        if (edit.ending) {
            if (WriteResult kept = writeFields(database, *edit.ending); !kept) return kept;
            const InsertResult inserted = insertRow(database, edit.saved);
            saved.key = inserted.key;
            return inserted.result;
        }
        return writeFields(database, edit.saved);
    });
    if (!saved.result) saved.key = -1;
    return saved;
}

// The claims have to go with the schedule: SQLite can give the key of a deleted last row to the
// next one inserted, and claims left behind would then mark that new schedule's occurrences as
// handled.
WriteResult deleteSchedule(Database& database, int64_t key) {
    return changeOne(database, key, [&](const Schedule&) {
        Statement claims(database.handle(), kDeleteClaimsSql);
        claims.bindInt64(1, key);
        if (WriteResult deleted = stepped(claims); !deleted) return deleted;
        Statement schedule(database.handle(), kDeleteScheduleSql);
        schedule.bindInt64(1, key);
        return stepped(schedule);
    });
}

} // namespace brindlet::schedule
