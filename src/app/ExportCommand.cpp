#include "ExportCommand.h"

#include "core/AppDelegate.h"
#include "export/ExportRows.h"
#include "export/ExportFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kUsage =
    "Usage: brindlet export --data transactions|budget --format csv|qif\n"
    "                       --from YYYY-MM-DD[THH:MM] --to YYYY-MM-DD[THH:MM]\n"
    "                       [--all-accounts] [--output FILE]\n"
    "\n"
    "Writes the entries (or the budget totals) of a date range from Brindlet's working file as CSV\n"
    "or QIF text, the same text as \"Save CSV File...\" and \"Save QIF File...\" write, without\n"
    "opening a window.\n"
    "\n"
    "  --data transactions|budget  the entries, or the budget figures of every spend category\n"
    "  --format csv|qif            CSV text, or a QIF bank register (transactions only)\n"
    "  --from DATE[THH:MM]         the first day (from its start) or minute of the range\n"
    "  --to DATE[THH:MM]           the last day or minute of the range, included to its end\n"
    "  --all-accounts              the entries of every account, not only the default account's\n"
    "  --output FILE               write FILE (replaced as a whole, readable by you only)\n"
    "                              instead of standard output\n"
    "  --help                      show this text\n"
    "\n"
    "Dates and times are local and written in your locale. Exit status: 0 on success, 1 when the\n"
    "working file cannot be read or the output cannot be written, 2 on bad arguments.\n";

struct Arguments {
    std::string data, format, from, to, output;
    bool allAccounts = false;
    bool help = false;
};

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "brindlet export: %s\n", message.c_str());
    return status;
}

// Parses the options after "export"; answers the problem, or "" when they are well formed.
std::string parse(const std::vector<std::string>& words, Arguments& out) {
    for (size_t at = 0; at < words.size(); ++at) {
        std::string word = words[at];
        std::optional<std::string> inlineValue;
        if (const auto equals = word.find('='); word.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = word.substr(equals + 1);
            word.resize(equals);
        }
        if (word == "--help" || word == "-h") {
            out.help = true;
            continue;
        }
        if (word == "--all-accounts") {
            if (inlineValue) return "--all-accounts takes no value";
            out.allAccounts = true;
            continue;
        }
        std::string* target = word == "--data"     ? &out.data
                              : word == "--format" ? &out.format
                              : word == "--from"   ? &out.from
                              : word == "--to"     ? &out.to
                              : word == "--output" ? &out.output
                                                   : nullptr;
        if (!target) return "unknown argument \"" + words[at] + "\" (see brindlet export --help)";
        if (!inlineValue) {
            if (at + 1 >= words.size()) return word + " needs a value";
            inlineValue = words[++at];
        }
        if (inlineValue->empty()) return word + " needs a value";
        if (!target->empty()) return word + " is given twice";
        *target = *inlineValue;
    }
    return {};
}

// A local date, or date and minute, as a date value: the first moment it names, and the last
// moment before the next day or minute begins.
struct Moment {
    double first;
    double last;
};

std::optional<Moment> readMoment(const std::string& text) {
    const QString value = QString::fromStdString(text);
    const QString datePart = value.left(10);
    const QDate date = QDate::fromString(datePart, "yyyy-MM-dd");
    if (!date.isValid() || datePart.size() != 10) return std::nullopt;
    QTime time(0, 0);
    bool wholeDay = true;
    if (value.size() > 10) {
        if (value.at(10) != 'T' || value.size() != 16) return std::nullopt;
        time = QTime::fromString(value.mid(11), "HH:mm");
        if (!time.isValid()) return std::nullopt;
        wholeDay = false;
    }
    const QDateTime start(date, time);
    const QDateTime next = wholeDay ? QDateTime(date.addDays(1), QTime(0, 0)) : start.addSecs(60);
    if (!start.isValid() || !next.isValid()) return std::nullopt;
    const double nextValue = static_cast<double>(next.toMSecsSinceEpoch()) / 1000.0;
    return Moment{static_cast<double>(start.toMSecsSinceEpoch()) / 1000.0,
                  std::nextafter(nextValue, -std::numeric_limits<double>::infinity())};
}

// The working file must be there and be a ledger this program can read; nothing is made anew.
std::string unreadable(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "no working file at " + path;
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    } else {
        sqlite3_stmt* probe = nullptr;
        const int prepared = sqlite3_prepare_v2(db, "SELECT 1 FROM tblTransactions LIMIT 1", -1, &probe, nullptr);
        const int stepped = prepared == SQLITE_OK ? sqlite3_step(probe) : prepared;
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
            problem = path + " is not a Brindlet ledger: " + sqlite3_errmsg(db);
        sqlite3_finalize(probe);
    }
    sqlite3_close(db);
    return problem;
}

bool writeAll(std::FILE* stream, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0;
}

} // namespace

int runExportCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");

    Arguments arguments;
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (const std::string problem = parse(words, arguments); !problem.empty()) return fail(2, problem);
    if (arguments.help) return writeAll(stdout, kUsage) ? 0 : 1;

    if (arguments.data.empty()) return fail(2, "--data transactions|budget is needed");
    if (arguments.data != "transactions" && arguments.data != "budget")
        return fail(2, "--data is \"transactions\" or \"budget\", not \"" + arguments.data + "\"");
    if (arguments.format.empty()) return fail(2, "--format csv|qif is needed");
    if (arguments.format != "csv" && arguments.format != "qif")
        return fail(2, "--format is \"csv\" or \"qif\", not \"" + arguments.format + "\"");
    if (arguments.format == "qif" && arguments.data == "budget")
        return fail(2, "QIF holds transactions only: use --format csv for the budget");
    if (arguments.from.empty() || arguments.to.empty()) return fail(2, "--from and --to are needed");
    const auto from = readMoment(arguments.from);
    if (!from) return fail(2, "--from \"" + arguments.from + "\" is not a date like 2026-01-31 or 2026-01-31T09:30");
    const auto to = readMoment(arguments.to);
    if (!to) return fail(2, "--to \"" + arguments.to + "\" is not a date like 2026-01-31 or 2026-01-31T09:30");

    // The user's files, without the keychain: the export needs no password.
    AppEnvironment environment = AppEnvironment::standard({});
    environment.credentials = nullptr;
    const std::string settingsFile = environment.settingsFile;
    AppDelegate ledger(std::move(environment));
    const std::string path = ledger.workingDatabasePath();
    if (const std::string problem = unreadable(path); !problem.empty()) return fail(1, problem);
    ledger.openDatabase();
    if (!ledger.database()) return fail(1, "cannot open " + path);
    ledger.keepDatabaseUpToDate();
    ledger.getCurrentAccount();
    ledger.setCatScopeMode(Settings::read(settingsFile).catScope);

    ExportOptions options;
    options.setFromDate(from->first);
    options.setToDate(to->last);
    options.setDataMode(arguments.data == "budget" ? kBudgetTotalsMode : kTransactionsMode);
    options.setAccountMode(arguments.allAccounts ? "All Accounts" : "Current Account");
    // The text goes out as the rows are read: to standard output at once, or to a new file beside
    // the output that replaces it once whole.
    ExportBuilder builder = exportBuilderOf(ledger, options);
    const auto format = arguments.format == "qif" ? ExportFile::Format::QIF : ExportFile::Format::CSV;
    const ExportFile::Build build = [&](const ExportBuilder::Sink& out) {
        return ExportFile::writeCleanText(builder, format, out);
    };
    if (arguments.output.empty()) {
        bool written = true;
        const bool whole = build([&written](std::string_view piece) {
            written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        });
        ledger.applicationWillTerminate();
        if (!whole) return fail(1, std::string(kRowsUnreadMessage));
        return written && std::fflush(stdout) == 0 ? 0 : fail(1, "cannot write standard output");
    }
    const std::string problem = ExportFile::write(arguments.output, build);
    ledger.applicationWillTerminate();
    if (!problem.empty()) return fail(1, "cannot write " + arguments.output + ": " + problem);
    return 0;
}

} // namespace brindlet
