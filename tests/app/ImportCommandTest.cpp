// `brindlet import` as a script runs it: the review it prints, the import it writes as one action
// that `brindlet undo` takes back, bad arguments and files that change nothing, the lock of a
// window, and kills at random moments that leave all of an import or none of it.
#include "CommandFolder.h"
#include "format/Formatters.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// The directory is a string macro set by the build. It is turned into a QString first so that the
// two additions join strings instead of adding to a char pointer.
QString fixture(const char* name) { return QString(BRINDLET_FIXTURE_DIR) + "/import/" + name; }

// An empty working file (the seed's categories, no entries) in a data folder of the test's own,
// run in a fixed locale and zone.
class ImportCommandTest : public ::testing::Test, public CommandFolder {
protected:
    // The expected texts below are spelled out in full, so the child's locale and zone are pinned
    // through its environment: dates as 4/1/24 and amounts as $3,250.00 depend on them. The ledger
    // is built in this process under the same locale, then handed to the data folder by take.
    ImportCommandTest() {
        format::setDeviceLocale("en_US");
        TestLedger ledger;
        ledger.start();
        take(ledger);
        extraEnvironment = {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}, {"TZ", "UTC"}};
    }

    // The list is taken by value, so prepending the subcommand leaves the caller's arguments as
    // they were. The answer carries the exit status and both output streams apart, which lets the
    // tests check that errors stay off standard output.
    Answer import(QStringList arguments) const {
        arguments.prepend("import");
        return brindlet(arguments);
    }

    // Returns the first column of the first row as text, so counts are compared as strings such as
    // "6". A query without a row gives an empty string. Each call opens the file afresh and so
    // sees what the last child process left there. EXPECT is used because gtest's ASSERT macros
    // cannot return from a function that has a result.
    QString scalar(const std::string& sql) {
        Database file;
        EXPECT_EQ(file.open(workingFile().toStdString()), SQLITE_OK);
        Statement query(file.handle(), sql);
        return query.step() == SQLITE_ROW ? QString::fromStdString(query.columnText(0)) : QString();
    }
};

// The dry run and the real import must both print this text, each followed by its own last line.
// The two equal COFFEE HOUSE rows both count as new: a row is not a duplicate merely because its
// twin stands in the same file. The change is 3250.00 - 125.00 - 4.75 - 4.75 - 12.00 + 19.99 =
// 3123.49.
constexpr const char* kUsBankReview = "us-bank-debit-credit.csv: CSV, 6 rows; rows without an account go to Main\n"
                                      "\n"
                                      "[x] new       4/1/24   $3,250.00  Main  PAYROLL ACME, INC.\n"
                                      "[x] new       4/2/24    -$125.00  Main  Dr. Smith \"Family\" Dental\n"
                                      "[x] new       4/3/24      -$4.75  Main  COFFEE HOUSE #12\n"
                                      "[x] new       4/3/24      -$4.75  Main  COFFEE HOUSE #12\n"
                                      "[x] new       4/15/24    -$12.00  Main  ATM FEE\n"
                                      "[x] new       4/16/24     $19.99  Main  REFUND OUTDOOR GEAR\n"
                                      "\n"
                                      "6 rows: 6 new, 0 duplicate, 0 possible duplicate; 6 to import.\n"
                                      "Change per account:\n"
                                      "  Main:  $3,123.49\n";

} // namespace

TEST_F(ImportCommandTest, ADryRunPrintsTheReviewAndTheImportIsOneActionUndoTakesBack) {
    // The baseline for two later comparisons: after the dry run, and after the undo at the end.
    const std::vector<std::string> before = dump();
    const Answer dry = import({fixture("us-bank-debit-credit.csv"), "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, QString(kUsBankReview) + "Dry run: nothing was written.\n");
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(dump(), before);

    const Answer imported = import({fixture("us-bank-debit-credit.csv")});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    // The text after "Imported: " is the name of the action. The same words are looked up in the
    // journal below and come back in the output of undo, so a change of wording has to be made in
    // all three places.
    EXPECT_EQ(imported.out, QString(kUsBankReview) + "Imported: Import 6 entries from us-bank-debit-credit.csv\n");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(scalar("SELECT count(*) FROM tblTransactions"), "6");
    EXPECT_EQ(scalar("SELECT count(*) FROM tblJournal WHERE name='Import 6 entries from us-bank-debit-credit.csv'"),
              "1");
    // Counted after the dry run and the import together: there is exactly one import backup
    // between them.
    EXPECT_TRUE(QDir(dataFolder() + "/backups").entryList({"*-import.sql"}).size() == 1);

    // Again: every row is a duplicate, with its reason, and nothing is written.
    const std::vector<std::string> afterImport = dump();
    const Answer again = import({fixture("us-bank-debit-credit.csv")});
    EXPECT_EQ(again.status, 0);
    // Both COFFEE HOUSE rows are found again too, so all six are unticked and not just five.
    EXPECT_EQ(again.out.count("[ ] duplicate"), 6) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("      Already in the ledger"));
    // An import with nothing left to do still counts as a success with status 0, and its closing
    // line differs from that of a dry run.
    EXPECT_TRUE(again.out.endsWith("0 to import.\nNothing new to import.\n")) << again.out.toStdString();
    EXPECT_EQ(dump(), afterImport);

    // A ChildProcess by itself has a working file path of its own, so it is attached to this
    // test's ledger before it runs. The import helper would not do here, since it puts "import" in
    // front of the arguments.
    ChildProcess undo(BRINDLET_EXECUTABLE);
    onThisLedger(undo);
    ASSERT_TRUE(undo.run({"undo"}));
    EXPECT_EQ(QString::fromUtf8(undo.process.readAllStandardOutput()),
              "Undid: Import 6 entries from us-bank-debit-credit.csv\n");
    EXPECT_EQ(dump(), before);
}

// The options are given in both spellings, with the value as the next argument and after an equals
// sign. The mapping also mixes a column name (date=Wann) with column numbers that count from 1, so
// payee=2 is "Was" and amount=3 is "Wieviel".
TEST_F(ImportCommandTest, TheOptionsChooseTheAccountTheColumnsAndTheDateOrder) {
    // A file of ambiguous dates and unknown column names, read as the options say.
    QFile file(folder.filePath("plain.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every day and month here is 12 or less, so the dates alone do not settle their order. Under
    // DMY, 01.02.2024 is February 1 and prints as 2/1/24. The separator is a semicolon and the
    // decimal sign a comma, so -3,00 becomes -$3.00.
    file.write("Wann;Was;Wieviel\n01.02.2024;Laden;-3,00\n03.04.2024;Markt;-4,50\n");
    // Closing writes out what QFile has buffered. Without it the child process could read an empty
    // or shortened file.
    file.close();
    const Answer answer = import({file.fileName(), "--account", "Cash", "--map", "date=Wann,payee=2,amount=3",
                                  "--date-order=DMY", "--format", "csv"});
    EXPECT_EQ(answer.status, 0) << answer.err.toStdString();
    EXPECT_TRUE(answer.out.contains("[x] new       2/1/24  -$3.00  Cash  Laden\n")) << answer.out.toStdString();
    EXPECT_TRUE(answer.out.contains("[x] new       4/3/24  -$4.50  Cash  Markt\n")) << answer.out.toStdString();
    // The account is read through the stored AccountID, which shows that --account reached the
    // database and not just the printed review.
    EXPECT_EQ(scalar("SELECT group_concat(t.payee || '@' || a.Name) FROM tblTransactions t JOIN tblAccounts a ON "
                     "a.ID = t.AccountID"),
              "Laden@Cash,Markt@Cash");
    // The mapping is remembered for the header: the next file of it needs no --map.
    QFile next(folder.filePath("next.csv"));
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    // The days 25 and 27 cannot be months, so this file needs no --date-order, and the remembered
    // mapping is what the run depends on. The account is not carried over: without --account the
    // rows go to Main again, as the expected line shows.
    next.write("Wann;Was;Wieviel\n25.06.2024;Kiosk;-1,20\n27.08.2024;Bahn;-9,90\n");
    next.close();
    const Answer remembered = import({next.fileName(), "--dry-run"});
    EXPECT_EQ(remembered.status, 0) << remembered.err.toStdString();
    EXPECT_TRUE(remembered.out.contains("[x] new       6/25/24  -$1.20  Main  Kiosk\n"))
        << remembered.out.toStdString();
}

TEST_F(ImportCommandTest, HelpExplainsItAll) {
    // Both spellings must print the help to standard output with status 0, so that it can be piped
    // like any other result.
    for (const char* help : {"--help", "-h"}) {
        const Answer answer = import({help});
        EXPECT_EQ(answer.status, 0);
        EXPECT_TRUE(answer.out.startsWith("Usage: brindlet import FILE [--account NAME] [--format qif|csv]"));
        for (const char* word : {"--map FIELD=COLUMN", "spend-earn", "--date-order DMY|MDY|YMD", "--dry-run",
                                 "brindlet undo", "duplicate", "Exit status"})
            EXPECT_TRUE(answer.out.contains(word)) << word;
        EXPECT_EQ(answer.err, "");
    }
    // The general help is asked for without attaching the test's ledger, as it needs none.
    ChildProcess child(BRINDLET_EXECUTABLE);
    ASSERT_TRUE(child.run({"--help"}));
    EXPECT_TRUE(QString::fromUtf8(child.process.readAllStandardOutput()).contains("brindlet import FILE"));
}

TEST_F(ImportCommandTest, ABadArgumentGetsOneLineStatusTwoAndChangesNothing) {
    const QString qif = fixture("splits.qif");
    // Each message stands here without the "brindlet import: " prefix and the line end, which the
    // loop adds. An empty value, as in "--account=", is treated like a missing one, and a repeated
    // option is refused instead of letting the last one win. The QIF file itself can be imported,
    // as the window test shows, so each refusal comes from the arguments.
    const std::pair<QStringList, QString> cases[] = {
        {{}, "FILE is needed (see brindlet import --help)"},
        {{qif, "other.csv"}, "expected one FILE, got \"" + qif + "\" and \"other.csv\""},
        {{qif, "--bogus"}, "unknown argument \"--bogus\" (see brindlet import --help)"},
        {{qif, "--format", "xls"}, "--format is \"qif\" or \"csv\", not \"xls\""},
        {{qif, "--format"}, "--format needs a value"},
        {{qif, "--account="}, "--account needs a value"},
        {{qif, "--account", "A", "--account", "B"}, "--account is given twice"},
        {{qif, "--map", "date"},
         "--map: The column mapping \"date\" is not FIELD=COLUMN, as in date=Buchungstag or amount=4."},
        {{qif, "--map", "when=1"},
         "--map: The column mapping names \"when\", which is none of the fields date, amount, debit, credit, "
         "spend-earn, payee, memo, category, subcategory, check and account."},
        {{qif, "--date-order", "DM"}, "--date-order: The date order \"DM\" is none of DMY, MDY and YMD."},
    };
    // Bytes are compared here instead of a dump, so that any write to the file would show, even
    // one that leaves the tables equal.
    const QByteArray bytes = fileBytes(workingFile());
    for (const auto& [arguments, message] : cases) {
        const Answer answer = import(arguments);
        // Status 2 marks a wrong command line. A file that cannot be imported gives 1, so a script
        // can tell the two apart.
        EXPECT_EQ(answer.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(answer.err, "brindlet import: " + message + "\n");
        EXPECT_EQ(answer.out, "");
    }
    EXPECT_EQ(fileBytes(workingFile()), bytes);
}

// A file that cannot be imported as it stands: one line naming why, status 1, the ledger unchanged.
TEST_F(ImportCommandTest, AFileThatCannotBeImportedSaysWhyAndChangesNothing) {
    // Creates an input file and returns its path for the table below. The QFile is closed when the
    // lambda returns, which puts the bytes on disk before a child reads them.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The files are written while this table is being built. The binary case passes its length of
    // 10 because the data holds zero bytes, at which a plain C string would end, and its literal
    // is split after \x7f so that the E is not read as another hex digit. In dates.csv no number
    // is above 12, so two orders fit; in columns.csv the dates are clear but the headings are
    // unknown. An empty message leaves the wording open.
    const std::pair<QString, QString> cases[] = {
        {folder.filePath("absent.csv"),
         "absent.csv: The file " + folder.filePath("absent.csv") + " cannot be read: No such file or directory."},
        {write("binary.qif", QByteArray("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10)),
         "binary.qif: This file holds binary data (line 1), not QIF or CSV text."},
        {write("dates.csv", "Date,Amount,Payee\n01/02/2024,-3.00,A\n03/04/2024,-4.00,B\n"),
         "dates.csv: the dates can be read in more than one order; give one with --date-order: DMY reads "
         "\"01/02/2024\" as Feb 1, 2024, \"03/04/2024\" as Apr 3, 2024; MDY reads \"01/02/2024\" as Jan 2, 2024, "
         "\"03/04/2024\" as Mar 4, 2024."},
        {write("columns.csv", "Wann;Was;Wieviel\n2024-01-02;Laden;-3,00\n2024-01-03;Markt;-4,50\n"),
         "columns.csv: The column mapping has no column for the date. The columns are 1 \"Wann\", 2 \"Was\", 3 "
         "\"Wieviel\"; give them with --map FIELD=COLUMN,..."},
        {write("cut.qif", "!Type:Bank\nD1/2/24\nT-5.00\nPShop\n^\nD1/3/24\nTabc\n^\n"), ""},
    };
    const QByteArray bytes = fileBytes(workingFile());
    for (const auto& [file, message] : cases) {
        const Answer answer = import({file});
        EXPECT_EQ(answer.status, 1) << file.toStdString();
        if (!message.isEmpty()) {
            EXPECT_EQ(answer.err, "brindlet import: " + message + "\n");
        }
        // This holds for every case, including the one without a fixed message: one line with the
        // command's prefix.
        EXPECT_TRUE(answer.err.startsWith("brindlet import: ") && answer.err.count('\n') == 1)
            << answer.err.toStdString();
        EXPECT_EQ(answer.out, "");
    }
    EXPECT_EQ(fileBytes(workingFile()), bytes);
}

TEST_F(ImportCommandTest, ItRefusesWhileAWindowHoldsTheDataFolder) {
    ChildProcess window(BRINDLET_EXECUTABLE);
    ASSERT_TRUE(openWindow(window));
    // Read once the window is open, so that anything written while it started does not count as a
    // change made by the command.
    const QByteArray bytes = fileBytes(workingFile());
    // A dry run is refused as well, although it would write nothing.
    for (const QStringList& arguments :
         {QStringList{fixture("splits.qif")}, QStringList{fixture("splits.qif"), "--dry-run"}}) {
        const Answer answer = import(arguments);
        EXPECT_EQ(answer.status, 1);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "brindlet import: Brindlet is already running with this data folder. Use the window "
                              "that is open, or quit it first.\n");
    }
    EXPECT_EQ(fileBytes(workingFile()), bytes);
    ::kill(static_cast<pid_t>(window.process.processId()), SIGTERM);
    // The import below can succeed once the window process has ended, so its end is awaited after
    // the signal.
    ASSERT_TRUE(window.process.waitForFinished(10000));
    // The refusal ends with the window. The date order is given so that unclear dates cannot make
    // this run fail.
    EXPECT_EQ(import({fixture("splits.qif"), "--date-order", "MDY"}).status, 0);
}

// The import is killed at random moments of its run; each time the working file is whole and holds
// either every row of the file, with its action, or none of them and no action.
TEST_F(ImportCommandTest, AKillDuringAnImportLeavesAllOrNothing) {
    // Large enough that a run lasts long enough to be interrupted at different stages.
    constexpr int kRows = 20000;
    const QString big = folder.filePath("big.csv");
    {
        std::ofstream file(big.toStdString(), std::ios::binary);
        file << "Date,Amount,Payee,Memo\n";
        // Row 13, for example, is "2024-2-14,-14.13,Shop 13,row 13". Days stop at 28, so every
        // month has them, and the running number in payee and memo keeps the rows distinct. The
        // enclosing block closes the stream before the file is used.
        for (int i = 0; i < kRows; ++i)
            file << "2024-" << (1 + i % 12) << "-" << (1 + i % 28) << ",-" << (1 + i % 500) << "." << (i % 100 / 10)
                 << (i % 10) << ",Shop " << i << ",row " << i << "\n";
    }
    const QByteArray pristine = fileBytes(workingFile());
    // Puts the empty ledger back before each round. Rows left by an earlier round would make the
    // next import find duplicates and spoil the count.
    const auto restore = [&] {
        QFile::remove(workingFile());
        QFile copy(workingFile());
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(pristine);
    };
    // How long a whole run takes, to kill within it.
    QElapsedTimer timer;
    timer.start();
    ChildProcess whole(BRINDLET_EXECUTABLE);
    onThisLedger(whole);
    // The review prints a line for each row, and nobody reads it here.
    whole.process.setStandardOutputFile(QProcess::nullDevice());
    ASSERT_TRUE(whole.run({"import", big}, 120000));
    ASSERT_EQ(whole.process.exitCode(), 0);
    const qint64 runTime = timer.elapsed();
    // Makes sure the timed run really imported everything; otherwise the measured time would say
    // nothing about a full import.
    ASSERT_EQ(scalar("SELECT count(*) FROM tblTransactions"), QString::number(kRows));

    // The fixed seed repeats the same draws from run to run, though the delays still scale with
    // the measured time.
    std::mt19937 random(2222);
    int killedWhileRunning = 0, foundAll = 0, foundNone = 0;
    // The environment can ask for more or fewer rounds. When it is unset, zero, negative or not a
    // number, 12 are run.
    const char* asked = std::getenv("BRINDLET_CRASH_KILLS");
    const int kills = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 12;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        restore();
        ChildProcess child(BRINDLET_EXECUTABLE);
        onThisLedger(child);
        child.process.setStandardOutputFile(QProcess::nullDevice());
        // Uses start and not run, since the test has to go on while the child is working.
        child.start({"import", big});
        ASSERT_TRUE(child.process.waitForStarted(10000));
        // The delay runs from a quarter of the measured time to just under five quarters. With a
        // run of 2000 ms that is 500 to 2499 ms, so a late draw may fall after the import has
        // finished.
        QThread::msleep(static_cast<unsigned long>(runTime / 4 + random() % (runTime)));
        if (child.process.state() == QProcess::Running) ++killedWhileRunning;
        ::kill(static_cast<pid_t>(child.process.processId()), SIGKILL);
        ASSERT_TRUE(child.process.waitForFinished(10000));
        // The first read after a kill is also where SQLite recovers, rolling back a transaction
        // that was cut short. The counts below therefore see the recovered file.
        ASSERT_EQ(scalar("PRAGMA integrity_check"), "ok");
        const QString rows = scalar("SELECT count(*) FROM tblTransactions");
        // The % in the pattern stands for the number of entries, so the count's formatting does
        // not matter here.
        const QString actions =
            scalar("SELECT count(*) FROM tblJournal WHERE name LIKE 'Import % entries from big.csv'");
        if (rows == QString::number(kRows)) {
            ++foundAll;
            EXPECT_EQ(actions, "1");
        } else {
            // Any count short of the full one lands here, so a partial import fails the check for
            // 0 rows. The journal must agree in both branches: rows without their action could not
            // be undone, and an action without its rows would be a false entry.
            ++foundNone;
            EXPECT_EQ(rows, "0") << "a kill left part of the import";
            EXPECT_EQ(actions, "0");
        }
    }
    EXPECT_GT(killedWhileRunning, kills / 3);
    // How the rounds divide between all and none depends on timing, so it is printed and not
    // checked.
    std::printf("kills: %d while running; %d left every row, %d none\n", killedWhileRunning, foundAll, foundNone);
}
