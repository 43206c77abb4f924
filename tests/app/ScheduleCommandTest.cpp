// `brindlet schedule` as a script and a system timer run it: the real executable on a working
// file of the test's own, "today" moved with faketime, killed and raced.
#include "BrindletProcess.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>

using namespace brindlet;
using namespace brindlet::test;

namespace {

struct Answer {
    int status;
    QString out, err;
};

// The loader only warns about a preload it cannot find and goes on with the real clock, so the
// library has to be at this very path.
constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// Each test gets its own fixture, and with it a new folder and a fresh ledger. The runs of one
// test share nothing but that folder: brindlet() runs one command to its end, and the next one,
// like rows(), sees its work only through the file.
class ScheduleCommandTest : public ::testing::Test {
protected:
    // The folder member is declared last but still built before this body, which needs it. The
    // ledger is stopped before the copy, so the file is complete and no longer in use.
    ScheduleCommandTest() {
        TestLedger ledger;
        ledger.start();
        ledger.stop();
        std::filesystem::create_directories(dataFolder().toStdString());
        std::filesystem::copy_file(ledger.documentsFolder() + "/" + kDatabaseFileName, workingFile().toStdString());
    }

    QString dataFolder() const { return folder.filePath("data/Brindlet"); }
    QString workingFile() const { return dataFolder() + "/" + kDatabaseFileName; }

    // The executable on this ledger in Berlin, its clock at `now` ("2027-03-15 10:00:00") when given.
    void prepare(ChildProcess& child, const QString& now) const {
        child.environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        child.environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        child.environment.insert("TZ", "Europe/Berlin");
        child.environment.insert("LANG", "C.UTF-8");
        if (now.isEmpty()) return;
        child.environment.insert("LD_PRELOAD", kFakeTime);
        // With the @ the clock starts at this time and runs on, where a bare time would stand
        // still; the midnight test depends on that.
        child.environment.insert("FAKETIME", "@" + now);
        // Timeouts and timers that go by the monotonic clock keep their real length.
        child.environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        // The sanitizer build's runtime would insist on coming first; the clock library only
        // stands in for the time calls.
        const QString sanitizer = child.environment.value("ASAN_OPTIONS");
        // Adds to the options already set: detect_leaks=1 becomes
        // detect_leaks=1:verify_asan_link_order=0, and an empty value gets no leading colon.
        child.environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") +
                                                     "verify_asan_link_order=0");
    }

    Answer brindlet(const QStringList& arguments, const QString& now = {}) {
        ChildProcess child(BRINDLET_EXECUTABLE);
        prepare(child, now);
        EXPECT_TRUE(child.run(arguments)) << arguments.join(' ').toStdString();
        return {child.process.exitCode(), QString::fromUtf8(child.process.readAllStandardOutput()),
                QString::fromUtf8(child.process.readAllStandardError())};
    }

    // Opens the file anew at each call, so a poll in waitFor() sees what the program has committed
    // since the last one.
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        Database file;
        EXPECT_EQ(file.open(workingFile().toStdString()), SQLITE_OK);
        return rowsOf(file.handle(), sql);
    }
    // The local days of the entries of a category, oldest first.
    std::vector<std::string> entryDays(const std::string& category) {
        std::vector<std::string> found;
        // Dates are stored as seconds in UTC, and one hour is Berlin's winter offset. In summer
        // the result is an hour behind local time, which still gives the right day unless the
        // entry lies in the first hour after midnight.
        for (const auto& row : rows("SELECT date(date, 'unixepoch', '+1 hour') FROM tblTransactions WHERE category='" +
                                    category + "' ORDER BY date"))
            found.push_back(row[0]);
        return found;
    }
    // One row for each action, not for each entry: this is how the tests tell one catch-up from
    // several.
    std::vector<std::string> actions() {
        std::vector<std::string> names;
        for (const auto& row : rows("SELECT name FROM tblJournal ORDER BY ID")) names.push_back(row[0]);
        return names;
    }

    QTemporaryDir folder;
};

// Some months have no day 31, so this schedule shows the fallback: November gives the 30th, and
// December the 31st again.
const QStringList kRentOn31st = {"schedule", "add",     "--category", "Rent",   "--amount", "900", "--every",
                                 "1",        "months",  "--on-day",   "31",     "--from",   "2026-10-31"};

TEST_F(ScheduleCommandTest, AddPrintsTheScheduleAndListShowsEach) {
    const Answer added = brindlet(kRentOn31st);
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    // Without --earn an amount counts as spent, hence the minus. The date is the first occurrence,
    // taken from --from and not from the clock.
    EXPECT_EQ(added.out, "1  2026-10-31  -900.00  Rent  every 1 months on day 31 from 2026-10-31\n");
    EXPECT_EQ(added.err, "");
    const Answer salary =
        brindlet({"schedule", "add", "--category", "Salary", "--subcategory", "Acme", "--amount", "2500.5", "--earn",
                  "--every", "2", "weeks", "--from", "2026-11-06", "--count", "6", "--remind"});
    EXPECT_EQ(salary.out, "2  2026-11-06  +2500.50  Salary/Acme  every 2 weeks from 2026-11-06 6 times  remind\n");
    const Answer listed = brindlet({"schedule", "list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, added.out + salary.out);
    EXPECT_TRUE(entryDays("Rent").empty()); // add enters nothing: run, or the window, does
}

// Closed from October to mid-March: one run enters every month end once, in one action; a
// second run, a clock set back and one set forward again enter nothing twice and miss nothing.
TEST_F(ScheduleCommandTest, RunCatchesUpMonthsOnceThroughAClockSetBackAndForward) {
    ASSERT_EQ(brindlet(kRentOn31st).status, 0);
    const QString march = "2027-03-15 10:00:00";
    Answer run = brindlet({"schedule", "run"}, march);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Due on 15 March: 31 October, 30 November, 31 December, 31 January and 28 February. The next,
    // 31 March, still lies ahead.
    EXPECT_EQ(run.out, "Entered 5 scheduled entries\n");
    const std::vector<std::string> months = {"2026-10-31", "2026-11-30", "2026-12-31", "2027-01-31", "2027-02-28"};
    EXPECT_EQ(entryDays("Rent"), months);
    EXPECT_EQ(actions(), std::vector<std::string>{"Enter 5 scheduled entries"});

    EXPECT_EQ(brindlet({"schedule", "run"}, march).out, "Entered 0 scheduled entries\n");
    // The last entry is already later than this clock; going back must neither enter October again
    // nor move the schedule back.
    EXPECT_EQ(brindlet({"schedule", "run"}, "2026-11-01 08:00:00").out, "Entered 0 scheduled entries\n");
    // Half past midnight in Berlin's summer time is 22:30 UTC on 30 March, so the entry comes only
    // if the local day decides.
    EXPECT_EQ(brindlet({"schedule", "run"}, "2027-03-31 00:30:00").out, "Entered 1 scheduled entry\n");
    EXPECT_EQ(brindlet({"schedule", "run"}, "2027-05-01 12:00:00").out, "Entered 1 scheduled entry\n");
    std::vector<std::string> all = months;
    all.insert(all.end(), {"2027-03-31", "2027-04-30"});
    EXPECT_EQ(entryDays("Rent"), all);
    // The 14 characters are the number, two spaces, the date and a space. After 30 April the
    // schedule returns to the 31st.
    EXPECT_EQ(brindlet({"schedule", "list"}).out.left(14), "1  2027-05-31 ");
    // The catch-up of five and two single entries; the runs that entered nothing left no action.
    EXPECT_EQ(actions().size(), 3u);
}

TEST_F(ScheduleCommandTest, TwoRunsAtOnceEnterEachOccurrenceOnce) {
    ASSERT_EQ(brindlet({"schedule", "add", "--category", "Coffee", "--amount", "3.20", "--every", "1", "days",
                        "--from", "2025-01-01"})
                  .status,
              0);
    for (int round = 0; round < 3; ++round) {
        // 15 January, 15 February and 15 March 2026, so each round has new days to enter: 380,
        // then 31, then 28.
        const QString now = QString("2026-0%1-15 12:00:00").arg(round + 1);
        ChildProcess first(BRINDLET_EXECUTABLE), second(BRINDLET_EXECUTABLE);
        prepare(first, now);
        prepare(second, now);
        first.start({"schedule", "run"});
        second.start({"schedule", "run"});
        ASSERT_TRUE(first.process.waitForFinished(60000));
        ASSERT_TRUE(second.process.waitForFinished(60000));
        // One of them may find the folder held by the other and refuse; none enters twice.
        EXPECT_TRUE(first.process.exitCode() == 0 || second.process.exitCode() == 0);
    }
    EXPECT_EQ(brindlet({"schedule", "run"}, "2026-03-15 12:00:00").status, 0);
    const auto days = entryDays("Coffee");
    EXPECT_EQ(days.size(), 365u + 31 + 28 + 15);
    // 439 entries, all on different days, from 1 January 2025 to 15 March 2026, which is a span of
    // 439 days: so no day is missing either.
    EXPECT_EQ(std::set<std::string>(days.begin(), days.end()).size(), days.size());
    EXPECT_EQ(days.front(), "2025-01-01");
    EXPECT_EQ(days.back(), "2026-03-15");
}

// Killed at random while it enters years of daily occurrences: each kill leaves all of one
// run's entries or none, and the last run completes the rest, each day once.
TEST_F(ScheduleCommandTest, AKillDuringTheCatchUpLeavesNoDuplicateAndNoGap) {
    ASSERT_EQ(brindlet({"schedule", "add", "--category", "Coffee", "--amount", "3.20", "--every", "1", "days",
                        "--from", "2020-01-01"})
                  .status,
              0);
    // A fixed seed gives the same series of waits each time, from 20 to 319 ms, so the kills are
    // spread over the start and the writing.
    std::mt19937 random(24);
    const QString now = "2026-12-31 12:00:00";
    for (int kill = 0; kill < 8; ++kill) {
        ChildProcess child(BRINDLET_EXECUTABLE);
        prepare(child, now);
        child.start({"schedule", "run"});
        ASSERT_TRUE(child.process.waitForStarted(10000));
        QThread::msleep(20 + random() % 300);
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        // The process has to be gone before this. Reading the file lets SQLite undo a transaction
        // the kill cut short, so only committed rows are counted.
        const auto days = entryDays("Coffee");
        // Seven years of 365 days and the leap days of 2020 and 2024 make 2557. Once one run has
        // got through, the later rounds find nothing due and the count stays.
        EXPECT_TRUE(days.empty() || days.size() == 2557u) << days.size();
    }
    EXPECT_EQ(brindlet({"schedule", "run"}, now).status, 0);
    const auto days = entryDays("Coffee");
    ASSERT_EQ(days.size(), 2557u); // 2020-01-01 to 2026-12-31
    EXPECT_EQ(std::set<std::string>(days.begin(), days.end()).size(), days.size());
    // One action for all the days: had a run committed in parts, there would be more.
    EXPECT_EQ(actions(), std::vector<std::string>{"Enter 2557 scheduled entries"});
}

TEST_F(ScheduleCommandTest, ABadArgumentGetsOneLineStatusTwoAndChangesNothing) {
    const QStringList rent = {"--category", "Rent", "--amount", "900", "--every", "1", "months"};
    // The arguments after "schedule", and the message after its prefix. Only one problem is told
    // at a time: add with nothing but --category also lacks --every and --from, yet just --amount
    // is named.
    const std::pair<QStringList, QString> cases[] = {
        {{}, "add, list or run is needed (see brindlet schedule --help)"},
        {{"remove"}, "unknown form \"remove\" (see brindlet schedule --help)"},
        {{"list", "all"}, "unknown argument \"all\""},
        {{"run", "--now"}, "unknown argument \"--now\""},
        {{"add", "--category", "Rent"}, "--amount is needed"},
        {QStringList{"add"} + rent, "--from is needed"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-02-30"}, "--from \"2026-02-30\" is not a date YYYY-MM-DD"},
        {{"add", "--category", "Rent", "--amount", "-5", "--every", "1", "days", "--from", "2026-01-01"},
         "--amount \"-5\" is not an amount above zero"},
        {{"add", "--category", "Rent", "--amount", "ten", "--every", "1", "days", "--from", "2026-01-01"},
         "--amount \"ten\" is not an amount above zero"},
        {{"add", "--category", "Rent", "--amount", "5", "--every", "1", "fortnights", "--from", "2026-01-01"},
         "--every 1 \"fortnights\": the unit is days, weeks, months or years"},
        {{"add", "--category", "Rent", "--amount", "5", "--every", "0", "days", "--from", "2026-01-01"},
         "--every must be a number from 1 to 999"},
        {{"add", "--category", "Rent", "--amount", "5", "--every", "1", "weeks", "--last-day", "--from", "2026-01-01"},
         "--on-day and --last-day are for months and years"},
        {QStringList{"add"} + rent + QStringList{"--on-day", "32", "--from", "2026-01-01"}, "--on-day must be a day from 1 to 31"},
        {QStringList{"add"} + rent + QStringList{"--on-day", "3", "--last-day", "--from", "2026-01-01"},
         "give --on-day or --last-day, not both"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--until", "2025-01-01"}, "--until is before --from"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--until", "2027-01-01", "--count", "3"},
         "give --until or --count, not both"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--count", "0"}, "--count must be a number from 1 up"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--remind=yes"}, "--remind takes no value"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--memo"}, "--memo needs a value"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--amount", "4"}, "--amount is given twice"},
        {QStringList{"add"} + rent + QStringList{"--from", "2026-01-01", "--account", "2"}, "unknown argument \"--account\""},
    };
    // Taken once before the loop and compared once after it, so a stray write in any of the cases
    // shows, even one that leaves the rows alike.
    const QByteArray before = fileBytes(workingFile());
    for (const auto& [arguments, message] : cases) {
        const Answer answer = brindlet(QStringList{"schedule"} + arguments);
        // 2 is the status for a bad command line; a refusal because the data folder is held gives
        // 1.
        EXPECT_EQ(answer.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(answer.err, "brindlet schedule: " + message + "\n") << arguments.join(' ').toStdString();
        EXPECT_EQ(answer.out, "");
    }
    EXPECT_EQ(fileBytes(workingFile()), before);
}

TEST_F(ScheduleCommandTest, HelpShowsTheUsage) {
    for (const QStringList& arguments : {QStringList{"schedule", "--help"}, QStringList{"schedule", "add", "-h"}}) {
        const Answer answer = brindlet(arguments);
        EXPECT_EQ(answer.status, 0);
        EXPECT_TRUE(answer.out.startsWith("Usage: brindlet schedule add --category C")) << answer.out.toStdString();
        EXPECT_EQ(answer.err, "");
    }
    EXPECT_TRUE(brindlet({"--help"}).out.contains("brindlet schedule"));
}

// The window holds the data folder, and entered what was due itself at its start.
TEST_F(ScheduleCommandTest, EveryFormRefusesWhileAWindowHoldsTheDataFolder) {
    ASSERT_EQ(brindlet(kRentOn31st).status, 0);
    ChildProcess window(BRINDLET_EXECUTABLE);
    // At this date 31 October and 30 November are due, which are the two entries waited for below.
    prepare(window, "2026-12-05 09:00:00");
    window.start();
    ASSERT_TRUE(window.process.waitForStarted(10000));
    ASSERT_TRUE(window.waitFor([&] { return QFile::exists(dataFolder() + "/Brindlet.lock"); }));
    // The window writes these entries itself, so the bytes are copied only after them; an earlier
    // copy would differ at the end for that reason alone.
    ASSERT_TRUE(window.waitFor([&] { return entryDays("Rent").size() == 2; }));
    const QByteArray bytes = fileBytes(workingFile());
    for (const QStringList& arguments : {QStringList{"schedule", "run"}, QStringList{"schedule", "list"}, kRentOn31st}) {
        // By June six more month ends are due, 31 December to 31 May, so a run that got past the
        // lock would change the file.
        const Answer answer = brindlet(arguments, "2027-06-01 09:00:00");
        EXPECT_EQ(answer.status, 1);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "brindlet schedule: Brindlet is already running with this data folder. Use the window "
                              "that is open, or quit it first.\n");
    }
    EXPECT_EQ(fileBytes(workingFile()), bytes);
    ::kill(static_cast<pid_t>(window.process.processId()), SIGTERM);
    ASSERT_TRUE(window.process.waitForFinished(10000));
    EXPECT_EQ(entryDays("Rent"), (std::vector<std::string>{"2026-10-31", "2026-11-30"}));
}

// The window open across midnight enters the new day's occurrence soon after it begins.
TEST_F(ScheduleCommandTest, AWindowOpenAcrossMidnightEntersTheNewDay) {
    ASSERT_EQ(brindlet({"schedule", "add", "--category", "Coffee", "--amount", "3.20", "--every", "1", "days",
                        "--from", "2026-12-31"})
                  .status,
              0);
    ChildProcess window(BRINDLET_EXECUTABLE);
    // Three seconds before midnight: the start enters 31 December alone, then the running clock
    // passes into 1 January.
    prepare(window, "2026-12-31 23:59:57");
    window.start();
    ASSERT_TRUE(window.process.waitForStarted(10000));
    ASSERT_TRUE(window.waitFor([&] { return entryDays("Coffee").size() == 1; }));
    // Not an ASSERT, so the window is still ended with SIGTERM when the entry does not come.
    EXPECT_TRUE(window.waitFor([&] { return entryDays("Coffee").size() == 2; }, 20000));
    ::kill(static_cast<pid_t>(window.process.processId()), SIGTERM);
    ASSERT_TRUE(window.process.waitForFinished(10000));
    EXPECT_EQ(entryDays("Coffee"), (std::vector<std::string>{"2026-12-31", "2027-01-01"}));
    EXPECT_EQ(actions(), (std::vector<std::string>{"Enter 1 scheduled entry", "Enter 1 scheduled entry"}));
}

} // namespace
