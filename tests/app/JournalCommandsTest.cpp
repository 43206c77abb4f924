/*
 * Runs the history and undo commands as child processes on a ledger with three recorded actions,
 * and checks what they print, their exit status and the data they leave. The fixture performs the
 * actions in this process, dumps the tables before and after the last one, and then hands the file
 * over; the tests compare their own dumps with those two. Status 0 means done, 1 that the command
 * could not be carried out, and 2 a wrong argument. The last test does without the fixture because
 * it needs a folder with no working file.
 */
#include "CommandFolder.h"
#include "format/Formatters.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <csignal>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// A working file with three actions in a data folder of the test's own.
class JournalCommandsTest : public ::testing::Test, public CommandFolder {
protected:
    // The entries are put in as rows, which records no action, and then loaded into the app. The
    // reset, the clearing and the removal that follow are the three actions, and their order here
    // is the reverse of what history prints.
    JournalCommandsTest() {
        format::setDeviceLocale("en_US");
        TestLedger ledger;
        AppDelegate& app = ledger.start();
        ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
        ledger.addRow("Food", "", "12.50", "0", day(2), "1", "0");
        ledger.addRow("Salary", "", "100.00", "1", day(3), "1", "0");
        app.loadTransactions();
        // The day given here appears in the action's name as Jan 1, 2026.
        app.resetBudget(day(1));
        app.reconcileAllTransactions();
        // Taken after the first two actions, so it is the state that undoing just the removal must
        // bring back.
        beforeDelete = ledger.dump();
        app.removeTransaction(app.transactions().front()); // the newest: Salary
        afterDelete = ledger.dump();
        take(ledger);
    }

    // The tables on either side of the removal: afterDelete is what the commands find,
    // beforeDelete what the first undo must restore.
    std::vector<std::string> beforeDelete, afterDelete;
};

// "2026-12-18 20:29  " and the name.
QRegularExpression line(const QString& name) {
    // The time varies from run to run, so just its shape is checked. The name is escaped because
    // it holds characters with a meaning in a pattern, as in "$100.00 (undone)", and the anchors
    // reject any text around it.
    return QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d  " + QRegularExpression::escape(name) + "$");
}

} // namespace

TEST_F(JournalCommandsTest, HistoryListsTheNewestFirstAndUndoTakesBackTheNewest) {
    Answer history = brindlet({"history"});
    EXPECT_EQ(history.status, 0);
    EXPECT_EQ(history.err, "");
    QStringList lines = history.out.split('\n', Qt::SkipEmptyParts);
    // An ASSERT, since the lines are indexed next and a short list would be read past its end.
    ASSERT_EQ(lines.size(), 3) << history.out.toStdString();
    EXPECT_TRUE(line("Delete entry Salary $100.00").match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(line("Mark all entries of Main cleared").match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(line("Reset the budget of Main to Jan 1, 2026").match(lines[2]).hasMatch()) << lines[2].toStdString();

    // Listing the history must not alter the data, so the undo starts from the state the fixture
    // left.
    EXPECT_EQ(dump(), afterDelete);
    const Answer undone = brindlet({"undo"});
    EXPECT_EQ(undone.status, 0);
    EXPECT_EQ(undone.out, "Undid: Delete entry Salary $100.00\n");
    EXPECT_EQ(undone.err, "");
    // The data is back as it was, while the removal and its undo both stay in the history, as the
    // next listing shows.
    EXPECT_EQ(dump(), beforeDelete);

    history = brindlet({"history", "--limit", "2"});
    lines = history.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // An undo is itself listed as an action, and the one it took back stays below it, marked as
    // undone.
    EXPECT_TRUE(line("Undo: Delete entry Salary $100.00").match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(line("Delete entry Salary $100.00 (undone)").match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(brindlet({"history", "--limit=1"}).out.count('\n'), 1);

    // The next undo passes over the "Undo:" line and the action already undone, and takes the next
    // older one. Repeated calls therefore walk back through the three actions and do not switch
    // between undo and redo.
    EXPECT_EQ(brindlet({"undo"}).out, "Undid: Mark all entries of Main cleared\n");
    EXPECT_EQ(brindlet({"undo"}).out, "Undid: Reset the budget of Main to Jan 1, 2026\n");
    // With all three taken back, a further undo is an error with status 1 and leaves standard
    // output empty.
    const Answer nothing = brindlet({"undo"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(nothing.err, "brindlet undo: nothing to undo\n");
}

// What another program changed since is not undone: the reason on one line, status 1, and the
// file as it was.
TEST_F(JournalCommandsTest, AnUndoOverARowChangedSinceIsRefusedWithItsReason) {
    {
        // The block ends this connection's life before the command opens the file.
        Database other;
        ASSERT_EQ(other.open(workingFile().toStdString()), SQLITE_OK);
        // ID 2 belonged to the removed Salary entry, the second one added. Putting it back would
        // collide with this new row, which is why the undo has to refuse.
        ASSERT_EQ(other.run("INSERT INTO tblTransactions (ID, category, amount, income) VALUES (2, 'Rent', '9.00', "
                            "'0')"),
                  SQLITE_DONE);
    }
    // Taken after the insert, so the comparison also shows that the other program's row survives
    // the refusal.
    const std::vector<std::string> tables = dump();
    const Answer refused = brindlet({"undo"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The message uses curly quotes and a true minus sign, not the ASCII hyphen of the import
    // review. Plain characters in their place would make the comparison fail.
    EXPECT_EQ(refused.err, "brindlet undo: “Delete entry Salary $100.00” cannot be undone. The entry Rent −$9.00 now "
                           "stands in its place. Nothing was changed.\n");
    EXPECT_EQ(dump(), tables);
}

TEST_F(JournalCommandsTest, HelpShowsTheUsage) {
    for (const char* command : {"history", "undo"}) {
        for (const char* help : {"--help", "-h"}) {
            const Answer answer = brindlet({command, help});
            EXPECT_EQ(answer.status, 0) << command;
            EXPECT_TRUE(answer.out.startsWith(QString("Usage: brindlet %1").arg(command))) << answer.out.toStdString();
            EXPECT_EQ(answer.err, "");
        }
    }
    EXPECT_TRUE(brindlet({"--help"}).out.contains("brindlet history"));
}

TEST_F(JournalCommandsTest, ABadArgumentGetsOneLineStatusTwoAndChangesNothing) {
    // The messages are complete here, with prefix and line end, because the table covers two
    // commands. "5x" shows that a number must fill the whole value, and 0 lies just below the
    // allowed range.
    const std::pair<QStringList, QString> cases[] = {
        {{"history", "--limit"}, "brindlet history: --limit needs a number\n"},
        {{"history", "--limit", "ten"}, "brindlet history: --limit \"ten\" is not a number from 1 to 1000000\n"},
        {{"history", "--limit=0"}, "brindlet history: --limit \"0\" is not a number from 1 to 1000000\n"},
        {{"history", "--limit", "5x"}, "brindlet history: --limit \"5x\" is not a number from 1 to 1000000\n"},
        {{"history", "--limit", "2", "--limit", "3"}, "brindlet history: --limit is given twice\n"},
        {{"history", "all"}, "brindlet history: unknown argument \"all\" (see brindlet history --help)\n"},
        {{"undo", "2"}, "brindlet undo: unknown argument \"2\" (see brindlet undo --help)\n"},
        {{"undo", "--all"}, "brindlet undo: unknown argument \"--all\" (see brindlet undo --help)\n"},
    };
    const std::vector<std::string> tables = dump();
    for (const auto& [arguments, message] : cases) {
        const Answer answer = brindlet(arguments);
        EXPECT_EQ(answer.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(answer.err, message);
        EXPECT_EQ(answer.out, "");
    }
    EXPECT_EQ(dump(), tables);
}

// A window holds the data folder: neither command touches the file, and each says why.
TEST_F(JournalCommandsTest, BothRefuseWhileAWindowHoldsTheDataFolder) {
    ChildProcess window(BRINDLET_EXECUTABLE);
    ASSERT_TRUE(openWindow(window));
    // Read after the window has opened, so its own writes at the start are not blamed on the
    // commands.
    const QByteArray bytes = fileBytes(workingFile());
    // History is refused too, although it would just read.
    for (const char* command : {"history", "undo"}) {
        const Answer answer = brindlet({command});
        EXPECT_EQ(answer.status, 1) << command;
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, QString("brindlet %1: Brindlet is already running with this data folder. Use the window "
                                      "that is open, or quit it first.\n")
                                  .arg(command));
    }
    EXPECT_EQ(fileBytes(workingFile()), bytes);
    ::kill(static_cast<pid_t>(window.process.processId()), SIGTERM);
    // The window must be gone before the undo below, which shows that the refusal lasts no longer
    // than the window.
    ASSERT_TRUE(window.process.waitForFinished(10000));
    EXPECT_EQ(brindlet({"undo"}).status, 0);
}

// A plain TEST, because the fixture would supply the working file whose absence is the point here.
TEST(JournalCommands, WithoutAWorkingFileTheySaySoAndMakeNone) {
    for (const char* command : {"history", "undo"}) {
        // Each command gets a new ChildProcess, and the path in the message is the one that child
        // reports.
        ChildProcess child(BRINDLET_EXECUTABLE);
        ASSERT_TRUE(child.run({command}));
        EXPECT_EQ(child.process.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(child.process.readAllStandardError()),
                  QString("brindlet %1: no working file at %2\n").arg(command, child.workingFile()));
        // Opening a SQLite database can create it, so a failed command must not leave an empty
        // file behind.
        EXPECT_FALSE(QFile::exists(child.workingFile()));
    }
}
