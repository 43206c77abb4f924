#pragma once

// Reading QIF and CSV files for an import: what kind of file it is, what must be asked before its
// rows can be read (the order of its dates, the columns of a CSV), and then its rows, one at a
// time. Nothing here touches the ledger; ImportReview.h decides what of it is new.
//
//     std::ifstream file(path, std::ios::binary);
//     ImportReader reader(file, {.locale = format::deviceLocale(), .columns = remembered});
//     if (auto problem = reader.survey()) return fail(problem->message.shown());
//     const ImportSurvey& survey = reader.surveyed();
//     if (survey.mappingProblem) ...show the mapping screen with survey.header and survey.preview,
//                                  then make a new reader with the chosen `columns`
//     if (!survey.dateOrder) ...ask once among survey.dateOrders (survey.datePreview shows each),
//                               then make a new reader with `dateOrder`
//     ImportReview review(ledger, {.chosenAccount = name});
//     review.reserve(survey.records);
//     if (auto problem = reader.readRows([&](ImportRow&& row) { review.add(std::move(row)); return !cancelled; }))
//         return fail(problem->message.shown());
//     review.finish();
//
// Memory stays bounded whatever the file's size: the survey and the rows are read line by line,
// one record at a time, and keep only counts, the first few rows (the preview), the accounts and
// categories the file names, and one small key per transfer between two accounts that both have
// blocks in the file (to pair its two halves). The stream is read several times (the survey once
// or twice, the rows once), so it must be seekable: a file, or a string stream in tests.
//
// Bad input gives one ImportProblem: the message names the line, the field and what was expected.
// survey() reads every date and amount, so it finds them before any row is handed on; readRows()
// fails only when the survey left something open (the mapping, the date order) or the file
// changed in between, and then the caller keeps none of the rows it was handed.

#include "Amounts.h"
#include "ColumnMapping.h"
#include "Dates.h"
#include "ImportMessage.h"
#include "ImportRow.h"
#include "TextLines.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::importing {

enum class FileFormat { Qif, Csv };

struct ImportOptions {
    // An ICU locale name ("en_US", "de_DE"): the separator of the amount texts made from other
    // programs' files, the short date and time our own CSV export writes, and the date order our
    // own QIF export writes. Empty is the user's own (format::deviceLocale()).
    std::string locale = {};
    // An ICU time zone name for local days and times; empty is the user's own.
    std::string timeZone = {};
    // `--format`: read the file as this format whatever its content looks like.
    std::optional<FileFormat> format = {};
    // `--date-order`, or the user's answer when the survey found several orders possible.
    std::optional<DateOrder> dateOrder = {};
    // `--map`, or the mapping remembered for the header (parseColumnChoices): the CSV columns to
    // read. Empty: those recogniseColumns finds in the header. Our own export is always read by
    // its own columns.
    std::vector<ColumnChoice> columns = {};
};

// An account the file names: a QIF "!Account" record (type "Bank", "CCard", "Cash", "Oth A",
// "Oth L" or what the file says), the target of a QIF transfer, or a value of a CSV account column.
struct FileAccount {
    std::string name;
    std::string type;
    std::string description;
    bool operator==(const FileAccount& other) const = default;
};

// A category of a QIF "!Type:Cat" list: "Food:Groceries" is category Food, subcategory Groceries;
// income "1" for an "I" (income) category, "0" for "E" (expense) or neither.
struct FileCategory {
    std::string category;
    std::string subcategory;
    std::string income;
    bool operator==(const FileCategory& other) const = default;
};

// A part of a QIF file with no entries of the ledger's kinds (investments, memorized entries,
// classes, prices, ...): passed over, and said in the review.
struct SkippedSection {
    std::string header;
    int64_t line = 0;
    int64_t records = 0;
    bool operator==(const SkippedSection& other) const = default;
};

// What the first reading of the whole file found.
struct ImportSurvey {
    FileFormat format = FileFormat::Csv;
    TextEncoding encoding = TextEncoding::Utf8;
    // One of our own CSV or QIF exports: its amounts, texts and dates are read as written.
    bool ownExport = false;
    uint64_t bytes = 0;
    // CSV data rows; QIF entry records (a record with splits counts once, both halves of a
    // transfer count each).
    int64_t records = 0;

    // The orders every date of the file can be read in (DMY, MDY, YMD order), and the one the rows
    // will be read in: the only one, the one chosen in the options, or, for our own exports, the
    // locale's. None: ambiguous, ask the user among `dateOrders`.
    std::vector<DateOrder> dateOrders;
    std::optional<DateOrder> dateOrder;
    // The first few date texts of the file and what each fitting order makes of them, to show
    // when asking (dates as seconds since 1970).
    std::vector<std::string> dateSamples;
    struct DatePreview {
        DateOrder order;
        std::vector<double> dates;
    };
    std::vector<DatePreview> datePreview;
    // The decimal mark of the file's amounts where a text alone leaves it open ("1,234").
    DecimalMark decimalMark = DecimalMark::Point;

    // Accounts the file names, in the order it names them.
    std::vector<FileAccount> accounts;
    // QIF: the entries of its category lists, and what was passed over.
    std::vector<FileCategory> categories;
    std::vector<SkippedSection> skipped;

    // CSV: the delimiter (',', ';' or '\t'), the header line (0 = none; lines before it, a
    // bank's account details, are passed over) and its names, the key to remember a mapping by,
    // the number of columns, the mapping in use, and why it cannot read rows yet (a missing date
    // or amount column, a name the header lacks): then show the mapping screen.
    char delimiter = ',';
    int64_t headerLine = 0;
    std::vector<std::string> header;
    std::string headerKey;
    size_t columnCount = 0;
    ColumnMapping mapping;
    std::optional<ImportProblem> mappingProblem;
    // CSV: the fields of the first data rows, for the mapping screen.
    std::vector<std::vector<std::string>> preview;
};

// Handed each row in file order, to keep (ImportReview::add takes it over); answers false to stop
// reading (Cancel). A function taking `const ImportRow&` serves as well.
using RowSink = std::function<bool(ImportRow&&)>;

// QIF, as the common personal finance programs write it:
// - registers "!Type:Bank", "!Type:CCard", "!Type:Cash", "!Type:Oth A", "!Type:Oth L"; the entries
//   belong to the account of the "!Account" record before them (none: the user's chosen account);
//   "!Option:AutoSwitch" ... "!Clear:AutoSwitch" lists accounts; "!Type:Cat" lists categories;
//   other sections ("!Type:Invst", "!Type:Memorized", "!Type:Class", ...) are passed over;
// - fields D (date, M/D/Y or D/M/Y or Y-M-D, "'" before a year of the 2000s, two- or four-digit
//   years), T or U (amount, "." or "," decimals with grouping), P payee, M memo, N cheque number,
//   C ("*", "c", "X" or "R": cleared), L "Category:Subcategory" ("/Class" dropped) or "[Account]" (a
//   transfer), and splits S (category), E (memo), $ (amount): one row per split, with the date,
//   payee, cheque number and cleared flag of the record, the split's memo (else the record's), and
//   one more row with L for what the splits leave of T. An "[Account]" naming the record's own
//   account (an opening balance) is no transfer.
// - Transfers between two accounts that both have blocks in the file come out once: the half with
//   the negative amount (money going out) gives the row; the other half, which names the first
//   account and carries the same date (as numbers: "1/ 5'24" is "1/05'24") and the same amount
//   text (sign aside), is left out, one for one. A half whose partner the file lacks gives its row
//   too.
// - Our own export (perhaps its mail notice, "!Type:Bank", records of D T P L M N lines, amounts
//   as the ledger stores them) is read as written: texts untrimmed, L split at its first ":" only,
//   "Account:Transfer" kept as a category (the export writes the two halves of a transfer as
//   entries of their own), amounts keep their separator, "T-" is a spend and any other T an
//   earning, and the dates are read in the locale's order where they fit it.
//
// CSV, as banks and spreadsheets write it: "," ";" or tab between fields (found from the first
// lines), fields in double quotes with doubled quote characters and line breaks inside, UTF-8
// with or without a byte order mark, else Windows-1252. The columns come from the options or the
// header (ColumnMapping.h). Dates as 2024-01-31 (time and zone allowed), 31.01.2024, 1/31/24 or
// 31/01/2024; amounts signed ("-", "(12.50)", "12,50-"), or spend/earn by a second column, or in
// debit and credit columns (either sign). Our own export (its header line) is read column for
// column, its dates as the locale's short date and time, its amounts as written.
class ImportReader {
public:
    ImportReader(std::istream& file, ImportOptions options = {});
    ~ImportReader();
    ImportReader(const ImportReader&) = delete;
    ImportReader& operator=(const ImportReader&) = delete;

    // Reads the whole file once: its format and encoding, its accounts and categories, every date
    // and amount; a problem when the file cannot be imported.
    std::optional<ImportProblem> survey();
    const ImportSurvey& surveyed() const { return survey_; }

    // Reads the rows after a survey without problem, handing each to `sink`; a problem when the
    // survey left something open (the date order, the mapping) or the file changed.
    std::optional<ImportProblem> readRows(const RowSink& sink);

    // How many bytes the current reading has come through, against surveyed().bytes.
    uint64_t bytesRead() const;

    const ImportOptions& options() const { return options_; }

private:
    struct Reading;

    std::istream& file_;
    ImportOptions options_;
    ImportSurvey survey_;
    std::unique_ptr<Reading> reading_;
    bool surveyed_ = false;
};

} // namespace brindlet::importing
