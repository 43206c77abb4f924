/*
 * Turns occurrences of schedules into ledger entries and passes changes to the schedules, and
 * questions about them, to the schedule functions. Entering runs inside journaled(): the schedule
 * function picks the occurrence and calls back into writeScheduledEntry, which makes the row
 * through the inserts used for ordinary entries. Those inserts read tempCreateDate_ and
 * currentAccountID_, so both members are swapped for the length of one insert. Once journaled()
 * has succeeded and an entry was made, reloadLedger brings lists and screens up to date. Skipping,
 * pausing, editing and deleting reload nothing here.
 */
#include "AppDelegate.h"

#include "JournalWords.h"
#include "UserText.h"
#include "format/Formatters.h"

#include <cmath>

namespace brindlet {

using schedule::Kind;
using schedule::Schedule;
using schedule::Zone;

namespace {

constexpr const char* kCouldNotEnter = QT_TRANSLATE_NOOP("Brindlet", "Could Not Enter Scheduled Entries");
constexpr const char* kCouldNotSave = QT_TRANSLATE_NOOP("Brindlet", "Could Not Save Schedule");

// Rounds to the nearest cent, because a binary double often falls just short: 19.99 * 100.0 is
// 1998.9999999999998, which a plain cast would cut to 1998 and llround makes 1999.
int64_t centsOfBalance(double balance) { return std::llround(balance * 100.0); }

} // namespace

// Names a schedule for the journal's action. A transfer is told by its amount and the account it
// goes to; its stored amount is text, so it is read into a number before it is formatted as
// currency.
std::string AppDelegate::scheduleWords(const Schedule& schedule) {
    if (schedule.isTransfer())
        return userText(QT_TRANSLATE_NOOP("Brindlet", "%1 to %2"),
                        {format::currencyText(format::readAmountText(schedule.amount)),
                         getAccountName(std::to_string(schedule.toAccountID))});
    return entryWords(schedule.category, schedule.amount, schedule.kind == Kind::Earn ? "1" : "0");
}

InsertResult AppDelegate::writeScheduledEntry(const Schedule& schedule, double dateValue) {
    // The inserts date an entry and file it in the current account: for this one entry, that is
    // the occurrence's date and the schedule's account.
    const double keptDate = tempCreateDate_;
    const std::string keptAccount = currentAccountID_;
    tempCreateDate_ = dateValue;
    currentAccountID_ = std::to_string(schedule.accountID);
    InsertResult written;
    switch (schedule.kind) {
    case Kind::Spend:
        written = Transaction::insertNewTransactionIntoDatabase(
            database(), SpendSubCategory(schedule.category, schedule.subcategory), schedule.amount, schedule.payee,
            schedule.memo, "");
        break;
    case Kind::Earn:
        written = Transaction::insertNewTransactionIncomeIntoDatabase(
            database(), IncomeSubCategory(schedule.category, schedule.subcategory), schedule.amount, schedule.payee,
            schedule.memo, "");
        break;
    // A transfer gets both accounts as arguments and gives its new key through a pointer, so the
    // result is filled in two parts.
    case Kind::Transfer:
        written.result = Transaction::insertNewTransferIntoDatabase(database(), schedule.amount, "", schedule.memo, "",
                                                                    schedule.accountID, schedule.toAccountID,
                                                                    &written.key);
        break;
    }
    // Each case breaks rather than returns, so a failed insert gets here too. Without these two
    // lines, entries made afterwards would take this occurrence's date and account.
    tempCreateDate_ = keptDate;
    currentAccountID_ = keptAccount;
    return written;
}

// The lists are loaded before the window is told, so that screens redrawing in ledgerReloaded find
// the new rows.
void AppDelegate::reloadLedger() {
    added_.reset();
    addedAction_ = 0;
    reloadLists();
    if (windowHost_) windowHost_->ledgerReloaded();
}

schedule::EnterResult AppDelegate::enterDueSchedules() {
    if (!database_.isOpen() || !schedule::hasSchedules(database_)) return {};
    const Zone& zone = Zone::system();
    // Read once, so that the check for due schedules and the entering below agree on the day even
    // when midnight passes between them.
    const schedule::Day today = zone.today();
    if (!schedule::anyDue(database_, today)) return {};
    // Set by the first lambda and read by the second for the action's name, so it has to outlive
    // both.
    int entered = 0;
    const WriteResult written = journaled(
        kCouldNotEnter, Offer::Quietly, nullptr,
        [&] {
            const schedule::EnterResult done =
                schedule::enterDue(database_, today, zone, [&](const Schedule& due, schedule::Day, double date) {
                    return writeScheduledEntry(due, date);
                });
            entered = done.entered;
            // A failed entry was reported by its insert; a failure of the schedules' own rows is told here.
            if (!done.result && !entered) return reportFailure(done.result, kCouldNotEnter);
            return done.result;
        },
        [&] {
            return countedText({QT_TRANSLATE_NOOP("Brindlet", "Enter scheduled entries"),
                                QT_TRANSLATE_NOOP("Brindlet", "Enter 1 scheduled entry"),
                                QT_TRANSLATE_NOOP("Brindlet", "Enter %2 scheduled entries")},
                               {}, entered);
        });
    // After a failure the count goes back as 0, even when the lambda had already set entered, and
    // the lists stay as they are.
    if (!written) return {written, 0};
    if (entered) reloadLedger();
    return {written, entered};
}

std::vector<Schedule> AppDelegate::schedules() {
    if (!database_.isOpen() || !schedule::hasSchedules(database_)) return {};
    return schedule::loadSchedules(database_);
}

InsertResult AppDelegate::addSchedule(const Schedule& made, std::optional<schedule::MadeFrom> madeFrom) {
    if (!database_.isOpen()) return {-1, reportFailure(WriteResult::failed(kNoDatabaseMessage), kCouldNotSave)};
    InsertResult added = schedule::addSchedule(database_, made, madeFrom);
    // The report's own result is dropped here, since the caller gets the failure inside added,
    // together with the key.
    if (!added) reportFailure(added.result, kCouldNotSave);
    return added;
}

// Gives one item for each due day, not for each schedule: a reminder with three due days appears
// three times. With no file open, schedules() is empty and so is this list.
std::vector<AppDelegate::DueReminder> AppDelegate::dueReminders() {
    std::vector<DueReminder> due;
    const schedule::Day today = Zone::system().today();
    for (Schedule& reminder : schedules()) {
        if (reminder.autoEnter) continue;
        // The reminder is passed without a move, because a second due day needs it whole.
        for (const schedule::Day day : schedule::dueDays(reminder, today)) due.push_back({reminder, day});
    }
    // A stable sort keeps reminders of the same day in the order schedules() gave them.
    std::stable_sort(due.begin(), due.end(), [](const DueReminder& a, const DueReminder& b) { return a.day < b.day; });
    return due;
}

InsertResult AppDelegate::enterReminder(int64_t scheduleKey, schedule::Day day) {
    // This copy proves that the schedule still exists and names the action; the entry itself is
    // built from the schedule enterOccurrence hands to the callback. A closed file is answered
    // like a missing row.
    const std::optional<Schedule> reminder =
        database_.isOpen() ? schedule::loadSchedule(database_, scheduleKey) : std::nullopt;
    if (!reminder) return {-1, reportFailure(WriteResult::failed(kRowGoneMessage), kCouldNotEnter)};
    // Stays -1 when enterOccurrence succeeds without calling back, which is how the reload below
    // is left out when no entry was made.
    int64_t key = -1;
    const WriteResult written = journaled(
        kCouldNotEnter, Offer::Quietly, nullptr,
        [&] {
            const schedule::EnterResult done = schedule::enterOccurrence(
                database_, scheduleKey, day, Zone::system(), [&](const Schedule& due, schedule::Day, double date) {
                    InsertResult entry = writeScheduledEntry(due, date);
                    key = entry.key;
                    return entry;
                });
            return done.result;
        },
        [&] { return userText(QT_TRANSLATE_NOOP("Brindlet", "Enter scheduled entry %1"), {scheduleWords(*reminder)}); });
    if (written && key > 0) reloadLedger();
    // The key counts only if the whole action succeeded: if the insert gave 57 and a later step
    // failed, the caller still gets -1.
    return {written ? key : -1, written};
}

WriteResult AppDelegate::skipReminder(int64_t scheduleKey, schedule::Day day) {
    return reportFailure(schedule::skipOccurrence(database_, scheduleKey, day), kCouldNotSave);
}

WriteResult AppDelegate::skipNextOccurrence(int64_t scheduleKey) {
    return reportFailure(schedule::skipNext(database_, scheduleKey), kCouldNotSave);
}

WriteResult AppDelegate::setSchedulePaused(int64_t scheduleKey, bool paused) {
    return reportFailure(paused ? schedule::pauseSchedule(database_, scheduleKey)
                                : schedule::resumeSchedule(database_, scheduleKey, Zone::system().today()),
                         kCouldNotSave);
}

InsertResult AppDelegate::saveScheduleEdit(const Schedule& changed) {
    InsertResult saved = schedule::saveEdit(database_, changed, Zone::system().today());
    if (!saved) reportFailure(saved.result, kCouldNotSave);
    return saved;
}

WriteResult AppDelegate::deleteSchedule(int64_t scheduleKey) {
    return reportFailure(schedule::deleteSchedule(database_, scheduleKey), QT_TRANSLATE_NOOP("Brindlet", "Could Not Delete Schedule"));
}

schedule::Projection AppDelegate::projection(const std::vector<Schedule>& schedules, schedule::Day horizon) {
    const Zone& zone = Zone::system();
    // The account's key is kept as text; atoll turns text that does not start with a number into
    // 0.
    const int64_t account = std::atoll(currentAccountID_.c_str());
    return schedule::project(schedules, centsOfBalance(returnBalance(currentAccountID_)), zone.today(), horizon,
                             account, zone);
}

std::map<std::string, int64_t> AppDelegate::scheduledSpendLeft() {
    const Zone& zone = Zone::system();
    const std::optional<double> start = getLastBudgetResetDate();
    // No account is passed when categories are shared between accounts; otherwise the current one
    // is. The explicit optional is needed because nullopt and a plain integer have no common type
    // in a conditional expression.
    const std::optional<int64_t> account =
        categoryScope() == CategoryScope::Shared ? std::nullopt
                                                 : std::optional<int64_t>(std::atoll(currentAccountID_.c_str()));
    // The same start, which may be empty, also determines the period's end, so both bounds belong
    // to one budget period.
    return schedule::scheduledSpendLeft(schedules(), start, schedule::budgetPeriodEnd(start, zone.today(), zone),
                                        account, zone);
}

} // namespace brindlet
