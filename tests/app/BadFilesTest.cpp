/*
 * Breaks the ledger file or its folder in one way per table entry, starts the program on the
 * result and checks how it gives up. An entry's prepare step builds the fault through CaseFiles,
 * which asks the child for its paths at the time of each call. The order in the loop matters:
 * prepare, hand over to the child's user, restrict, read the bytes, take the lock, then run.
 * Restricting comes after the hand-over because that step would otherwise give a file made root's
 * back to the child. Entries whose fault is a mode or an owner are skipped where that would not
 * bind the child.
 */
#include "BrindletProcess.h"
#include "LedgerFiles.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <iostream>
#include <random>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

// The file and folders of one case, set up as root and then handed to the child's user.
struct CaseFiles {
    // A reference, so that a case can change the environment of the very child the loop starts
    // later.
    ChildProcess& child;
    QString working() const { return child.workingFile(); }
    QString folder() const { return child.dataFolder(); }
    // The path whose bytes the start must leave as they were.
    QString watched;
    // Whether another connection holds the file locked while the child starts.
    bool holdLocked = false;

    // The ASSERT macros return from this function only, so a failure here does not stop the
    // calling lambda; the loop looks for it once prepare is done.
    void write(const QByteArray& bytes) {
        QDir().mkpath(folder());
        QFile file(working());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void writeLedger() { write(ledgerBytes()); }
    // Takes several statements in one string, separated by semicolons, which sqlite3_exec runs in
    // order until one fails.
    void sql(const std::string& statements) {
        Database file;
        ASSERT_EQ(file.open(working().toStdString()), SQLITE_OK);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(file.handle(), statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
    }
    // Gives the first column of the first row, or an empty string when there is no row; std::stoi
    // in the callers then throws, which fails the test instead of damaging a wrong page.
    std::string scalar(const std::string& query) {
        Database file;
        file.open(working().toStdString());
        Statement statement(file.handle(), query);
        return statement.step() == SQLITE_ROW ? statement.columnText(0) : std::string();
    }
    // The qualified name is needed: inside the struct the plain one would find this member and not
    // the free function.
    void damagePage(int page, int from = 0) { ASSERT_TRUE(brindlet::test::damagePage(working(), page, from)); }
};

struct Case {
    const char* name;
    // Runs with the test's own rights, before the files change owner.
    std::function<void(CaseFiles&)> prepare;
    // A part of the line on standard error.
    const char* message;
    // Modes and owners that only bind a child that is not root.
    std::function<void(CaseFiles&)> restrict = nullptr;
};

std::vector<Case> cases() {
    return {
        {"not a database",
         [](CaseFiles& s) {
             std::mt19937 random(14);
             // The seed is fixed, so every run writes the same 8192 bytes and a failure can be
             // repeated.
             QByteArray noise(8192, 0);
             for (auto& byte : noise) byte = static_cast<char>(random());
             s.write(noise);
         },
         "This file is not a Brindlet database: it does not begin as an SQLite database file does."},
        {"a text file", [](CaseFiles& s) { s.write("Groceries 12.50\nRent 950.00\n"); },
         "This file holds text, not a Brindlet database."},
        {"an SQL dump",
         [](CaseFiles& s) {
             s.write("PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\nCREATE TABLE tblTransactions(ID INTEGER PRIMARY "
                     "KEY, category TEXT);\nINSERT INTO tblTransactions VALUES(1,'Food');\nCOMMIT;\n");
         },
         "This file holds SQL text, such as a dump, not a database."},
        {"a truncated file", [](CaseFiles& s) { s.write(ledgerBytes().left(ledgerBytes().size() / 2)); },
         "This file is cut short: its header promises"},
        {"a damaged schema page",
         [](CaseFiles& s) {
             s.writeLedger();
             // An SQLite file header takes the first 100 bytes of page 1. Damage from byte 100 on
             // leaves it whole, so the file still passes for a database and the fault lies in the
             // schema behind it.
             s.damagePage(1, 100);
         },
         "This file is damaged ("},
        {"a damaged page where the transactions begin",
         [](CaseFiles& s) {
             s.writeLedger();
             // The schema table records the page at which a table's tree starts, so the number is
             // looked up and not assumed.
             const int root = std::stoi(s.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'tblTransactions'"));
             s.damagePage(root);
         },
         "This file is damaged ("},
        {"a damaged last page of the transactions",
         [](CaseFiles& s) {
             s.writeLedger();
             // The dbstat path sorts the pages of a tree from left to right, so the last leaf
             // comes first in descending order. Reading only the first rows of the table would not
             // reach this page.
             const int last = std::stoi(s.scalar("SELECT pageno FROM dbstat WHERE name = 'tblTransactions' AND "
                                                 "pagetype = 'leaf' ORDER BY path DESC LIMIT 1"));
             s.damagePage(last);
         },
         "This file is damaged ("},
        {"a missing table",
         [](CaseFiles& s) {
             s.writeLedger();
             s.sql("DROP TABLE tblSubCategories");
         },
         "The table tblSubCategories is missing, and Brindlet cannot add it."},
        {"a missing column the upgrade cannot add",
         [](CaseFiles& s) {
             s.writeLedger();
             // SQLite refuses to drop a column that an index or a trigger still uses, so these go
             // first.
             s.sql("DROP INDEX idxTransactionsByAccount; DROP TRIGGER trgTransactionsSearchInsert; "
                   "DROP TRIGGER trgTransactionsSearchDelete; DROP TRIGGER trgTransactionsSearchUpdate; "
                   "ALTER TABLE tblTransactions DROP COLUMN amount");
         },
         "The table tblTransactions has no column amount, and Brindlet cannot add it."},
        {"a view where a table belongs",
         [](CaseFiles& s) {
             s.writeLedger();
             // The view has a row and named columns, so a plain SELECT from it works; only the
             // kind of the schema entry tells it from a table.
             s.sql("DROP TABLE tblCategories; CREATE VIEW tblCategories AS SELECT 1 ID, 'Food' category, '0' "
                   "income, '0.00' budget");
         },
         "tblCategories is a view here, not a table, so Brindlet cannot use it."},
        {"a newer file with a column every row must fill",
         [](CaseFiles& s) {
             s.writeLedger();
             // SELECT * fills the new table by position, so its columns must stand in the order of
             // tblTransactions, with currency last. Being NOT NULL without a default, currency
             // makes any insert that omits it fail.
             s.sql("CREATE TABLE newer(ID INTEGER PRIMARY KEY, category TEXT, subcategory TEXT, amount TEXT, income "
                   "TEXT, date REAL, PAYEE TEXT, MEMO TEXT, AccountID INT, checknum TEXT, reconcile TEXT, statementID "
                   "INTEGER, currency TEXT NOT NULL); INSERT INTO newer SELECT *, 'EUR' FROM tblTransactions; DROP TABLE "
                   "tblTransactions; ALTER TABLE newer RENAME TO tblTransactions");
         },
         "The table tblTransactions has a column currency that every row must fill"},
        {"an exclusive lock held by another program",
         [](CaseFiles& s) {
             s.writeLedger();
             // Only asks for the lock; the loop takes it just before the child starts.
             s.holdLocked = true;
         },
         "Another program holds this file locked (database is locked)."},
        {"a read-only file", [](CaseFiles& s) { s.writeLedger(); },
         "This file is read-only, so Brindlet could not save changes to it.",
         [](CaseFiles& s) { ::chmod(s.working().toLocal8Bit(), 0444); }},
        {"a read-only folder", [](CaseFiles& s) { s.writeLedger(); },
         "Brindlet may not write in the folder for its data (Permission denied)",
         [](CaseFiles& s) { ::chmod(s.folder().toLocal8Bit(), 0555); }},
        {"a file owned by another user", [](CaseFiles& s) { s.writeLedger(); },
         "This file belongs to another user (root), and Brindlet may not read it.",
         [](CaseFiles& s) {
             // Giving a file to root takes root's rights, so the loop runs this case only when the
             // test is able to start the child as another user.
             ASSERT_EQ(::chown(s.working().toLocal8Bit(), 0, 0), 0);
             ::chmod(s.working().toLocal8Bit(), 0600);
         }},
        {"a folder where the file belongs", [](CaseFiles& s) { QDir().mkpath(s.working()); },
         "This is a folder, not a Brindlet database."},
        {"a data folder that cannot be made",
         [](CaseFiles& s) {
             const QString inTheWay = s.child.folder.filePath("in-the-way");
             QFile file(inTheWay);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("a file, not a folder");
             // The data folder would lie beneath a plain file, so creating it fails with "Not a
             // directory". The file in the way is watched in place of the working file.
             s.child.environment.insert("XDG_DATA_HOME", inTheWay + "/data");
             s.watched = inTheWay;
         },
         "Brindlet cannot make the folder for its data (Not a directory)."},
        {"an over-long path",
         [](CaseFiles& s) { s.child.environment.insert("XDG_DATA_HOME", s.child.folder.filePath(QString(300, 'x'))); },
         "Brindlet cannot make the folder for its data (File name too long)."},
    };
}

// Changes links themselves and not their targets. A path that cannot be opened yields an empty
// walk, as the error code keeps the iterator's constructor from throwing.
void handOver(const QString& path, uid_t user) {
    std::error_code ignored;
    ::lchown(path.toLocal8Bit(), user, user);
    for (const auto& entry : fs::recursive_directory_iterator(path.toStdString(), ignored))
        ::lchown(entry.path().c_str(), user, user);
}

} // namespace

// Each file or folder the program cannot use, started as a process: one clear message naming the
// path, an exit status that is not zero, and the file's bytes as they were.
TEST(BadFiles, EachStartsWithOneMessageAndANonZeroStatusAndTouchesNothing) {
    const bool dropRoot = canRunAsNobody(BRINDLET_EXECUTABLE);
    // Root passes over permission bits, so they count only if the child drops root or the test
    // never had it.
    const bool modesBind = dropRoot || ::geteuid() != 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ChildProcess child(BRINDLET_EXECUTABLE);
        // The watched path is fixed here, before prepare can change the environment.
        CaseFiles setup{child, child.workingFile()};
        c.prepare(setup);
        // Ends the whole test, not just this case.
        if (::testing::Test::HasFatalFailure()) return;
        if (dropRoot) {
            handOver(child.folder.path(), kNobody);
            child.runAs(kNobody);
        }
        if (c.restrict) {
            if (!modesBind || (!dropRoot && std::string(c.name) == "a file owned by another user")) {
                std::cout << "[ skipped  ] " << c.name << ": needs a child of another user than the test's\n";
                continue;
            }
            c.restrict(setup);
        }
        const QByteArray before = fileBytes(setup.watched);
        // Taken after the bytes were read: closing any descriptor of the file would drop the lock.
        Database holder;
        if (setup.holdLocked) {
            ASSERT_EQ(holder.open(setup.working().toStdString()), SQLITE_OK);
            ASSERT_EQ(holder.run("BEGIN EXCLUSIVE"), SQLITE_DONE);
        }
        ASSERT_TRUE(child.run());
        holder.close();
        const QString errors = QString::fromLocal8Bit(child.process.readAllStandardError());
        // With no matching line, value(0) gives an empty string, so the checks below fail with the
        // full error output instead of reading past the list.
        const QString line = errors.split('\n').filter("brindlet: ").value(0);
        std::cout << "[ message  ] " << c.name << " | " << line.toStdString() << " | exit " << child.process.exitCode()
                  << "\n";
        // Checked apart from the code, since a child killed by a signal has no meaningful exit
        // code.
        EXPECT_EQ(child.process.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(child.process.exitCode(), 0);
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        // The folder is a prefix of the file's path too, so this holds whether the message names
        // the folder or the file in it.
        EXPECT_TRUE(line.startsWith("brindlet: " + child.dataFolder())) << line.toStdString();
        EXPECT_EQ(errors.split('\n').filter("brindlet: ").size(), 1) << errors.toStdString();
        EXPECT_EQ(fileBytes(setup.watched), before);
        // Restores what a root test may delete afterwards.
        ::chmod(child.dataFolder().toLocal8Bit(), 0700);
    }
}
