/*
 * Drives the application's start against working files in different states, then the engine's
 * damage reporting. A test lays a file or folder under a TestLedger's documents folder, launches
 * the app on it, and judges the outcome by the returned problem, by SQL queries, by raw bytes or
 * by file modes. What stands on disk must be ready before the launch, since the launch decides
 * whether the seed is copied. Two tests hold a write lock from a second connection and let it go
 * from a thread, to show that the app waits for it.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so two results can be compared for an untouched file. A
// missing file gives the same empty string as an empty one.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits: a regular
// file's 0100600 becomes 0600. A failed stat answers 0, so a missing file cannot pass for one with
// mode 0600.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs every statement in the text, not just the first. The function returns void because the
// ASSERT macros need that; a failed one leaves this helper but not the test that called it.
void runSql(const std::string& path, const std::string& sql) {
    Database file;
    ASSERT_EQ(file.open(path), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// What a start on an empty file made before the seed copy was mended: the upgrade's three tables
// and its account "Main", none of the seed's tables.
constexpr const char* kSeedlessSql = "CREATE TABLE tblBudgetResetDates(RESETDATE REAL, AccountID INT);"
                                     "CREATE TABLE tblAccounts(ID INTEGER PRIMARY KEY, Name TEXT, SetDefault TEXT);"
                                     "INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Main', '1');"
                                     "CREATE TABLE tblPIN(ID INTEGER PRIMARY KEY, PIN TEXT);";

class WorkingFileTest : public ::testing::Test {
protected:
    std::string working() const { return ledger.documentsFolder() + "/" + kDatabaseFileName; }
    void prepareFolder() { fs::create_directories(ledger.documentsFolder()); }
    // Not started by the fixture, so a test can still arrange the folder before the first launch.
    TestLedger ledger;
};

} // namespace

TEST_F(WorkingFileTest, AnEmptyOrSeedlessWorkingFileIsReplacedByTheSeed) {
    struct Case {
        const char* what;
        std::string sql;
    };
    // Each case gets its own ledger, so the second start cannot find the file the first one left.
    for (const Case& c : {Case{"zero bytes", ""}, Case{"seedless", kSeedlessSql}}) {
        TestLedger fresh;
        fs::create_directories(fresh.documentsFolder());
        const std::string path = fresh.documentsFolder() + "/" + kDatabaseFileName;
        // Opening and closing the stream leaves a file of zero bytes. The first case stops there,
        // as its SQL is empty; the second builds the three tables into it.
        std::ofstream(path).close();
        if (!c.sql.empty()) runSql(path, c.sql);
        ASSERT_FALSE(fresh.app().applicationDidFinishLaunching().has_value()) << c.what;
        // kSeedlessSql creates no tblCategories, so rows in it can only have come with the seed.
        EXPECT_NE(fresh.scalar("SELECT count(*) FROM tblCategories"), "0") << c.what;
        // The whole row set is compared, so a second "Main" beside the first would fail as well as
        // a missing one.
        EXPECT_EQ(fresh.rows("SELECT ID, Name FROM tblAccounts"),
                  (std::vector<std::vector<std::string>>{{"1", "Main"}}))
            << c.what;
        EXPECT_FALSE(fs::exists(path + ".partial")) << c.what;
    }
}

TEST_F(WorkingFileTest, ASeedlessFileWithAnythingOfTheUsersIsNeverReplaced) {
    // Each statement adds one thing to the seedless file that a bare start would not have made: a
    // PIN, a second account, a renamed account, a reset date, a further table. One alone must be
    // enough to keep the file.
    for (const char* users : {"INSERT INTO tblPIN (PIN) VALUES ('1234')",
                              "INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Savings', '0')",
                              "UPDATE tblAccounts SET Name = 'Everyday'",
                              "INSERT INTO tblBudgetResetDates VALUES (1767268800, 1)", "CREATE TABLE notes(t TEXT)"}) {
        TestLedger fresh;
        fs::create_directories(fresh.documentsFolder());
        const std::string path = fresh.documentsFolder() + "/" + kDatabaseFileName;
        runSql(path, std::string(kSeedlessSql) + users);
        // Taken after the SQL has run and before the launch. Comparing bytes also catches a change
        // that no query on the rows would show, such as a table added before the start gave up.
        const std::string before = fileBytes(path);
        const auto problem = fresh.app().applicationDidFinishLaunching();
        ASSERT_TRUE(problem.has_value()) << users;
        EXPECT_EQ(problem->problem, "The table tblTransactions is missing, and Brindlet cannot add it.") << users;
        EXPECT_EQ(fileBytes(path), before) << users;
    }
}

TEST_F(WorkingFileTest, TheFirstCopyAndTheFoldersWeMakeAreTheOwnersOnly) {
    ASSERT_FALSE(ledger.app().applicationDidFinishLaunching().has_value());
    EXPECT_EQ(modeOf(working()), 0600u);
    EXPECT_EQ(modeOf(ledger.documentsFolder()), 0700u);
    // A folder that was there before keeps the mode its owner gave it.
    TestLedger other;
    // The folder is made before the launch and its mode set with chmod, which the umask does not
    // alter. The file copied into it still has to be 0600, whatever the folder allows.
    fs::create_directories(other.documentsFolder());
    ::chmod(other.documentsFolder().c_str(), 0750);
    ASSERT_FALSE(other.app().applicationDidFinishLaunching().has_value());
    EXPECT_EQ(modeOf(other.documentsFolder()), 0750u);
    EXPECT_EQ(modeOf(other.documentsFolder() + "/" + kDatabaseFileName), 0600u);
}

TEST_F(WorkingFileTest, AFileOfTheUsersIsNeitherReplacedNorChanged) {
    ASSERT_FALSE(ledger.app().applicationDidFinishLaunching().has_value());
    // Emptied tables are not missing tables: after the restart the count must still be 0, or the
    // user's deletions would have been undone by a new copy of the seed.
    ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
    ledger.restart();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblCategories"), "0");
}

TEST_F(WorkingFileTest, AWriterHoldingTheFileForAMomentIsWaitedFor) {
    ledger.start();
    Database other;
    ASSERT_EQ(other.open(working()), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the app's insert meets it for about 300 ms.
    // Without a wait the insert would fail as busy and the row "waited" would be absent.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
    ASSERT_EQ(other.run("INSERT INTO tblAccounts (Name, SetDefault) VALUES ('Backup', '0')"), SQLITE_DONE);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.run("COMMIT");
    });
    ledger.app().addTransaction(SpendSubCategory("Food", ""), "1.00", "", "waited", "");
    // Joined before the counts, so the other writer's COMMIT is done by then. The thread uses
    // `other` by reference, and a thread still joinable when destroyed would end the program.
    release.join();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE MEMO = 'waited'"), "1");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblAccounts WHERE Name = 'Backup'"), "1");
}

TEST_F(WorkingFileTest, AStartWaitsForAWriterHoldingTheFileForAMoment) {
    // The first start puts a complete working file in place, so the second one meets only the
    // lock.
    ledger.start();
    ledger.stop();
    Database other;
    ASSERT_EQ(other.open(working()), SQLITE_OK);
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.run("ROLLBACK");
    });
    AppDelegate again(AppEnvironment{ledger.documentsFolder(), BRINDLET_SEED_DIR, ledger.settingsFile(), nullptr});
    const auto problem = again.applicationDidFinishLaunching();
    release.join();
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // problem to read.
    EXPECT_FALSE(problem.has_value()) << problem->problem;
    EXPECT_EQ(again.currentAccountName(), "Main");
    again.applicationWillTerminate();
}

TEST(DamageWatch, AnyDamagedPageTheEngineMeetsIsReported) {
    // SQLite takes most of its global configuration only while it is shut down, so the watch is
    // set up between the shutdown and the new initialization. No connection may be open at this
    // point.
    sqlite3_shutdown();
    ASSERT_TRUE(watchForDamage());
    sqlite3_initialize();
    std::vector<std::string> reports;
    setDamageHandler([&](const std::string& message) { reports.push_back(message); });
    resetDamageSeen();

    TestLedger ledger;
    ledger.start();
    // 400 rows with a memo of 200 characters each make 80,000 bytes, at least twenty pages of
    // 4096, so the table has leaves well away from both ends.
    ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO tblTransactions (category, amount, income, date, AccountID, MEMO) "
                "SELECT 'Food', '1.00', '0', 1767268800 + i, 1, printf('%.200c', 'x') FROM n");
    const std::string path = ledger.documentsFolder() + "/" + kDatabaseFileName;
    // A leaf in the middle of the table: neither its first nor its last row is there.
    const std::string middlePage = ledger.scalar(
        "SELECT pageno FROM dbstat WHERE name = 'tblTransactions' AND pagetype = 'leaf' ORDER BY pageno "
        "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name = 'tblTransactions' AND pagetype = 'leaf')");
    ledger.stop();
    EXPECT_FALSE(damageSeen());

    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite counts pages from 1, so page n begins at (n - 1) * 4096: page 12 at byte 45056.
        // The stream is opened for reading and writing because output alone would truncate the
        // file.
        file.seekp((std::stoll(middlePage) - 1) * 4096);
        file << std::string(4096, '\x7f');
    }
    Database damaged;
    ASSERT_EQ(damaged.open(path), SQLITE_OK);
    EXPECT_FALSE(checkWorkingFile(path).has_value()); // the cheap check does not read that far
    EXPECT_FALSE(damageSeen());
    // NOT INDEXED forces a walk through the table itself, which must reach the overwritten leaf;
    // an index could have answered without it.
    damaged.run("SELECT sum(length(MEMO)) FROM tblTransactions NOT INDEXED");
    EXPECT_TRUE(damageSeen());
    EXPECT_FALSE(reports.empty());
    // The handler holds a reference to the local `reports`, so it must be gone before the test
    // returns.
    setDamageHandler(nullptr);
}
