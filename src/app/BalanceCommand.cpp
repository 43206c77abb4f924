/*
 * Prints the balances of the accounts in the working file and ends. The arguments are checked
 * first, so that a wrong one is refused before the ledger is opened; then accounts and balances
 * are read under a FailureWatch, copied into lines, and the ledger is closed before anything is
 * printed. The same lines go either to printTable(), with the user's words and money format, or to
 * printCsv(), whose words stay the same in every language. Bad arguments and unknown accounts
 * answer 2, a failure to read or write 1.
 */
#include "BalanceCommand.h"

#include "BrindletMain.h"
#include "LedgerReading.h"
#include "core/AppDelegate.h"
#include "core/UserText.h"
#include "export/ExportBuilder.h"
#include "format/Formatters.h"
#include "toolkit/Resources.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kUsage =
    "Usage: brindlet balance [--account NAME] [--cleared] [--csv]\n"
    "\n"
    "Prints the balance and the cleared balance of every account in Brindlet's working file, and\n"
    "their total, in your locale, without opening a window.\n"
    "\n"
    "  --account NAME  only the account of that name (no total)\n"
    "  --cleared       only the cleared balances\n"
    "  --csv           comma-separated lines for scripts: the header \"Account,Balance,Cleared\",\n"
    "                  a line per account, name quoted, amounts with \".\" and two decimals, and\n"
    "                  the total last, named Total\n"
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the working file cannot be used, 2 on bad arguments or an\n"
    "account that does not exist.\n";

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "brindlet balance: %s\n", message.c_str());
    return status;
}

// One row of the answer: an account or, as the last row of an unfiltered list, the total. It holds
// copies, so it stays valid after the ledger is closed.
struct Line {
    std::string name;
    Transaction::Balances balances;
};

// The characters a terminal gives a text: one column for each character of UTF-8.
size_t columnsOf(const std::string& text) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, which the mask turns
    // into 0x80; those are left out of the count. "Café" has 5 bytes, the last two 0xC3 and 0xA9;
    // 0xA9 & 0xC0 is 0x80, so the answer is 4.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, size_t width, bool right) {
    // The comparison comes before the subtraction because size_t cannot go below zero: a width of
    // 3 less 5 columns would wrap to a huge number of spaces. "Café" in a width of 6 gets two.
    const std::string room(width > columnsOf(text) ? width - columnsOf(text) : 0, ' ');
    return right ? room + text : text + room;
}

// A name on one line of the table: line ends and tabs become spaces.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

std::string plainAmount(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The table in the user's words and money: the name left, the amounts right, in columns.
void printTable(const std::vector<Line>& lines, bool clearedOnly) {
    // All cells are made before the first row is printed, since a column is as wide as its longest
    // cell, the heading included.
    std::vector<std::vector<std::string>> rows;
    rows.push_back({userText(QT_TRANSLATE_NOOP("Brindlet", "Account"))});
    if (!clearedOnly) rows.back().push_back(userText(QT_TRANSLATE_NOOP("Brindlet", "Balance")));
    rows.back().push_back(userText(QT_TRANSLATE_NOOP("Brindlet", "Cleared")));
    for (const Line& line : lines) {
        rows.push_back({oneLine(line.name)});
        if (!clearedOnly) rows.back().push_back(format::currencyText(line.balances.balance));
        rows.back().push_back(format::currencyText(line.balances.cleared));
    }
    // The heading row has as many cells as each row after it, 3 or with clearedOnly 2, so widths
    // has a place for every column looked up below. A new column must be added to heading and
    // lines alike.
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], columnsOf(row[column]));
    for (const auto& row : rows) {
        std::string text;
        for (size_t column = 0; column < row.size(); ++column) {
            if (column > 0) text += "  ";
            text += padded(row[column], widths[column], column > 0);
        }
        // No spaces after the last column.
        text.erase(text.find_last_not_of(' ') + 1);
        std::printf("%s\n", text.c_str());
    }
}

void printCsv(const std::vector<Line>& lines, bool clearedOnly, size_t accounts) {
    std::printf(clearedOnly ? "Account,Cleared\n" : "Account,Balance,Cleared\n");
    for (size_t at = 0; at < lines.size(); ++at) {
        const Line& line = lines[at];
        const std::string name = at < accounts ? csvQuoted(line.name) : "Total";
        if (clearedOnly)
            std::printf("%s,%s\n", name.c_str(), plainAmount(line.balances.cleared).c_str());
        else
            std::printf("%s,%s,%s\n", name.c_str(), plainAmount(line.balances.balance).c_str(),
                        plainAmount(line.balances.cleared).c_str());
    }
}

} // namespace

int runBalanceCommand(int argc, char** argv) {
    // Made first because installedResourceFolder() and QCoreApplication::arguments() below both
    // need the application object.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");
    // A script reads one line on standard error: the engine's failures come in the answer.
    QLoggingCategory::setFilterRules(QStringLiteral("brindlet.db.warning=false"));
    // The messages and the table's words in the user's language; nothing of Qt's own.
    toolkit::setResourceFolder(installedResourceFolder());
    toolkit::loadTranslations(toolkit::Translations::ProgramOnly);

    QCommandLineParser parser;
    const QCommandLineOption account(QStringLiteral("account"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption cleared(QStringLiteral("cleared"), QString());
    const QCommandLineOption csv(QStringLiteral("csv"), QString());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOptions({account, cleared, csv, help});
    QStringList arguments = QCoreApplication::arguments();
    // parse() skips only the first argument, the program's name, so "balance" would count as a
    // positional argument and be refused below.
    arguments.removeAt(1); // "balance"
    // parse() only reports an error, where process() would print a message of Qt's and end the
    // program itself, without fail() and its status 2.
    if (!parser.parse(arguments)) return fail(2, parser.errorText().toStdString() + " (see brindlet balance --help)");
    if (parser.isSet(help)) return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    if (!parser.positionalArguments().isEmpty())
        return fail(2, "unexpected argument \"" + parser.positionalArguments().first().toStdString() +
                           "\" (see brindlet balance --help)");
    // value() answers the last of several values, so a second name would silently replace the
    // first.
    if (parser.values(account).size() > 1) return fail(2, "--account is given twice");
    // An empty name has to stop here: further down an empty wanted means every account, so it
    // would switch the filter off.
    if (parser.isSet(account) && parser.value(account).isEmpty()) return fail(2, "--account needs a name");

    // The user's files, without the keychain; the file is only read, also while a window has it.
    AppEnvironment environment = AppEnvironment::standard({});
    environment.credentials = nullptr;
    // Copied now, because the next line moves environment away; the credentials are cleared before
    // it for the same reason.
    const std::string dataFolder = environment.documentsFolder;
    AppDelegate ledger(std::move(environment));
    if (const std::string problem = openForReading(ledger, dataFolder); !problem.empty()) return fail(1, problem);

    // The watch has to exist before the two reads it covers, and it is asked before any figure is
    // used, so that a failed read is not printed as balances.
    FailureWatch reads(ledger);
    ledger.loadAccounts();
    const Transaction::AccountBalances balances = ledger.returnBalancesByAccount();
    if (const std::string problem = readFailure(reads, ledger.workingDatabasePath()); !problem.empty()) {
        ledger.applicationWillTerminate();
        return fail(1, problem);
    }
    const std::string wanted = parser.value(account).toStdString();
    std::vector<Line> lines;
    for (const auto& known : ledger.accounts()) {
        // The name must match exactly, capitals included. Accounts that share the name are all
        // kept.
        if (!wanted.empty() && known->name() != wanted) continue;
        const auto found = balances.byAccount.find(known->primaryKey());
        // An account that the balances do not mention is listed with a default Balances instead of
        // being left out.
        lines.push_back({known->name(), found == balances.byAccount.end() ? Transaction::Balances{} : found->second});
    }
    ledger.applicationWillTerminate();
    // No lines mean an unknown name only if a name was asked for; a ledger without accounts still
    // prints its heading and total and succeeds.
    if (!wanted.empty() && lines.empty())
        return fail(2, userText(QT_TRANSLATE_NOOP("Brindlet", "There is no account named \u201C%1\u201D."), {wanted}));
    const size_t accounts = lines.size();
    // The total is the one the ledger returned with the balances, not a sum of the lines, and it
    // goes last, after the accounts have been counted for printCsv().
    if (wanted.empty()) lines.push_back({userText(QT_TRANSLATE_NOOP("Brindlet", "Total")), balances.total});

    if (parser.isSet(csv))
        printCsv(lines, parser.isSet(cleared), accounts);
    else
        printTable(lines, parser.isSet(cleared));
    // The results of the printf() calls are not looked at, so this flush is where output that
    // cannot be written turns into status 1.
    return std::fflush(stdout) == 0 ? 0 : fail(1, "cannot write standard output");
}

} // namespace brindlet
