// Catch-ups in processes of their own, two at once on one file, killed at random moments with
// their clocks going back and forth: afterwards every occurrence is entered exactly once.
#include "Days.h"
#include "ScheduleFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace brindlet;
using namespace brindlet::schedule;
using namespace brindlet::schedule::test;

namespace {

// A value that is unset, not a number, zero or negative falls back to 30 kills, because atoi gives
// 0 for text it can't read.
int killsToMake() {
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

// Gives the new process's ID, or -1 when it could not be spawned. The argument list has to end in
// a null pointer, and seedText has to outlive the call that reads it.
pid_t startChild(const std::string& file, unsigned seed) {
    const std::string seedText = std::to_string(seed);
    char* arguments[] = {const_cast<char*>(CATCH_UP_CHILD), const_cast<char*>(file.c_str()),
                         const_cast<char*>(seedText.c_str()), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, CATCH_UP_CHILD, nullptr, nullptr, arguments, environ) == 0 ? child : -1;
}

// SIGKILL can't be caught, so the child gets no chance to finish or roll back. Waiting for it
// reaps the process and makes sure it has ended before the caller goes on.
void killChild(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

TEST(CatchUpCrash, KilledAndRacingCatchUpsEnterEachOccurrenceExactlyOnce) {
    ScheduleFile file;
    const Rule rules[] = {
        Rule::everyDays(1, day("2026-01-01")),       Rule::everyDays(3, day("2026-01-02")),
        Rule::everyWeeks(1, day("2026-01-06")),      Rule::everyWeeks(2, day("2026-03-27")).endingOn(day("2026-11-01")),
        Rule::everyMonths(1, day("2026-01-31"), 31), Rule::everyMonths(1, day("2026-01-15"), kLastDay).endingAfter(7),
        Rule::everyYears(1, day("2024-02-29")),
    };
    // One copy of the rules gives 365 + 122 + 52 + 16 + 12 + 7 + 3 = 577 occurrences up to the end
    // of 2026, so the four copies give 2308.
    std::map<std::string, int> expected; // memo of each entry that must be there, once
    for (int copy = 0; copy < 4; ++copy)
        for (const Rule& rule : rules) {
            Schedule schedule;
            schedule.category = "Bills";
            schedule.amount = "1.25";
            schedule.accountID = 1;
            schedule.rule = rule;
            const InsertResult added = addSchedule(file.db(), schedule);
            ASSERT_TRUE(added);
            for (const Day d : rule.between(rule.start, day("2026-12-31")))
                ++expected["s" + std::to_string(added.key) + " " + dayText(d)];
        }

    // The fixed seed repeats the children's seeds, the pauses and the choice of victims. Where a
    // kill lands still depends on how the system schedules the processes.
    std::mt19937 random(20260331);
    pid_t children[2];
    for (pid_t& child : children) child = startChild(file.path(), random());
    const int kills = killsToMake();
    int killedMidWrite = 0;
    for (int round = 0; round < kills; ++round) {
        // Between 2 and 31 milliseconds, so kills can fall at different stages of a child's work.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + random() % 30));
        pid_t& victim = children[random() % 2];
        // A failed spawn left -1 here, and kill with -1 would signal every process this user may
        // signal.
        ASSERT_GT(victim, 0);
        killChild(victim);
        // SQLite's rollback journal stands beside the file during a write transaction and outlives
        // a killed writer. Look before starting the replacement, which could roll it back and
        // remove it.
        if (std::filesystem::exists(file.path() + "-journal")) ++killedMidWrite;
        victim = startChild(file.path(), random());
    }
    for (const pid_t child : children) killChild(child);

    // The next start: the file takes back what a kill left half done, then catches up to the end.
    Database next;
    ASSERT_EQ(next.open(file.path()), SQLITE_OK);
    Statement integrity(next.handle(), "PRAGMA integrity_check");
    ASSERT_EQ(integrity.step(), SQLITE_ROW);
    EXPECT_EQ(integrity.columnText(0), "ok");
    // Counted before the last catch-up, which fills in whatever is left and would hide how much
    // the children entered.
    const int64_t enteredByChildren = std::stoll(file.scalar("SELECT count(*) FROM tblTransactions"));
    const EnterResult last = enterDue(next, day("2026-12-31"), *Zone::named("Europe/Berlin"), ledgerWriter(next));
    ASSERT_TRUE(last.result) << last.result.why();

    std::map<std::string, int> found;
    for (const std::string& memo : file.column("SELECT memo FROM tblTransactions")) ++found[memo];
    // Comparing counts by memo catches a missing entry, an unexpected one and a double one, which
    // would count 2 instead of 1.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblScheduleOccurrences"), std::to_string(expected.size()));
    // Each occurrence row must point to the transaction of its own schedule and day. Day 20454
    // times 86400 is 1767225600 seconds, which SQLite's date turns into 2026-01-01.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM tblScheduleOccurrences o JOIN tblTransactions t "
                          "ON t.ID = o.transactionID AND t.memo = 's' || o.scheduleID || ' ' || "
                          "date(o.dueDay * 86400, 'unixepoch')"),
              std::to_string(expected.size()));
    // The kills landed among the writes, not only between them.
    EXPECT_GT(enteredByChildren, 0);
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_FALSE(anyDue(next, day("2026-12-31")));
}
