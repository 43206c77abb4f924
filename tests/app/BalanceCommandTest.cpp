// `brindlet balance` as a script runs it, against what SQL of its own sums over the same fixture.
#include "BrindletProcess.h"
#include "LedgerFiles.h"
#include "format/Formatters.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// The export fixture (two accounts, one named with "&" and quote characters, entries of a third
// account that is gone, both decimal separators, a refund stored negative, pending entries), with
// an account of no entries and one whose name goes beyond ASCII.
class BalanceCommand : public ::testing::Test {
protected:
    BalanceCommand() : child(BRINDLET_EXECUTABLE) {
        QDir().mkpath(child.dataFolder());
        Database file;
        file.open(child.workingFile().toStdString());
        runFixture(file, "export_ledger.sql");
        EXPECT_EQ(sqlite3_exec(file.handle(),
                               "INSERT INTO tblAccounts VALUES (7, 'Übrig', '0'), (8, 'Zero', '0');"
                               "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, "
                               "AccountID, checknum, reconcile) VALUES ('Gift', '', '1000,01', '1', 1767400000, '', "
                               "'', 7, '', '0'), ('Rent', '', '0.99', '0', 1767400001, '', '', 7, '', '1');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    // What SQL sums over the rows themselves, as the CSV writes it: per account by name, then the
    // total of every row, in cents with "." and two decimals.
    std::vector<std::string> expectedCsv(bool clearedOnly) {
        Database file;
        file.open(child.workingFile().toStdString());
        const std::string part = "CASE t.income WHEN '1' THEN cents(t.amount) WHEN '0' THEN -cents(t.amount) END";
        const std::string sums = "printf('%.2f', total(" + part +
                                 ") / 100.0), printf('%.2f', total(CASE "
                                 "t.reconcile WHEN '1' THEN " +
                                 part + " END) / 100.0)";
        std::vector<std::string> lines{clearedOnly ? "Account,Cleared" : "Account,Balance,Cleared"};
        auto line = [&](const std::string& name, Statement& row) {
            lines.push_back(name + (clearedOnly ? "" : "," + row.columnText(0)) + "," + row.columnText(1));
        };
        Statement accounts(&file, "SELECT a.Name, " + sums +
                                      " FROM tblAccounts a LEFT JOIN tblTransactions t "
                                      "NOT INDEXED ON t.AccountID = a.ID GROUP BY a.ID ORDER BY a.Name");
        while (accounts.step() == SQLITE_ROW) {
            Statement row(&file, "SELECT ?, ?");
            row.bindText(1, accounts.columnText(1));
            row.bindText(2, accounts.columnText(2));
            row.step();
            std::string quoted = "\"";
            for (const char c : accounts.columnText(0)) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            line(quoted + "\"", row);
        }
        Statement total(&file, "SELECT " + sums + " FROM tblTransactions t NOT INDEXED");
        total.step();
        line("Total", total);
        return lines;
    }

    struct Answer {
        int status = -1;
        std::vector<std::string> lines;
        QByteArray error;
    };
    Answer balance(const QStringList& arguments, const QString& locale = "en_US.UTF-8") {
        child.environment.insert("LANG", locale);
        child.environment.insert("LC_ALL", locale);
        Answer answer;
        if (!child.run(QStringList{"balance"} + arguments)) return answer;
        answer.status = child.process.exitCode();
        for (const QByteArray& line : child.process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) answer.lines.push_back(line.toStdString());
        answer.error = child.process.readAllStandardError();
        return answer;
    }

    ChildProcess child;
};

// The columns a terminal gives a text: one for each character of UTF-8.
size_t widthOf(const std::string& text) {
    size_t width = 0;
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

std::vector<std::string> columnsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        // Fields are apart by two spaces or more; a name may hold one.
        size_t end = line.find("  ", start);
        if (end == std::string::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

} // namespace

TEST_F(BalanceCommand, TheCsvHoldsWhatSqlSumsOverTheRowsAccountByAccountAndTheTotalOfEveryRow) {
    const std::vector<std::string> expected = expectedCsv(false);
    ASSERT_EQ(expected.size(), 6u); // the header, Main, Savings, Zero, Übrig (by name), the total
    const Answer answer = balance({"--csv"});
    EXPECT_EQ(answer.status, 0) << answer.error.toStdString();
    EXPECT_EQ(answer.lines, expected);
    EXPECT_TRUE(answer.error.isEmpty());
    // Worked out by hand from the fixture: a refund stored negative adds to the balance, pending
    // entries count in the balance only, the entry of the account that is gone in the total only.
    EXPECT_EQ(answer.lines[1], "\"Main\",30.15,26.75");
    EXPECT_EQ(answer.lines.back(), "Total,1041.67,38.26");

    EXPECT_EQ(balance({"--csv", "--cleared"}).lines, expectedCsv(true));
}

TEST_F(BalanceCommand, OneAccountByNameAndNoTotal) {
    const std::vector<std::string> all = expectedCsv(false);
    const Answer savings = balance({"--csv", "--account", "Savings & \"Rainy Day\""});
    EXPECT_EQ(savings.status, 0);
    ASSERT_EQ(savings.lines.size(), 2u);
    EXPECT_EQ(savings.lines[1], all[2]);
    EXPECT_EQ(savings.lines[1].rfind("\"Savings & \"\"Rainy Day\"\"\",", 0), 0u);
    EXPECT_EQ(balance({"--csv", "--cleared", "--account=Übrig"}).lines,
              (std::vector<std::string>{"Account,Cleared", "\"Übrig\",-0.99"}));
}

// The table in the user's words and money, every amount right-aligned in its column.
TEST_F(BalanceCommand, TheTableSpeaksTheUsersLanguageAndMoney) {
    struct Case {
        QString locale;
        std::string icu;
        std::vector<std::string> header;
        std::string total;
    };
    const std::vector<std::string> csv = expectedCsv(false);
    for (const Case& c : {Case{"en_US.UTF-8", "en_US", {"Account", "Balance", "Cleared"}, "Total"},
                          Case{"de_DE.UTF-8", "de_DE", {"Konto", "Kontostand", "Abgeglichen"}, "Summe"}}) {
        const Answer answer = balance({}, c.locale);
        EXPECT_EQ(answer.status, 0);
        ASSERT_EQ(answer.lines.size(), csv.size()) << c.icu;
        EXPECT_EQ(columnsOf(answer.lines[0]), c.header);
        for (size_t at = 1; at < csv.size(); ++at) {
            const std::string& expected = csv[at];
            const size_t first = expected.rfind(',', expected.rfind(',') - 1), second = expected.rfind(',');
            const double balance = std::stod(expected.substr(first + 1, second - first - 1));
            const double cleared = std::stod(expected.substr(second + 1));
            const std::vector<std::string> fields = columnsOf(answer.lines[at]);
            ASSERT_EQ(fields.size(), 3u) << answer.lines[at];
            EXPECT_EQ(fields[1], format::currencyText(balance, c.icu));
            EXPECT_EQ(fields[2], format::currencyText(cleared, c.icu));
            EXPECT_EQ(widthOf(answer.lines[at]), widthOf(answer.lines[0]))
                << "the cleared column ends where its header does: " << answer.lines[at];
        }
        EXPECT_EQ(columnsOf(answer.lines.back())[0], c.total);
        EXPECT_EQ(columnsOf(answer.lines[2])[0], "Savings & \"Rainy Day\"");
    }
}

TEST_F(BalanceCommand, BadArgumentsGetOneLineAndStatusTwoAndAMissingFileStatusOne) {
    const QByteArray before = fileBytes(child.workingFile());
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"--account"}, QStringList{"extra"}, QStringList{"--account", "Nobody"},
          QStringList{"--account", "Main", "--account", "Zero"}}) {
        const Answer answer = balance(arguments);
        EXPECT_EQ(answer.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(answer.lines.empty());
        EXPECT_EQ(answer.error.count('\n'), 1) << answer.error.toStdString();
        EXPECT_TRUE(answer.error.startsWith("brindlet balance: ")) << answer.error.toStdString();
    }
    EXPECT_TRUE(balance({"--account", "Nobody"}, "de_DE.UTF-8").error.contains("Es gibt kein Konto namens"));
    const Answer help = balance({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.lines.front().rfind("Usage: brindlet balance", 0), 0u);

    QFile::remove(child.workingFile());
    const Answer missing = balance({});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.error.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(child.workingFile())) << "nothing is made anew";
    EXPECT_FALSE(before.isEmpty());
}

// A window that holds the working file does not keep a script from reading the balances.
TEST_F(BalanceCommand, AnswersWhileAWindowHoldsTheWorkingFile) {
    ChildProcess window(BRINDLET_EXECUTABLE);
    window.environment = child.environment;
    window.start();
    ASSERT_TRUE(window.process.waitForStarted(10000));
    ASSERT_TRUE(window.waitFor([&] { return QFile::exists(child.dataFolder() + "/Brindlet.lock"); }));
    QThread::msleep(300);
    ASSERT_EQ(window.process.state(), QProcess::Running);
    const Answer answer = balance({"--csv"});
    EXPECT_EQ(answer.status, 0) << answer.error.toStdString();
    EXPECT_EQ(answer.lines, expectedCsv(false));
    ::kill(static_cast<pid_t>(window.process.processId()), SIGTERM);
    EXPECT_TRUE(window.process.waitForFinished(10000));
}

// A page of the index the balances are read from, damaged as a disk may leave it: the command
// prints no balance at all, says what could not be read in the engine's words, and answers 1.
TEST_F(BalanceCommand, ADamagedFileGetsNoBalanceButTheEnginesWordsAndStatusOne) {
    ASSERT_EQ(balance({"--csv"}).status, 0); // brings the fixture up to date, index and all
    Database probe;
    probe.open(child.workingFile().toStdString());
    Statement page(probe.handle(), "SELECT pageno FROM dbstat WHERE name = 'idxTransactionsByAccount' LIMIT 1");
    ASSERT_EQ(page.step(), SQLITE_ROW);
    const int damaged = page.columnInt(0);
    page.finalize();
    probe.close();
    ASSERT_TRUE(damagePage(child.workingFile(), damaged));

    const Answer answer = balance({"--csv"});
    EXPECT_EQ(answer.status, 1);
    EXPECT_TRUE(answer.lines.empty());
    EXPECT_EQ(answer.error.count('\n'), 1) << answer.error.toStdString();
    EXPECT_TRUE(answer.error.startsWith("brindlet balance: ")) << answer.error.toStdString();
    EXPECT_TRUE(answer.error.contains("malformed")) << answer.error.toStdString();
}
