/*
 * Exercises the thin layer over SQLite: the connection, the prepared statement that owns its
 * engine handle, and the transaction that ends with its scope. The tests run against a real file
 * in a temporary folder and ask the engine itself, through its list of open statements, whether
 * handles were released. Errors are checked as return codes and as messages, because a statement
 * that could not be prepared still accepts calls and answers SQLITE_MISUSE. The last test covers
 * the step hook, by which other tests can make a chosen statement fail.
 */
#include "db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace brindlet {
namespace {

// A fresh file with one table, opened as the program opens its working file.
class DatabaseTest : public ::testing::Test {
protected:
    // EXPECT and not ASSERT, since a constructor cannot hold the return that ASSERT needs. The
    // column v has no declared type, so SQLite stores a value as the kind it was bound as.
    DatabaseTest() {
        EXPECT_EQ(db.open(folder.filePath("ledger.sql").toStdString()), SQLITE_OK);
        EXPECT_TRUE(db.execute("CREATE TABLE t(ID INTEGER PRIMARY KEY, v)"));
    }
    // How many statements of the connection are still prepared.
    int openStatements() const {
        int count = 0;
        // Asking for the statement after null gives the first one. Each counts until it is
        // finalized, whether or not it was ever stepped.
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
            ++count;
        return count;
    }
    std::string valueOf(int64_t id) {
        Statement read(&db, "SELECT v FROM t WHERE ID=?");
        read.bindInt64(1, id);
        // The marker keeps a missing row apart from a row that holds an empty text.
        return read.step() == SQLITE_ROW ? read.columnText(0) : "(no row)";
    }
    int64_t rowCount() {
        Statement count(&db, "SELECT count(*) FROM t");
        return count.step() == SQLITE_ROW ? count.columnInt64(0) : -1;
    }

    // Declared before the connection and so destroyed after it: the folder is removed last.
    QTemporaryDir folder;
    Database db;
};

TEST_F(DatabaseTest, BindsEachKindByPositionAndCopiesTexts) {
    Statement insert(&db, "INSERT INTO t(ID, v) VALUES(?, ?)");
    std::string text = "12,50";
    // Five billion is past the 32-bit limit of 2,147,483,647, so a key cut down on the way in or
    // out would show. ID is the table's rowid, which is why lastInsertRowId() returns it.
    insert.bindInt64(1, 5'000'000'000);
    insert.bindText(2, text);
    text = "overwritten"; // the engine kept its own copy
    ASSERT_EQ(insert.step(), SQLITE_DONE);
    EXPECT_EQ(db.lastInsertRowId(), 5'000'000'000);
    EXPECT_EQ(valueOf(5'000'000'000), "12,50");

    struct Case {
        const char* name;
        std::function<int(Statement&)> bind;
        const char* typeof_;
        std::string text;
    };
    // The text with a zero byte in the middle is three bytes long. Treated as a C string it would
    // come back as "a", so the case proves that binding and reading both go by length.
    const Case cases[] = {
        {"int", [](Statement& s) { return s.bindInt(1, -7); }, "integer", "-7"},
        {"double", [](Statement& s) { return s.bindDouble(1, 1767268800.5); }, "real", "1767268800.5"},
        {"null", [](Statement& s) { return s.bindNull(1); }, "null", ""},
        {"text", [](Statement& s) { return s.bindText(1, std::string_view("a\0b", 3)); }, "text",
         std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        // ?1 stands in both columns, so a single bind fills the type and the value.
        Statement select(&db, "SELECT typeof(?1), ?1");
        ASSERT_EQ(c.bind(select), SQLITE_OK) << c.name;
        ASSERT_EQ(select.step(), SQLITE_ROW) << c.name;
        EXPECT_EQ(select.columnText(0), c.typeof_) << c.name;
        EXPECT_EQ(select.columnText(1), c.text) << c.name;
        // A null reads as "" through columnText, the same as an empty text; only this call tells
        // them apart.
        EXPECT_EQ(select.columnIsNull(1), std::string(c.typeof_) == "null") << c.name;
    }
}

TEST_F(DatabaseTest, AStatementWithoutADatabaseAnswersMisuseAndSaysWhy) {
    const Database* none = nullptr;
    Statement statement(none, "SELECT 1");
    EXPECT_FALSE(statement.isPrepared());
    EXPECT_EQ(statement.bindText(1, "x"), SQLITE_MISUSE);
    EXPECT_EQ(statement.step(), SQLITE_MISUSE);
    EXPECT_EQ(statement.errorMessage(), kNoDatabaseMessage);
    EXPECT_EQ(statement.columnText(0), "");
    EXPECT_FALSE(writeResultOf(statement, statement.step()));

    // A Database that was never opened has to behave like none at all, both through a Statement
    // and through run().
    Database closed;
    Statement onClosed(&closed, "SELECT 1");
    EXPECT_EQ(onClosed.step(), SQLITE_MISUSE);
    EXPECT_EQ(closed.run("SELECT 1"), SQLITE_MISUSE);
}

TEST_F(DatabaseTest, AFailedPreparationKeepsTheEnginesMessage) {
    Statement statement(&db, "SELECT x FROM nowhere");
    EXPECT_FALSE(statement.isPrepared());
    EXPECT_NE(statement.errorMessage().find("no such table"), std::string::npos) << statement.errorMessage();
    EXPECT_EQ(statement.step(), SQLITE_MISUSE);
}

TEST_F(DatabaseTest, MovesHandTheStatementOverAndFinalizeWhatTheTargetHeld) {
    Statement first(&db, "SELECT 1");
    Statement second(&db, "SELECT 2");
    ASSERT_EQ(openStatements(), 2);

    Statement moved(std::move(first));
    // Using the moved-from object is intended: it has to be left unprepared and not share the
    // handle, which would otherwise be finalized twice.
    EXPECT_FALSE(first.isPrepared());
    EXPECT_EQ(first.step(), SQLITE_MISUSE);
    ASSERT_EQ(moved.step(), SQLITE_ROW);
    EXPECT_EQ(moved.columnInt(0), 1);
    // Still two, so the move passed the handle on and did not prepare the SQL a second time.
    EXPECT_EQ(openStatements(), 2);

    moved = std::move(second); // "SELECT 1" is finalized, "SELECT 2" lives on in `moved`
    EXPECT_EQ(openStatements(), 1);
    EXPECT_FALSE(second.isPrepared());
    ASSERT_EQ(moved.step(), SQLITE_ROW);
    EXPECT_EQ(moved.columnInt(0), 2);
    EXPECT_EQ(moved.sql(), "SELECT 2");
}

TEST_F(DatabaseTest, FinalizeAndDestructionReleaseTheStatement) {
    {
        Statement kept(&db, "SELECT 1");
        Statement ended(&db, "SELECT 2");
        ASSERT_EQ(openStatements(), 2);
        ended.finalize();
        EXPECT_EQ(openStatements(), 1);
        EXPECT_EQ(ended.step(), SQLITE_MISUSE);
        ended.finalize(); // twice is harmless
    }
    // `kept` was released by its destructor and `ended` by the explicit call before it.
    EXPECT_EQ(openStatements(), 0);
    // Re-preparing finalizes the statement held before.
    Statement reused(&db, "SELECT 1");
    reused.prepare(&db, "SELECT 3");
    EXPECT_EQ(openStatements(), 1);
    ASSERT_EQ(reused.step(), SQLITE_ROW);
    EXPECT_EQ(reused.columnInt(0), 3);
}

TEST_F(DatabaseTest, ResetLetsAStatementRunAgainWithItsBindings) {
    Statement insert(&db, "INSERT INTO t(v) VALUES(?)");
    insert.bindText(1, "same");
    ASSERT_EQ(insert.step(), SQLITE_DONE);
    // A statement that has run to its end is made ready again by reset. The engine keeps the
    // bindings, so the second step inserts "same" once more without a new bind.
    insert.reset();
    ASSERT_EQ(insert.step(), SQLITE_DONE);
    EXPECT_EQ(rowCount(), 2);
    // Counts the rows of the latest INSERT alone, hence 1 although the table now has two.
    EXPECT_EQ(db.changes(), 1);
}

TEST_F(DatabaseTest, ATransactionRollsBackAtScopeExitUnlessCommitted) {
    {
        SqlTransaction unit(db);
        ASSERT_TRUE(unit.isActive());
        ASSERT_TRUE(db.execute("INSERT INTO t(v) VALUES('dropped')"));
    }
    EXPECT_EQ(rowCount(), 0);
    {
        SqlTransaction unit(db);
        ASSERT_TRUE(db.execute("INSERT INTO t(v) VALUES('kept')"));
        EXPECT_TRUE(unit.commit());
        EXPECT_FALSE(unit.isActive());
        // The first commit ended the unit. A second must be refused with its own message and not
        // report a success for work it did not do.
        const WriteResult again = unit.commit();
        EXPECT_FALSE(again);
        EXPECT_EQ(again.why(), kAlreadyEndedMessage);
    }
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DatabaseTest, ATransactionThatCannotBeginSaysWhyAndCommitsNothing) {
    // Another connection holds the file for writing, and this one does not wait.
    Database other;
    ASSERT_EQ(other.open(folder.filePath("ledger.sql").toStdString(), SQLITE_OPEN_READWRITE, false), SQLITE_OK);
    // `db` takes the write lock. That `blocked` fails at its beginning, and not at a later write,
    // shows that SqlTransaction asks for the lock straight away.
    ASSERT_TRUE(db.execute("BEGIN IMMEDIATE"));
    {
        SqlTransaction blocked(other);
        EXPECT_FALSE(blocked.isActive());
        EXPECT_FALSE(blocked.began());
        EXPECT_NE(blocked.began().why().find("locked"), std::string::npos) << blocked.began().why();
        // Commit repeats the reason the beginning failed, so a caller that checks only the commit
        // still learns of the lock.
        EXPECT_EQ(blocked.commit().why(), blocked.began().why());
    }
    EXPECT_TRUE(db.execute("ROLLBACK"));
}

// SQLITE_OK tells the statement to go on to the engine; any other code is returned as the result
// of the step.
int failInserts(std::string_view sql) { return sql.starts_with("INSERT") ? SQLITE_FULL : SQLITE_OK; }

TEST_F(DatabaseTest, TheStepHookAnswersInPlaceOfTheEngineOnlyWhileInstalled) {
    // The hook is shared by all statements, so it has to be removed again, or the inserts of later
    // tests would fail too.
    Statement::setStepHook(&failInserts);
    Statement insert(&db, "INSERT INTO t(v) VALUES('x')");
    EXPECT_EQ(insert.step(), SQLITE_FULL);
    EXPECT_EQ(insert.errorMessage(), sqlite3_errstr(SQLITE_FULL));
    Statement select(&db, "SELECT 1");
    EXPECT_EQ(select.step(), SQLITE_ROW);
    Statement::setStepHook(nullptr);

    insert.reset();
    EXPECT_EQ(insert.step(), SQLITE_DONE);
    // One row and not two: the refused step never reached the engine.
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
} // namespace brindlet
