/*
 * Runs an import from the command line in two stages around one LedgerImport: first it shows what
 * would happen, then it writes. The words are parsed before the ledger is opened, so bad arguments
 * end with status 2 before the working file is used. The import is then surveyed, checked for a
 * column mapping or date order it still needs, reviewed and printed, in that order, and the first
 * problem ends the run with status 1. The review goes to standard output and problems to standard
 * error, so a script can keep them apart.
 */
#include "ImportCommand.h"

#include "BackupWords.h"
#include "CommandLedger.h"
#include "format/Formatters.h"
#include "import/LedgerImport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brindlet {
namespace {

using namespace importing;

// The option names in this text and those compared in parse are tied together by nothing but care:
// a new option needs both.
constexpr const char* kUsage =
    "Usage: brindlet import FILE [--account NAME] [--format qif|csv] [--map FIELD=COLUMN,...]\n"
    "                       [--date-order DMY|MDY|YMD] [--dry-run]\n"
    "\n"
    "Reads a QIF or CSV file into Brindlet's working file, without a window. The format is found\n"
    "from the content, not from the name. First it prints the review: every row of the file as\n"
    "new, duplicate or possible duplicate, with the reason; the categories that will be made; and\n"
    "what the import changes in each account's balance. Then it imports the rows marked [x] (the\n"
    "new ones) as one action, which 'brindlet undo' (or Ctrl+Z in the window) takes back whole,\n"
    "after a snapshot of the working file (see 'brindlet backup list').\n"
    "\n"
    "A row is a duplicate when the ledger already holds as many entries of its account, day,\n"
    "amount and payee as the file has up to that row: importing a file twice adds nothing, and two\n"
    "equal entries of one day in the file are both kept. A possible duplicate resembles an entry\n"
    "(the same amount, at most 3 days apart, a similar payee) and is not imported.\n"
    "\n"
    "  --account NAME            the account of the rows the file puts in none (default: the\n"
    "                            default account); made when the ledger has none of that name\n"
    "  --format qif|csv          read the file as this format whatever its content looks like\n"
    "  --map FIELD=COLUMN,...    the CSV columns to read. FIELD is one of date, amount, debit,\n"
    "                            credit, spend-earn, payee, memo, category, subcategory, check,\n"
    "                            account; COLUMN a header name or a column number from 1, as in\n"
    "                            --map date=Buchungstag,amount=8,payee=3. Without it, common\n"
    "                            header names in English and German are recognised, and the\n"
    "                            mapping of the last import of a file with the same header is used\n"
    "  --date-order DMY|MDY|YMD  the order of day, month and year, for a file whose dates can be\n"
    "                            read in more than one\n"
    "  --dry-run                 print the review and write nothing\n"
    "  --help                    show this text\n"
    "\n"
    "Categories and subcategories the ledger lacks are made (spend or earn by the entry's side).\n"
    "Accounts the file names (QIF !Account blocks, a CSV account column, transfers) are made when\n"
    "missing. Exit status: 0 when imported (with --dry-run: when the file can be imported), 1 when\n"
    "the file cannot be imported as it stands (the message names the line, the field and what was\n"
    "expected) or the working file cannot be used or a Brindlet window holds it, 2 on bad\n"
    "arguments.\n";

struct Arguments {
    // An empty account can only mean that --account was not given, because parse refuses an empty
    // option value.
    std::string file, account;
    ImportOptions options;
    bool dryRun = false;
    bool help = false;
};

// Hands back the status it was given, so a caller reports and returns in one statement. With
// status 0 it serves as a warning that does not end the run.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "brindlet import: %s\n", message.c_str());
    return status;
}

// The flush is part of the answer: buffered text can be accepted by fwrite and still fail to reach
// a full disk or a closed pipe, which would otherwise show only after the exit status was chosen.
bool print(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// Parses the words after "import"; answers the problem, or "" when they are well formed.
std::string parse(const std::vector<std::string>& words, Arguments& out) {
    // Flags, not the stored values, tell that an option was given, so a second one is refused even
    // when it repeats the same value.
    bool formatGiven = false, mapGiven = false, orderGiven = false, accountGiven = false;
    for (size_t at = 0; at < words.size(); ++at) {
        std::string word = words[at];
        if (word == "--help" || word == "-h") {
            out.help = true;
            continue;
        }
        if (word == "--dry-run") {
            out.dryRun = true;
            continue;
        }
        // Whatever does not begin with a dash is the FILE, and so is a lone "-". A file whose own
        // name begins with a dash can be given as ./-name.
        if (word.rfind("-", 0) != 0 || word == "-") {
            if (!out.file.empty()) return "expected one FILE, got \"" + out.file + "\" and \"" + word + "\"";
            out.file = word;
            continue;
        }
        std::optional<std::string> value;
        // Only the first "=" splits the word, so --map=date=1,amount=8 gives the option --map and
        // the value date=1,amount=8. The switches without a value were compared whole above, so
        // --dry-run=yes ends as an unknown argument.
        if (const auto equals = word.find('='); word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word.resize(equals);
        }
        // The pointer does two jobs: null marks an unknown option, and otherwise it leads to the
        // flag that catches a repeat.
        bool* given = word == "--account"      ? &accountGiven
                      : word == "--format"     ? &formatGiven
                      : word == "--map"        ? &mapGiven
                      : word == "--date-order" ? &orderGiven
                                               : nullptr;
        if (!given) return "unknown argument \"" + words[at] + "\" (see brindlet import --help)";
        if (!value) {
            if (at + 1 >= words.size()) return word + " needs a value";
            // The next word is taken whatever it looks like: after --account, the word --dry-run
            // becomes the account's name and not a switch. The increment keeps the loop from
            // reading it again.
            value = words[++at];
        }
        if (value->empty()) return word + " needs a value";
        if (*given) return word + " is given twice";
        *given = true;
        if (word == "--account") {
            out.account = *value;
        } else if (word == "--format") {
            if (*value != "qif" && *value != "csv") return "--format is \"qif\" or \"csv\", not \"" + *value + "\"";
            out.options.format = *value == "qif" ? FileFormat::Qif : FileFormat::Csv;
        } else if (word == "--map") {
            const auto choices = parseColumnChoices(*value);
            if (!choices) return "--map: " + choices.problem->message.shown();
            out.options.columns = *choices;
        } else {
            const auto order = parseDateOrder(*value);
            if (!order) return "--date-order: " + order.problem->message.shown();
            out.options.dateOrder = *order;
        }
    }
    // --help excuses a missing FILE, but not a malformed word before or after it, since the loop
    // has already returned by then.
    if (!out.help && out.file.empty()) return "FILE is needed (see brindlet import --help)";
    return {};
}

// Amounts stay whole cents up to this point, so sums are exact; only the text goes through a
// double, -1250 becoming -12.5.
std::string moneyText(int64_t cents) { return format::currencyText(static_cast<double>(cents) / 100.0); }

std::string padded(std::string text, size_t width) {
    // Widths count characters, not bytes, so a "€" or an "ä" pads as one.
    size_t characters = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the mask
    // 0xC0 turns into 0x80. "€" has three bytes, two of them of that form, and so counts once.
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (characters < width) text.append(width - characters, ' ');
    return text;
}

const char* verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::New: return "new";
    case Verdict::Duplicate: return "duplicate";
    case Verdict::Possible: return "possible";
    }
    return "";
}

// The review as text: one line a row, its reason below it when it is not new, then the categories
// to be made and the change per account.
std::string reviewText(const LedgerImport& import) {
    const ImportReview& review = import.reviewed();
    const auto& rows = review.rows();
    std::vector<std::string> dates, amounts;
    size_t dateWidth = 0, amountWidth = 0, accountWidth = 0;
    size_t counts[3] = {};
    // A first pass formats and measures every row, because the padding of the first line already
    // depends on the longest text in the file.
    for (size_t i = 0; i < rows.size(); ++i) {
        dates.push_back(format::dateText(rows[i].row.createdate, format::DateStyle::Short, format::DateStyle::None));
        amounts.push_back(moneyText(rows[i].row.cents));
        dateWidth = std::max(dateWidth, dates.back().size());
        amountWidth = std::max(amountWidth, amounts.back().size());
        accountWidth = std::max(accountWidth, rows[i].account.size());
        // The verdict's numeric value is the index, and the totals line below reads 0, 1 and 2 as
        // new, duplicate and possible. Reordering Verdict, or adding a value to it, means changing
        // the array and that line too.
        ++counts[static_cast<size_t>(rows[i].verdict)];
    }
    const ImportSurvey& survey = import.surveyed();
    std::string text = import.fileName() + ": " + (survey.format == FileFormat::Qif ? "QIF" : "CSV") +
                       (survey.ownExport ? " (a Brindlet export)" : "") + ", " + std::to_string(rows.size()) +
                       " rows; rows without an account go to " + import.chosenAccount() + "\n\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReviewRow& row = rows[i];
        const auto [category, subcategory] = review.categoryOf(i);
        // A transfer shows the other account in place of a category, with the arrow taken from the
        // sign: -5000 cents gives "-> Savings", 5000 gives "<- Savings".
        std::string filed = row.row.transferAccount ? (row.row.cents < 0 ? "-> " : "<- ") + *row.row.transferAccount
                            : subcategory.empty()   ? category
                                                    : category + ":" + subcategory;
        // "duplicate" has nine letters, so a width of 10 still leaves a space after it. Amounts
        // get their spaces in front, which lines them up on the right.
        std::string line = std::string(row.included ? "[x] " : "[ ] ") + padded(verdictWord(row.verdict), 10) +
                           padded(dates[i], dateWidth + 2) +
                           std::string(amountWidth - std::min(amountWidth, amounts[i].size()), ' ') + amounts[i] +
                           "  " + padded(row.account, accountWidth + 2) + row.row.payee;
        if (!filed.empty()) line += "  (" + filed + ")";
        text += line + "\n";
        if (row.verdict != Verdict::New) text += "      " + row.reason.shown() + "\n";
    }
    text += "\n" + std::to_string(rows.size()) + " rows: " + std::to_string(counts[0]) + " new, " +
            std::to_string(counts[1]) + " duplicate, " + std::to_string(counts[2]) + " possible duplicate; " +
            std::to_string(review.includedCount()) + " to import.\n";
    std::string made;
    for (const MissingCategory& missing : review.missingCategories()) {
        // A category needed only by rows that are not ticked is left out, so the list does not
        // announce one that this import has no use for.
        if (missing.includedRows == 0 || missing.mappedTo || missing.category.empty()) continue;
        made += "  " + missing.category + (missing.subcategory.empty() ? "" : ":" + missing.subcategory) + " (" +
                (missing.income == "1" ? "earn" : "spend") + (missing.account.empty() ? "" : ", " + missing.account) +
                ")\n";
    }
    if (!made.empty()) text += "Categories to be made:\n" + made;
    if (!review.totals().empty()) {
        text += "Change per account:\n";
        size_t width = 0;
        for (const auto& [account, cents] : review.totals()) width = std::max(width, account.size());
        // The 3 covers the colon and two spaces after the longest name: with "Cash" and "Savings"
        // the width is 7, and both labels are filled to 10.
        for (const auto& [account, cents] : review.totals())
            text += "  " + padded(account + ":", width + 3) + moneyText(cents) + "\n";
    }
    for (const SkippedSection& skipped : survey.skipped)
        text += "Passed over: " + skipped.header + " at line " + std::to_string(skipped.line) + " (" +
                std::to_string(skipped.records) + " records)\n";
    return text;
}

// What the file needs before its rows can be read, for the message: its columns, or its dates read
// in each order.
std::string mappingHelp(const ImportSurvey& survey) {
    // Columns are numbered from 1, as --map takes them, and a header name follows in quotes where
    // there is one: 1 "Date", 2 "Payee", 3.
    std::string columns;
    for (size_t i = 0; i < survey.columnCount; ++i)
        columns += (i ? ", " : "") + std::to_string(i + 1) +
                   (i < survey.header.size() && !survey.header[i].empty() ? " \"" + survey.header[i] + "\"" : "");
    // mappingProblem is read without a check, so call this only once needsMapping() has answered
    // true.
    return survey.mappingProblem->message.shown() + " The columns are " + columns +
           "; give them with --map FIELD=COLUMN,...";
}

std::string dateOrderHelp(const ImportSurvey& survey) {
    std::string text = "the dates can be read in more than one order; give one with --date-order:";
    for (const ImportSurvey::DatePreview& preview : survey.datePreview) {
        text += std::string(" ") + dateOrderName(preview.order) + " reads";
        // Each order reads the same samples, at most three, so the orders can be compared text by
        // text.
        for (size_t i = 0; i < preview.dates.size() && i < survey.dateSamples.size() && i < 3; ++i)
            text += (i ? ", \"" : " \"") + survey.dateSamples[i] + "\" as " +
                    format::dateText(preview.dates[i], format::DateStyle::Medium, format::DateStyle::None);
        text += ";";
    }
    // Replaces the ";" after the last order, or the ":" of the opening words when there are no
    // previews. The text is never empty, so there is a last character.
    text.back() = '.';
    return text;
}

} // namespace

int runImportCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");

    Arguments arguments;
    // Skips the program's name and the command word, so argc must be at least 2. With exactly 2
    // the list is empty and parse asks for a FILE.
    if (const std::string problem = parse({argv + 2, argv + argc}, arguments); !problem.empty())
        return fail(2, problem);
    if (arguments.help) return print(kUsage) ? 0 : 1;

    // Declared before the LedgerImport that is built on its app, and therefore destroyed after it.
    CommandLedger ledger;
    if (const std::string problem = ledger.open(); !problem.empty()) return fail(1, problem);
    LedgerImport import(ledger.app(), arguments.file, arguments.options, arguments.account);
    const std::string file = import.fileName();
    if (const auto problem = import.survey()) return fail(1, file + ": " + problem->message.shown());
    // There is no dialog to ask in, so an open question about columns or dates ends the run with a
    // message naming the option that answers it.
    if (import.needsMapping()) return fail(1, file + ": " + mappingHelp(import.surveyed()));
    if (import.needsDateOrder()) return fail(1, file + ": " + dateOrderHelp(import.surveyed()));
    if (const auto problem = import.review()) return fail(1, file + ": " + problem->message.shown());
    // This comes before write(), and a failure stops the run, so no row is imported unless its
    // review could be printed.
    if (!print(reviewText(import))) return fail(1, "cannot write standard output");
    // The ledger has been opened and the file reviewed by now, so a dry run meets the same
    // refusals as a real one up to this point.
    if (arguments.dryRun) return print("Dry run: nothing was written.\n") ? 0 : 1;

    const ImportWritten written = import.write();
    switch (written.outcome) {
    // Having nothing to import counts as success, so a script that imports the same file twice
    // gets 0 both times.
    case ImportWritten::Outcome::NothingTicked: return print("Nothing new to import.\n") ? 0 : 1;
    case ImportWritten::Outcome::Written:
        // The rows are already in at this point, so a missing snapshot is only reported on
        // standard error and leaves the exit status alone.
        if (!written.snapshot)
            fail(0, "no snapshot was kept before the import: " + problemText(written.snapshot.problem));
        return print("Imported: " + written.name + "\n") ? 0 : 1;
    case ImportWritten::Outcome::Cancelled:
    case ImportWritten::Outcome::Failed: return fail(1, "could not import: " + written.result.why());
    }
    // Each outcome listed above returns, so this is reached only by a value outside them.
    return 1;
}

} // namespace brindlet
