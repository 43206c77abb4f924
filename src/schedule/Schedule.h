#pragma once

#include "Rule.h"
#include "Zone.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::schedule {

enum class Kind { Spend, Earn, Transfer };

// One schedule: what it enters (as the entry it was made from) and when (its rule).
//
// State. `nextDue` is the first occurrence not yet handled: everything before it was entered,
// skipped or passed over. It only moves forward as occurrences are handled, so the day a process
// sees as today can jump back and forth without an occurrence coming round twice: a catch-up looks
// only at [nextDue, today]. `handledAhead` holds the handled occurrences after it (a reminder
// answered before an older one, the next one skipped ahead of its day), so they are passed over
// when `nextDue` gets there. No `nextDue` means the rule has ended.
//
// Occurrence identity. An occurrence is (schedule key, due day); the file's UNIQUE index on it
// makes each land at most once (see ScheduleStore.h).
struct Schedule {
    int64_t key = 0;
    Kind kind = Kind::Spend;
    // As the entry: names of the category and subcategory ("" when none; not used by transfers),
    // the amount text as amount normalisation writes it ("12.50", "12,50", "-3.00"), payee, memo.
    std::string category;
    std::string subcategory;
    std::string amount;
    std::string payee;
    std::string memo;
    int64_t accountID = 0;   // the entry's account; a transfer's source
    int64_t toAccountID = 0; // a transfer's target
    Rule rule;
    // The local time of day each entry is dated at, in minutes after midnight (the entry's own).
    int minuteOfDay = 12 * 60;
    // Enter due occurrences by themselves, or list them as reminders to enter or skip.
    bool autoEnter = true;
    // A paused schedule enters nothing, reminds of nothing and counts in no projection; when it
    // goes on, the days that passed meanwhile are passed over (see resumed()).
    bool paused = false;
    std::optional<Day> nextDue;
    std::vector<Day> handledAhead; // in order, each after nextDue

    bool operator==(const Schedule&) const = default;

    // The date value an occurrence's entry gets: its day at the schedule's time of day.
    double dateValueOf(Day day, const Zone& zone) const { return zone.dateValueAt(day, minuteOfDay); }
    bool isTransfer() const { return kind == Kind::Transfer; }
};

// What makes a schedule unusable, for the editor and the command line to say in words: its
// rule's problem, an empty amount, a transfer without two different accounts, a time of day out
// of range.
enum class ScheduleProblem { Rule, NoAmount, TransferAccounts, TimeOfDay };
std::optional<ScheduleProblem> problemOf(const Schedule& schedule);

// ---- the handling of occurrences: pure, the file's functions run these

// A new schedule's state: due from its start on. `madeFrom` is the day of the entry it was made
// from, when that day is one of its occurrences: already entered, so handled.
Schedule started(Schedule schedule, std::optional<Day> madeFrom = std::nullopt);

// The occurrences due up to `today` and not handled, oldest first: what a catch-up enters for an
// automatic schedule, or lists as reminders. Nothing while paused.
std::vector<Day> dueDays(const Schedule& schedule, Day today);

// The first occurrence on or after a day that is not handled.
std::optional<Day> firstUnhandled(const Schedule& schedule, Day from);

// The schedule after occurrences were handled (entered or skipped): `nextDue` past every handled
// one at its front, the others kept in `handledAhead`. Handling a day that is no occurrence, or
// one before `nextDue`, changes nothing.
Schedule handled(Schedule schedule, const std::vector<Day>& days);

// Pausing keeps the state as it is. Going on again at `today` passes over every occurrence not
// handled before today, the ones of the paused days and reminders left open when it was paused
// alike: a schedule is paused because its payments stopped, and entering or reminding of them
// afterwards would put entries into the ledger that were never made. An occurrence today or later
// comes as usual.
Schedule resumed(Schedule schedule, Day today);

// An edit applies to the occurrences not yet handled; entries made before stay as they are.
// Fields other than the rule simply replace the old ones (every occurrence not yet entered,
// reminders too, takes them). A new rule rebases the schedule at today: its state becomes the
// first occurrence of the new rule on or after today, never before (an edit never enters the
// past), and handled days of the new rule stay handled, so an edit that keeps a day never enters
// it twice. Pausing and going on are their own operations: `changed.paused` is not taken.
//
// When occurrences before today are still unhandled (open reminders) and the rule changes, the
// old schedule is split: `ending` is the old one with its rule cut before today (`Rule::until`),
// kept so those can still be answered, and `saved` is a new schedule (key 0) with the new rule.
// Otherwise `ending` is empty and `saved` keeps the key.
struct Edit {
    std::optional<Schedule> ending;
    Schedule saved;
};
Edit edited(const Schedule& current, Schedule changed, Day today);

} // namespace brindlet::schedule
