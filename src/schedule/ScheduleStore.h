#pragma once

// Schedules in the working file: their two tables, the start-up check, the catch-up, and the
// operations of the Scheduled screen and the Due section. Everything here runs on the working
// connection; the rules themselves are pure (Rule.h, Schedule.h, Projection.h).
//
// Exactly once. Every handled occurrence is a row of tblScheduleOccurrences, and (scheduleID,
// dueDay) is UNIQUE there. An occurrence is claimed with an insert that does nothing on conflict
// before its entry is written, in the same transaction as the entry and the schedule's new
// `nextDue`: when the claim changed no row, someone else has handled it and nothing is written.
// So two catch-ups at once (the second waits for the first's transaction, then finds them handled),
// a kill -9 in the middle (the transaction never happened) or a clock set back (the due day is a
// local calendar day, and `nextDue` never moves back) cannot enter an occurrence twice, and since
// `nextDue` moves only past handled occurrences, none is skipped either.
//
// Wiring.
// - Upgrade: run prepareSchedules() inside the upgrade's transaction (or its statements,
//   kScheduleTablesSql, in order). Running it again changes nothing.
// - Start, and each new day while the window is open (Zone::startOfNextDay tells when):
//
//       const Day today = Zone::system().today();
//       if (anyDue(database, today)) {
//           journal::Action action(database);
//           const EnterResult done = enterDue(database, today, Zone::system(), writeEntry);
//           if (done.result) action.commit(nameFor(done.entered), now); // "Enter 3 scheduled entries"
//       }
//
//   `writeEntry` is the ledger's own insert of a spending, an earning or a transfer (both rows)
//   dated as given, answering its key: the same insert the entry screens use, so the journal
//   records it. Reminders are not entered: the Due section lists dueDays() of the schedules with
//   autoEnter off and answers them with enterOccurrence() and skipOccurrence().
// - Every write here is one unit of its own (SqlTransaction), which becomes a savepoint of the
//   journal's action that holds it: a failure takes back all of it and answers the engine's reason.
// - Undo of a catch-up: leave these two tables out of what the journal records (it records the
//   ledger's own tables). Undoing then takes the entries away while their claims and `nextDue`
//   stay, so the next start does not enter them again; undoing the claims too would bring them
//   straight back as due. Should the schedules' row be recorded after all, the claims alone still
//   keep each occurrence to once.

#include "Schedule.h"
#include "db/Database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brindlet::schedule {

// ---- the schema

// One row per schedule. Flags are "0" and "1", days are local calendar days as day numbers
// (dayNumber: days since 1970-01-01), amounts are amount texts; `nextDue` is NULL once the rule has
// ended. The checks keep a row that no rule could read out of the file.
inline constexpr const char* kCreateSchedulesSql =
    "CREATE TABLE IF NOT EXISTS tblSchedules("
    "ID INTEGER PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK(kind IN ('spend','earn','transfer')), "
    "category TEXT NOT NULL, "
    "subcategory TEXT NOT NULL, "
    "amount TEXT NOT NULL CHECK(amount <> ''), "
    "payee TEXT NOT NULL, "
    "memo TEXT NOT NULL, "
    "AccountID INT NOT NULL, "
    "toAccountID INT, "
    "unit TEXT NOT NULL CHECK(unit IN ('days','weeks','months','years')), "
    "every INTEGER NOT NULL CHECK(every BETWEEN 1 AND 999), "
    "startDay INTEGER NOT NULL, "
    "monthDay INTEGER NOT NULL CHECK(monthDay BETWEEN 0 AND 31), "
    "endDay INTEGER, "
    "endCount INTEGER CHECK(endCount >= 1), "
    "minuteOfDay INTEGER NOT NULL CHECK(minuteOfDay BETWEEN 0 AND 1439), "
    "autoEnter TEXT NOT NULL CHECK(autoEnter IN ('0','1')), "
    "paused TEXT NOT NULL CHECK(paused IN ('0','1')), "
    "nextDue INTEGER, "
    "CHECK(endDay IS NULL OR endCount IS NULL), "
    "CHECK(kind <> 'transfer' OR (toAccountID IS NOT NULL AND toAccountID <> AccountID)))";

// The start-up check reads only this index: nothing due is one look at its first entry.
inline constexpr const char* kCreateSchedulesDueIndexSql =
    "CREATE INDEX IF NOT EXISTS idxSchedulesDue ON tblSchedules(nextDue, paused) WHERE paused='0'";

// One row per handled occurrence: entered (with the entry's key; a transfer's spending row) or
// skipped. The UNIQUE constraint is what makes each occurrence land at most once.
inline constexpr const char* kCreateOccurrencesSql = "CREATE TABLE IF NOT EXISTS tblScheduleOccurrences("
                                                     "ID INTEGER PRIMARY KEY, "
                                                     "scheduleID INTEGER NOT NULL, "
                                                     "dueDay INTEGER NOT NULL, "
                                                     "state TEXT NOT NULL CHECK(state IN ('entered','skipped')), "
                                                     "transactionID INTEGER, "
                                                     "UNIQUE(scheduleID, dueDay))";

inline constexpr const char* kScheduleTablesSql[] = {kCreateSchedulesSql, kCreateSchedulesDueIndexSql,
                                                     kCreateOccurrencesSql};

// ---- the statements of the start-up check and the catch-up

// Whether anything is due: parameter 1 today's day number. A row means look further.
inline constexpr const char* kAnyDueSql = "SELECT 1 FROM tblSchedules WHERE paused='0' AND nextDue<=? LIMIT 1";
// The claim of one occurrence: scheduleID, dueDay, state ('entered' or 'skipped'). It changed a
// row only when nobody had handled the occurrence: only then is its entry written.
inline constexpr const char* kClaimSql = "INSERT INTO tblScheduleOccurrences (scheduleID, dueDay, state) VALUES "
                                         "(?, ?, ?) ON CONFLICT(scheduleID, dueDay) DO NOTHING";
// The entry a claim was written as: transactionID, then the claim's scheduleID and dueDay.
inline constexpr const char* kLinkEntrySql =
    "UPDATE tblScheduleOccurrences SET transactionID=? WHERE scheduleID=? AND dueDay=?";
// A schedule's new state once its occurrences are handled: nextDue (or NULL), ID.
inline constexpr const char* kAdvanceSql = "UPDATE tblSchedules SET nextDue=? WHERE ID=?";

// Makes the tables and the index when missing, in one unit.
WriteResult prepareSchedules(Database& database);
// Whether the file has both tables; one from before them has none until the next start's upgrade.
inline constexpr const char* kScheduleTablesCountSql =
    "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN ('tblSchedules','tblScheduleOccurrences')";
bool hasSchedules(Database& database);

// ---- reading

// The start-up check: whether any schedule that is not paused has an occurrence due on or before
// today (to enter, or to remind of). One statement on one index; when it cannot be asked, the
// answer is yes, so that the catch-up runs and reports the failure.
bool anyDue(Database& database, Day today);

// Every schedule, in key order, with its state (`nextDue`, `handledAhead`), for the Scheduled
// screen, the Due section and the projection. A failed read gives what was read until then.
std::vector<Schedule> loadSchedules(Database& database);
std::optional<Schedule> loadSchedule(Database& database, int64_t key);

// ---- writing

// A new schedule (its key and state are made here): due from its rule's start. When it is made
// from an entry, `madeFrom` names that entry's day and key: if the day is one of its occurrences,
// it is claimed as entered, so the schedule does not enter it again. A start in the past is due at
// once: the next catch-up enters its past occurrences. The caller checks problemOf() first and
// says what is wrong; the file refuses a row its checks reject.
struct MadeFrom {
    Day day;
    int64_t transactionID = 0;
};
InsertResult addSchedule(Database& database, const Schedule& schedule, std::optional<MadeFrom> madeFrom = {});

// Writes the ledger entry of one occurrence of a schedule, dated `dateValue` (its due day at the
// schedule's time of day), and answers its key (a transfer: the spending row's). It runs inside the
// unit of the call that asked for it.
using EntryWriter = std::function<InsertResult(const Schedule& schedule, Day day, double dateValue)>;

struct EnterResult {
    WriteResult result = WriteResult::done();
    int entered = 0; // occurrences entered by this call, for the action's name
};

// The catch-up: enters every occurrence due up to today of every automatic schedule that is not
// paused, oldest first, each exactly once, and moves each schedule's state past them; all in one
// unit (a failed entry takes back all of it).
EnterResult enterDue(Database& database, Day today, const Zone& zone, const EntryWriter& write);

// The Due section's Enter and Skip of one occurrence (on or before today, or ahead of it). An
// occurrence already handled, or a day that is none of the schedule's, does nothing (entered 0).
// A schedule that is gone answers kRowGoneMessage.
EnterResult enterOccurrence(Database& database, int64_t key, Day day, const Zone& zone, const EntryWriter& write);
WriteResult skipOccurrence(Database& database, int64_t key, Day day);
// Skips the schedule's next occurrence, whether due or ahead.
WriteResult skipNext(Database& database, int64_t key);

// Pause, and going on at today (see resumed() for what happens to the days in between).
WriteResult pauseSchedule(Database& database, int64_t key);
WriteResult resumeSchedule(Database& database, int64_t key, Day today);

// Saves an edit (the fields of `changed`, whose key names the schedule) as edited() plans it:
// from today on, entries made before untouched; a schedule with open reminders before today is
// split, and the new part gets a key of its own, answered here (else the same key).
InsertResult saveEdit(Database& database, const Schedule& changed, Day today);

// Deletes a schedule and its claims; the entries it made stay in the ledger.
WriteResult deleteSchedule(Database& database, int64_t key);

} // namespace brindlet::schedule
