// Schedules in a real working file: the schema, the start-up check, the catch-up, reminders,
// pausing, editing and deleting, each occurrence landing exactly once.
#include "Days.h"
#include "ScheduleFile.h"

#include <gtest/gtest.h>

#include <thread>

using namespace brindlet;
using namespace brindlet::schedule;
using namespace brindlet::schedule::test;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with empty tables and keys
// from one test mean nothing in another. The writer refers to the file's connection, so file must
// stay declared before write.
class ScheduleStoreTest : public ::testing::Test {
protected:
    // The rule asks for day 31, and shorter months use their last day instead: from Jan 31 the
    // occurrences are Feb 28, Mar 31, Apr 30 and so on. Most expected days below follow from this.
    Schedule rent(const char* start = "2026-01-31") {
        Schedule schedule;
        schedule.category = "Rent";
        schedule.subcategory = "Flat";
        schedule.amount = "850,00";
        schedule.payee = "Landlord";
        schedule.memo = "monthly";
        schedule.accountID = 1;
        schedule.rule = Rule::everyMonths(1, day(start), 31);
        schedule.minuteOfDay = 9 * 60 + 30;
        return schedule;
    }
    // A refused insert is recorded as a failure without stopping the test, which then goes on with
    // the key it was given.
    int64_t add(const Schedule& schedule, std::optional<MadeFrom> madeFrom = {}) {
        const InsertResult added = addSchedule(file.db(), schedule, madeFrom);
        EXPECT_TRUE(added) << added.result.why();
        return added.key;
    }
    // Today is handed in, so no result depends on the machine's clock.
    EnterResult catchUp(const char* today) { return enterDue(file.db(), day(today), berlin, write); }
    // The memos of the entries, "s<key> <day>", in the order entered.
    std::vector<std::string> entries() { return file.column("SELECT memo FROM tblTransactions ORDER BY ID"); }
    // Has to match the memo built by ledgerWriter, since the tests compare it with entries() as
    // text.
    std::string entry(int64_t key, const char* d) { return "s" + std::to_string(key) + " " + d; }

    ScheduleFile file;
    const Zone berlin = *Zone::named("Europe/Berlin");
    EntryWriter write = ledgerWriter(file.db());
};

} // namespace

TEST_F(ScheduleStoreTest, PreparingAgainChangesNothing) {
    // Joins the SQL of every table and index into one string, so one added, dropped or altered by
    // the second run would show. The row count below shows that the data stays too.
    const std::string schema = file.scalar("SELECT group_concat(sql, ';') FROM sqlite_master");
    add(rent());
    EXPECT_TRUE(prepareSchedules(file.db()));
    EXPECT_EQ(file.scalar("SELECT group_concat(sql, ';') FROM sqlite_master"), schema);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblSchedules"), "1");
}

// The start-up check reads one index, never the table.
TEST_F(ScheduleStoreTest, TheStartUpCheckSearchesTheDueIndex) {
    Statement explain(file.db().handle(), std::string("EXPLAIN QUERY PLAN ") + kAnyDueSql);
    ASSERT_EQ(explain.step(), SQLITE_ROW);
    // Column 3 of a query plan row is its description. COVERING means the index alone answers the
    // query, without a look into the table. The wording is SQLite's own and the comparison is
    // exact, so a library that phrases its plans differently fails here even if the index is still
    // used.
    EXPECT_EQ(explain.columnText(3), "SEARCH tblSchedules USING COVERING INDEX idxSchedulesDue (nextDue<?)");
}

TEST_F(ScheduleStoreTest, EveryFieldComesBackAsWritten) {
    Schedule transfer = rent();
    transfer.kind = Kind::Transfer;
    transfer.toAccountID = 2;
    transfer.rule = Rule::everyWeeks(2, day("2026-03-03")).endingOn(day("2026-12-31"));
    transfer.autoEnter = false;
    Schedule salary = rent();
    salary.kind = Kind::Earn;
    // The amount is text and has to come back character for character, not tidied into a number.
    salary.amount = "-,50";
    salary.rule = Rule::everyYears(1, day("2024-02-29")).endingAfter(4);
    // Quotes, a semicolon and a comment mark would break a statement that pasted the value into
    // its SQL, and the accented letters check the text encoding.
    salary.payee = "Ünïcødé ' \" ; --";
    for (const Schedule& schedule : {rent(), transfer, salary}) {
        const int64_t key = add(schedule);
        auto loaded = loadSchedule(file.db(), key);
        ASSERT_TRUE(loaded);
        // Adding a schedule also sets its starting state, so the loaded one is compared with the
        // started schedule, not with the one handed in.
        Schedule expected = started(schedule);
        expected.key = key;
        EXPECT_EQ(*loaded, expected) << schedule.payee;
    }
    EXPECT_EQ(loadSchedules(file.db()).size(), 3u);
    EXPECT_EQ(loadSchedule(file.db(), 99), std::nullopt);
}

// Each of the three breaks one rule: a transfer from account 1 to account 1, an interval of 0 and
// an empty amount.
TEST_F(ScheduleStoreTest, TheFileRefusesARowNoRuleCouldRead) {
    Schedule toItself = rent();
    toItself.kind = Kind::Transfer;
    toItself.toAccountID = 1;
    Schedule never = rent();
    never.rule.every = 0;
    Schedule noAmount = rent();
    noAmount.amount = "";
    for (const Schedule& bad : {toItself, never, noAmount}) {
        const InsertResult added = addSchedule(file.db(), bad);
        EXPECT_FALSE(added);
        EXPECT_EQ(added.key, -1);
        // The message is SQLite's, which shows that the table's own constraints turned the row
        // away.
        EXPECT_NE(added.result.why().find("CHECK constraint failed"), std::string::npos) << added.result.why();
    }
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblSchedules"), "0");
}

TEST_F(ScheduleStoreTest, ACatchUpAfterMonthsClosedEntersEachMonthOnceOnItsOwnDay) {
    // Made from the entry of Jan 31, which is that occurrence.
    const int64_t key = add(rent(), MadeFrom{day("2026-01-31"), 41});
    // Jan 31 counts as handled through madeFrom, so the first open day is Feb 28 and the day
    // before it has nothing due.
    EXPECT_FALSE(anyDue(file.db(), day("2026-02-27")));
    EXPECT_TRUE(anyDue(file.db(), day("2026-02-28")));

    const EnterResult caughtUp = catchUp("2026-06-15");
    ASSERT_TRUE(caughtUp.result) << caughtUp.result.why();
    // Feb 28, Mar 31, Apr 30 and May 31 have come by Jun 15; Jun 30 has not.
    EXPECT_EQ(caughtUp.entered, 4);
    EXPECT_EQ(entries(), (std::vector<std::string>{entry(key, "2026-02-28"), entry(key, "2026-03-31"),
                                                   entry(key, "2026-04-30"), entry(key, "2026-05-31")}));
    // Each dated its day at 09:30 in Berlin, in winter and in summer time.
    const auto dates = file.column("SELECT date FROM tblTransactions ORDER BY ID");
    // Summer time began on Mar 29, 2026, so these two dates lie on either side of the change: an
    // offset fixed at one hour would put the second entry an hour off.
    EXPECT_DOUBLE_EQ(std::stod(dates[0]), berlin.dateValueAt(day("2026-02-28"), 9 * 60 + 30));
    EXPECT_DOUBLE_EQ(std::stod(dates[1]), berlin.dateValueAt(day("2026-03-31"), 9 * 60 + 30));
    EXPECT_EQ(file.column("SELECT amount || ' ' || category || ' ' || subcategory || ' ' || payee || ' ' || income "
                          "FROM tblTransactions LIMIT 1"),
              std::vector<std::string>{"850,00 Rent Flat Landlord 0"});
    // The claims name the entries, the one it was made from too.
    EXPECT_EQ(file.column("SELECT dueDay || ' ' || state || ' ' || transactionID FROM tblScheduleOccurrences "
                          "ORDER BY dueDay"),
              (std::vector<std::string>{std::to_string(dayNumber(day("2026-01-31"))) + " entered 41",
                                        std::to_string(dayNumber(day("2026-02-28"))) + " entered 1",
                                        std::to_string(dayNumber(day("2026-03-31"))) + " entered 2",
                                        std::to_string(dayNumber(day("2026-04-30"))) + " entered 3",
                                        std::to_string(dayNumber(day("2026-05-31"))) + " entered 4"}));
    EXPECT_EQ(loadSchedule(file.db(), key)->nextDue, day("2026-06-30"));
    EXPECT_FALSE(anyDue(file.db(), day("2026-06-15")));

    // Again the same day, and after the clock went back: nothing more.
    EXPECT_EQ(catchUp("2026-06-15").entered, 0);
    // An earlier today finds nothing, because nextDue already stands at Jun 30 and does not move
    // back.
    EXPECT_EQ(catchUp("2026-03-01").entered, 0);
    EXPECT_EQ(catchUp("2026-06-30").entered, 1);
    EXPECT_EQ(entries().size(), 5u);
}

// The schedule's row taken back while its claims stay (an undo that restores the row, a copy of the
// file from before, another device's catch-up arriving): the claims still hold every occurrence to once.
TEST_F(ScheduleStoreTest, AStateTakenBackBehindItsClaimsEntersNothingTwice) {
    const int64_t key = add(rent());
    EXPECT_EQ(catchUp("2026-03-31").entered, 3);
    // Only the schedule's row goes back to its first day; the three claims stay. The file holds
    // one schedule, so the update needs no WHERE.
    file.db().execute("UPDATE tblSchedules SET nextDue=" + std::to_string(dayNumber(day("2026-01-31"))));
    EXPECT_TRUE(anyDue(file.db(), day("2026-04-30")));
    // By its row the schedule is due on four days again. Jan 31, Feb 28 and Mar 31 are already
    // claimed, so only Apr 30 is entered and counted.
    EXPECT_EQ(catchUp("2026-04-30").entered, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{entry(key, "2026-01-31"), entry(key, "2026-02-28"),
                                                   entry(key, "2026-03-31"), entry(key, "2026-04-30")}));
    EXPECT_EQ(loadSchedule(file.db(), key)->nextDue, day("2026-05-31"));
}

TEST_F(ScheduleStoreTest, AFailedEntryTakesBackTheWholeCatchUp) {
    const int64_t first = add(rent());
    Schedule weekly = rent();
    weekly.rule = Rule::everyWeeks(1, day("2026-01-01"));
    add(weekly);
    int written = 0;
    // Eleven entries are due by Mar 1, so failing at the sixth call leaves five rows already
    // written that have to be undone.
    const EntryWriter failsAtTheSixth = [&](const Schedule& s, Day d, double date) -> InsertResult {
        if (++written == 6) return {-1, WriteResult::failed("disk I/O error")};
        return write(s, d, date);
    };
    const EnterResult failed = enterDue(file.db(), day("2026-03-01"), berlin, failsAtTheSixth);
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.result.why(), "disk I/O error");
    // The count is 0 and not 5, as none of the entries made before the failure remain.
    EXPECT_EQ(failed.entered, 0);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblTransactions"), "0");
    // The claims have to go with the entries: one left behind would keep its day from ever being
    // entered by a later catch-up.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblScheduleOccurrences"), "0");
    EXPECT_EQ(loadSchedule(file.db(), first)->nextDue, day("2026-01-31"));

    // The next start enters them all: 2 months and 9 weeks.
    EXPECT_EQ(catchUp("2026-03-01").entered, 2 + 9);
}

TEST_F(ScheduleStoreTest, RemindersWaitToBeEnteredOrSkipped) {
    Schedule reminder = rent();
    reminder.autoEnter = false;
    const int64_t key = add(reminder);
    EXPECT_TRUE(anyDue(file.db(), day("2026-03-31")));
    // A catch-up passes over a schedule without autoEnter, yet anyDue still answers true, since
    // its days wait for an answer.
    EXPECT_EQ(catchUp("2026-03-31").entered, 0);
    EXPECT_TRUE(anyDue(file.db(), day("2026-03-31")));

    EXPECT_EQ(texts(dueDays(*loadSchedule(file.db(), key), day("2026-03-31"))),
              (std::vector<std::string>{"2026-01-31", "2026-02-28", "2026-03-31"}));
    // Feb first, then Jan skipped, Mar entered: each once.
    EXPECT_EQ(enterOccurrence(file.db(), key, day("2026-02-28"), berlin, write).entered, 1);
    EXPECT_EQ(enterOccurrence(file.db(), key, day("2026-02-28"), berlin, write).entered, 0);
    // Handling February ahead does not move nextDue, because Jan 31 is still open.
    EXPECT_EQ(loadSchedule(file.db(), key)->nextDue, day("2026-01-31"));
    EXPECT_TRUE(skipOccurrence(file.db(), key, day("2026-01-31")));
    // With January skipped, nextDue also passes the February day handled before and stops at Mar
    // 31.
    EXPECT_EQ(loadSchedule(file.db(), key)->nextDue, day("2026-03-31"));
    // A day that is none of the rule's does nothing.
    EXPECT_EQ(enterOccurrence(file.db(), key, day("2026-03-30"), berlin, write).entered, 0);
    EXPECT_EQ(enterOccurrence(file.db(), key, day("2026-03-31"), berlin, write).entered, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{entry(key, "2026-02-28"), entry(key, "2026-03-31")}));
    EXPECT_EQ(file.scalar("SELECT state FROM tblScheduleOccurrences WHERE dueDay=" +
                          std::to_string(dayNumber(day("2026-01-31")))),
              "skipped");
    EXPECT_FALSE(anyDue(file.db(), day("2026-04-29")));
}

TEST_F(ScheduleStoreTest, SkippingTheNextAheadOfItsDay) {
    const int64_t key = add(rent());
    EXPECT_EQ(catchUp("2026-02-01").entered, 1);
    // On Feb 1 the next occurrence, Feb 28, is not due yet. It is skipped all the same, and the
    // catch-up to Mar 31 enters only that day.
    EXPECT_TRUE(skipNext(file.db(), key));
    EXPECT_EQ(loadSchedule(file.db(), key)->nextDue, day("2026-03-31"));
    EXPECT_EQ(catchUp("2026-03-31").entered, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{entry(key, "2026-01-31"), entry(key, "2026-03-31")}));
}

TEST_F(ScheduleStoreTest, PausedDaysAreNotEnteredWhenItGoesOn) {
    const int64_t key = add(rent());
    EXPECT_EQ(catchUp("2026-02-01").entered, 1);
    EXPECT_TRUE(pauseSchedule(file.db(), key));
    EXPECT_TRUE(loadSchedule(file.db(), key)->paused);
    EXPECT_FALSE(anyDue(file.db(), day("2026-06-15")));
    EXPECT_EQ(catchUp("2026-06-15").entered, 0);
    // Going on moves nextDue to the first occurrence from Jun 15 on, which is Jun 30. The four
    // month ends from February to May are dropped, so the catch-up to Jul 31 enters two days.
    EXPECT_TRUE(resumeSchedule(file.db(), key, day("2026-06-15")));
    EXPECT_FALSE(loadSchedule(file.db(), key)->paused);
    EXPECT_EQ(catchUp("2026-07-31").entered, 2);
    EXPECT_EQ(entries(),
              (std::vector<std::string>{entry(key, "2026-01-31"), entry(key, "2026-06-30"), entry(key, "2026-07-31")}));
}

// An edit on Mar 31, after that day's rent was entered: the new rule also falls on Mar 31, which
// stays entered once; April takes the new amount.
TEST_F(ScheduleStoreTest, AnEditThatKeepsADayNeverEntersItTwice) {
    const int64_t key = add(rent());
    EXPECT_EQ(catchUp("2026-03-31").entered, 3);
    Schedule changed = *loadSchedule(file.db(), key);
    changed.amount = "900,00";
    changed.rule = Rule::everyMonths(1, day("2026-03-31"), kLastDay);
    // No occurrence is open on Mar 31 once the catch-up has run, so the edit stays on the same row
    // and keeps its key and its claims.
    const InsertResult saved = saveEdit(file.db(), changed, day("2026-03-31"));
    ASSERT_TRUE(saved) << saved.result.why();
    EXPECT_EQ(saved.key, key);
    EXPECT_EQ(catchUp("2026-03-31").entered, 0);
    EXPECT_EQ(catchUp("2026-04-30").entered, 1);
    EXPECT_EQ(file.column("SELECT amount FROM tblTransactions ORDER BY ID"),
              (std::vector<std::string>{"850,00", "850,00", "850,00", "900,00"}));
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblSchedules"), "1");
}

TEST_F(ScheduleStoreTest, AnEditWithRemindersOpenKeepsThemOnTheOldPart) {
    Schedule reminder = rent();
    reminder.autoEnter = false;
    const int64_t key = add(reminder);
    Schedule changed = *loadSchedule(file.db(), key);
    changed.rule = Rule::everyWeeks(1, day("2026-03-02"));
    // On Mar 10 the reminders of Jan 31 and Feb 28 are unanswered, so the edit splits the
    // schedule: the old row keeps them and the new rule gets a row and key of its own.
    const InsertResult saved = saveEdit(file.db(), changed, day("2026-03-10"));
    ASSERT_TRUE(saved) << saved.result.why();
    EXPECT_NE(saved.key, key);
    const auto old = loadSchedule(file.db(), key);
    // Asking as far as 2027 shows that the old part has ended: it yields the two open reminders
    // and no Mar 31.
    EXPECT_EQ(texts(dueDays(*old, day("2027-01-01"))), (std::vector<std::string>{"2026-01-31", "2026-02-28"}));
    // The weekly rule falls on Mar 2, 9 and 16, and the first of these not before the day of the
    // edit is Mar 16.
    EXPECT_EQ(loadSchedule(file.db(), saved.key)->nextDue, day("2026-03-16"));
}

TEST_F(ScheduleStoreTest, DeletingKeepsTheEntriesItMade) {
    const int64_t key = add(rent());
    EXPECT_EQ(catchUp("2026-03-31").entered, 3);
    EXPECT_TRUE(deleteSchedule(file.db(), key));
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblSchedules"), "0");
    // The claims go with their schedule, while the ledger rows stay.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblScheduleOccurrences"), "0");
    EXPECT_EQ(entries().size(), 3u);
    // For a key that no longer exists, each of these calls answers false.
    EXPECT_FALSE(deleteSchedule(file.db(), key));
    EXPECT_FALSE(skipNext(file.db(), key));
    EXPECT_FALSE(resumeSchedule(file.db(), key, day("2026-03-31")));
}

// Catch-ups on connections of their own at once, as two starts would: the second waits for the
// first's transaction and then finds every occurrence claimed.
TEST_F(ScheduleStoreTest, CatchUpsRacingEnterEachOccurrenceOnce) {
    for (int i = 0; i < 20; ++i) {
        Schedule daily = rent();
        // The intervals cycle through 1, 2 and 3 days, so of the 20 schedules seven are daily,
        // seven run every 2 days and six every 3 days.
        daily.rule = Rule::everyDays(1 + i % 3, day("2026-01-01"));
        add(daily);
    }
    std::vector<std::thread> racers;
    // Sized before the threads start, so each racer writes its own slot and the vector never
    // reallocates under them; no lock is needed.
    std::vector<EnterResult> results(4);
    for (std::size_t r = 0; r < results.size(); ++r)
        racers.emplace_back([&, r] {
            // Connection, zone and writer are all made inside the thread, so the racers meet only
            // in the file itself.
            Database own;
            own.open(file.path());
            const Zone zone = *Zone::named("Europe/Berlin");
            results[r] = enterDue(own, day("2026-02-28"), zone, ledgerWriter(own));
        });
    // The results may be read only after every racer has been joined.
    for (auto& racer : racers) racer.join();
    int entered = 0;
    for (const EnterResult& result : results) {
        EXPECT_TRUE(result.result) << result.result.why();
        entered += result.entered;
    }
    // Four numbers have to agree: the entries the racers report, the claims, the ledger rows and
    // the distinct memos. A memo names one schedule and day, so fewer distinct memos than rows
    // would mean a day entered twice.
    const std::string expected = file.scalar("SELECT count(*) FROM tblScheduleOccurrences");
    EXPECT_EQ(std::to_string(entered), expected);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblTransactions"), expected);
    EXPECT_EQ(file.scalar("SELECT count(DISTINCT memo) FROM tblTransactions"), expected);
    // Seven daily, seven every 2 days and six every 3 days from Jan 1 to Feb 28.
    EXPECT_EQ(expected, std::to_string(7 * 59 + 7 * 30 + 6 * 20));
}
