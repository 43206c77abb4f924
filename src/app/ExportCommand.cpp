#include "ExportCommand.h"

#include "LedgerReading.h"
#include "core/AppDelegate.h"
#include "export/ExportFile.h"
#include "export/ExportRows.h"
#include "export/ReplacingFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QTime>

#include <sqlite3.h>

#include <cerrno>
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
    "                              instead of standard output; a regular file or a new\n"
    "                              name, and none of Brindlet's own files\n"
    "  --help                      show this text\n"
    "\n"
    "Dates and times are local and written in your locale. The working file is only read, while a\n"
    "Brindlet window is open too; a file an older Brindlet wrote is first brought up to date, once,\n"
    "as a start of Brindlet does. Exit status: 0 on success, 1 when the working file cannot be read\n"
    "or the output cannot be written (an earlier output file then stays as it was), 2 on bad\n"
    "arguments.\n";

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

// What an option's date or minute is, or why it is none: not a date at all, or a minute the
// clocks skip that day (the hour a change to summer time leaves out).
struct MomentReading {
    std::optional<Moment> moment;
    bool skipped = false;
};

MomentReading readMoment(const std::string& text) {
    const QString value = QString::fromStdString(text);
    const QString datePart = value.left(10);
    const QDate date = QDate::fromString(datePart, "yyyy-MM-dd");
    if (!date.isValid() || datePart.size() != 10) return {};
    if (value.size() == 10) {
        // A day starts and ends where the zone's day does, also where midnight is skipped.
        const QDateTime start = date.startOfDay(), next = date.addDays(1).startOfDay();
        if (!start.isValid() || !next.isValid()) return {};
        return {Moment{start.toMSecsSinceEpoch() / 1000.0,
                       std::nextafter(next.toMSecsSinceEpoch() / 1000.0, -std::numeric_limits<double>::infinity())}};
    }
    if (value.at(10) != 'T' || value.size() != 16) return {};
    const QTime time = QTime::fromString(value.mid(11), "HH:mm");
    if (!time.isValid()) return {};
    const QDateTime start(date, time);
    if (!start.isValid()) return {std::nullopt, true};
    const QDateTime next = start.addSecs(60);
    return {Moment{start.toMSecsSinceEpoch() / 1000.0,
                   std::nextafter(next.toMSecsSinceEpoch() / 1000.0, -std::numeric_limits<double>::infinity())}};
}

// The moment of --from or --to, or the line that refuses it.
std::optional<Moment> momentOf(const char* option, const std::string& text, std::string& problem) {
    const MomentReading reading = readMoment(text);
    if (reading.skipped)
        problem =
            std::string(option) + " \"" + text + "\" does not exist here: the clocks skip that minute on that day";
    else if (!reading.moment)
        problem = std::string(option) + " \"" + text + "\" is not a date like 2026-01-31 or 2026-01-31T09:30";
    return reading.moment;
}

// An export never goes where it would replace Brindlet's own data, nor onto what is not a file.
std::string refusedOutput(const std::string& output, const std::string& dataFolder) {
    switch (ExportFile::refusal(output, dataFolder)) {
    case ExportFile::Refusal::None: return {};
    case ExportFile::Refusal::OwnFile:
        return "refusing to write " + output + ": it is one of Brindlet's own files (in " + dataFolder + ")";
    case ExportFile::Refusal::NotAFile:
        return "refusing to write " + output + ": it is not a regular file; name a file or a new name";
    }
    return {};
}

// Why a write to a stream failed, by the error the system left (errno cleared before it).
std::string outputProblem() { return errno ? ReplacingFile::systemProblem(errno) : "the output was cut short"; }

// Answers "" or why the bytes could not all be written.
std::string writeAll(std::FILE* stream, const std::string& bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0) return {};
    return outputProblem();
}

} // namespace

int runExportCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");
    // A script reads one line on standard error: the engine's failures come in the answer.
    QLoggingCategory::setFilterRules(QStringLiteral("brindlet.db.warning=false"));

    Arguments arguments;
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (const std::string problem = parse(words, arguments); !problem.empty()) return fail(2, problem);
    if (arguments.help) return writeAll(stdout, kUsage).empty() ? 0 : 1;

    if (arguments.data.empty()) return fail(2, "--data transactions|budget is needed");
    if (arguments.data != "transactions" && arguments.data != "budget")
        return fail(2, "--data is \"transactions\" or \"budget\", not \"" + arguments.data + "\"");
    if (arguments.format.empty()) return fail(2, "--format csv|qif is needed");
    if (arguments.format != "csv" && arguments.format != "qif")
        return fail(2, "--format is \"csv\" or \"qif\", not \"" + arguments.format + "\"");
    if (arguments.format == "qif" && arguments.data == "budget")
        return fail(2, "QIF holds transactions only: use --format csv for the budget");
    if (arguments.from.empty() || arguments.to.empty()) return fail(2, "--from and --to are needed");
    std::string problem;
    const auto from = momentOf("--from", arguments.from, problem);
    if (!from) return fail(2, problem);
    const auto to = momentOf("--to", arguments.to, problem);
    if (!to) return fail(2, problem);

    // The user's files, without the keychain: the export needs no password.
    AppEnvironment environment = AppEnvironment::standard({});
    environment.credentials = nullptr;
    const std::string settingsFile = environment.settingsFile;
    const std::string dataFolder = environment.documentsFolder;
    AppDelegate ledger(std::move(environment));
    const std::string path = ledger.workingDatabasePath();
    if (!arguments.output.empty())
        if (problem = refusedOutput(arguments.output, dataFolder); !problem.empty()) return fail(1, problem);
    if (problem = openForReading(ledger, dataFolder); !problem.empty()) return fail(1, problem);
    FailureWatch reads(ledger);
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
        std::string unwritten;
        errno = 0;
        const bool whole = build([&unwritten](std::string_view piece) {
            if (unwritten.empty() && std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
                unwritten = outputProblem();
        });
        if (unwritten.empty() && std::fflush(stdout) != 0) unwritten = outputProblem();
        ledger.applicationWillTerminate();
        // What was read before a failure is out already; the status and the line say it is not all.
        if (problem = readFailure(reads, path); !problem.empty()) return fail(1, problem);
        if (!whole) return fail(1, kRowsUnreadMessage);
        if (!unwritten.empty()) return fail(1, "cannot write standard output: " + unwritten);
        return 0;
    }
    problem = ExportFile::write(arguments.output, build);
    ledger.applicationWillTerminate();
    if (const std::string unread = readFailure(reads, path); !unread.empty()) return fail(1, unread);
    if (!problem.empty()) return fail(1, "cannot write " + arguments.output + ": " + problem);
    return 0;
}

} // namespace brindlet
