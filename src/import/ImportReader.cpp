/*
 * Tells whether a stream holds QIF or CSV, surveys it whole and then hands its rows to a sink
 * through the reader for that format. survey() scans the text for its encoding, samples the first
 * lines to settle the format, builds the matching format reader and lets it fill survey_.
 * readRows() runs the survey itself if none has succeeded, and reads only once the column mapping
 * and the date order are settled. The helpers before them build the problem texts, fill a row's
 * amount fields and gather accounts, decimal marks and date orders. Failures travel back as an
 * ImportProblem.
 */
#include "ImportReader.h"

#include "ColumnMapping.h"
#include "FormatReaders.h"
#include "export/ExportBuilder.h"
#include "format/Formatters.h"

#include <algorithm>
#include <cctype>

namespace brindlet::importing {
namespace {

// The first lines the format is told from.
constexpr size_t kSampleLines = 30;
// Checked before each line is read, so the last line may run past it. It also bounds a file that
// opens with a long stretch of blank lines, which do not count towards kSampleLines.
constexpr uint64_t kSampleBytes = 256 * 1024;
constexpr size_t kQuotedLineStart = 60;
constexpr const char* kSpend = "0";
constexpr const char* kEarn = "1";

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can hold, as in the bytes of UTF-8 text.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result points into the text passed in and is valid only as long as that text is.
std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The mail notice must match exactly, blanks included. The section headers are compared trimmed
// and in lower case, so "  !TYPE:Bank" passes too.
bool looksLikeQif(std::string_view firstLine) {
    if (firstLine == kQifMailNotice) return true;
    const std::string start = lowered(trimmedView(firstLine));
    return start.starts_with("!type:") || start.starts_with("!account") || start.starts_with("!option:") ||
           start.starts_with("!clear:");
}

// A CSV has a delimiter that splits its lines alike, and a date in some field or a header that
// names one (or is one of our exports' headers): prose with commas has neither.
bool looksLikeCsv(const std::vector<std::string>& lines) {
    const auto delimiter = detectDelimiter(lines);
    if (!delimiter) return false;
    for (const std::string& line : lines) {
        // Both header constants end in a line break, which a sampled line does not carry, so it is
        // put back for the comparison.
        if (line + "\r\n" == kCsvTransactionHeader || line + "\r\n" == kCsvBudgetHeader) return true;
        const auto fields = splitCsvLine(line, *delimiter);
        if (recogniseColumns(fields).has(ImportField::Date)) return true;
        for (const std::string& field : fields)
            if (scanDate(field)) return true;
    }
    return false;
}

// The start of a line for a message, cut at a character's boundary.
std::string lineStart(const std::string& line) {
    if (line.size() <= kQuotedLineStart) return line;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to that
    // character's first byte: with a two-byte character at bytes 59 and 60, the text ends after
    // byte 58.
    size_t cut = kQuotedLineStart;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + "\xE2\x80\xA6";
}

} // namespace

// Members are initialised in the order of their declaration, and separator is worked out from
// locale, so locale must stay declared ahead of it. Any decimal separator other than a comma
// becomes a point.
ReadContext::ReadContext(const ImportOptions& options_)
    : options(options_), locale(options_.locale.empty() ? format::deviceLocale() : options_.locale),
      separator(format::decimalSeparator(locale) == "," ? ',' : '.'), calendar(options_.timeZone) {}

// The parts go in by position, so the message must use %1 for the line, %2 for the field and %3
// for the text.
ImportProblem fieldProblem(const char* message, int64_t line, const std::string& field, const std::string& text) {
    return {{message, {std::to_string(line), field, text}}, line, field};
}

ImportProblem notQifOrCsv(int64_t line, const std::string& text) {
    return {{QT_TRANSLATE_NOOP("Brindlet", "This file is neither QIF nor CSV: its first line reads \"%1\"."),
             {lineStart(text)}},
            line,
            {}};
}

ImportProblem badDate(int64_t line, const std::string& field, const std::string& text) {
    return fieldProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: \"%3\" is not a date; a date such as "
                                                      "1/31/2024, 31.01.24, 1/31'24 or 2024-01-31 was expected."),
                        line, field, text);
}

ImportProblem badAmount(int64_t line, const std::string& field, const std::string& text) {
    return fieldProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: \"%3\" is not an amount; an amount such "
                                                      "as -12.50, 1,234.50 or 1.234,50 was expected."),
                        line, field, text);
}

ImportProblem recordTooLong(int64_t line) {
    return {{QT_TRANSLATE_NOOP("Brindlet", "The record that begins on line %1 is longer than 1 MiB."),
             {std::to_string(line)}},
            line,
            {}};
}

// One reading is enough: the file's decimal mark may still be open, so an amount passes if
// amountCents accepts it with either mark.
bool readable(const std::optional<WrittenAmount>& amount) {
    return amount && (amountCents(*amount, DecimalMark::Point) || amountCents(*amount, DecimalMark::Comma));
}

// The sign stays in cents, while amount is written from the magnitude and income carries the side:
// -1250 gives income "0" and the text of 1250. Zero counts as an earning.
void setSignedAmount(ImportRow& row, int64_t cents, char separator) {
    row.cents = cents;
    row.income = cents < 0 ? kSpend : kEarn;
    row.amount = amountText(cents < 0 ? -cents : cents, separator);
}

// When a side is given it alone decides income and the sign: 1250 with earn false is stored as
// -1250. Without one, the sign of cents decides.
void setSidedAmount(ImportRow& row, int64_t cents, std::optional<bool> earn, char separator) {
    if (!earn) return setSignedAmount(row, cents, separator);
    row.income = *earn ? kEarn : kSpend;
    row.amount = amountText(cents, separator);
    row.cents = *earn ? cents : -cents;
}

// Keeps the text as written instead of formatting it anew. Without a given side, a leading "-"
// means a spend and is cut off, so "-12.50" is stored as "12.50" with income "0" and negative
// cents.
bool setOwnAmount(ImportRow& row, std::string_view written, std::optional<bool> earn) {
    if (!earn) {
        earn = !written.starts_with('-');
        if (!*earn) written.remove_prefix(1);
    }
    // Tested before the first assignment, so a false answer leaves the row as it was.
    if (!isAmountText(written)) return false;
    row.amount = std::string(written);
    row.income = *earn ? kEarn : kSpend;
    row.cents = *earn ? ledgerCents(written) : -ledgerCents(written);
    return true;
}

// A tie, including no votes at all, goes to the fallback; otherwise the majority wins, so 3 points
// against 1 comma give Point.
DecimalMark MarkCount::decided(DecimalMark fallback) const {
    const int64_t points = counts_[static_cast<size_t>(DecimalMark::Point)];
    const int64_t commas = counts_[static_cast<size_t>(DecimalMark::Comma)];
    if (points == commas) return fallback;
    return points > commas ? DecimalMark::Point : DecimalMark::Comma;
}

// index_ maps each name to its position in accounts. A name met again adds no entry but fills a
// type or description that is still empty; the first non-empty one is kept.
std::optional<ImportProblem> AccountNames::add(const std::string& name, const std::string& type, int64_t line,
                                               const std::string& description) {
    if (const auto known = index_.find(name); known != index_.end()) {
        FileAccount& account = accounts[known->second];
        if (account.type.empty()) account.type = type;
        if (account.description.empty()) account.description = description;
        return std::nullopt;
    }
    // Comes after the lookup, so a file at the limit can go on naming accounts it has already
    // named.
    if (accounts.size() == kMostAccounts)
        return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "This file names more than 1,000 accounts (the "
                                                            "1,001st on line %1); Brindlet imports at most 1,000 "
                                                            "accounts from one file."),
                              {std::to_string(line)}},
                             line,
                             {}};
    // The size before push_back is the new account's position, so these two lines must keep their
    // order.
    index_.emplace(name, accounts.size());
    accounts.push_back({name, type, description});
    return std::nullopt;
}

// A date can be well formed and still be refused: each one narrows the orders left, so 31/01/2024
// followed by 01/31/2024 leaves none that fits both. The field is remembered for the message
// settle() may have to give.
std::optional<ImportProblem> DateGathering::add(const std::string& text, int64_t line, const std::string& field) {
    field_ = field;
    const auto written = scanDate(text);
    if (!written || !orders_.add(*written, line, text)) return badDate(line, field, text);
    if (!orders_.any())
        return fieldProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: the date \"%3\" does not fit the order "
                                                          "of the dates before it; the dates of one file give day, "
                                                          "month and year in one order."),
                            line, field, text);
    ++count_;
    // Samples are distinct texts, so a file that repeats one date does not fill the preview with
    // it.
    if (samples_.size() < kSamples &&
        std::none_of(samples_.begin(), samples_.end(), [&](const auto& sample) { return sample.first == text; }))
        samples_.emplace_back(text, *written);
    return std::nullopt;
}

// The order is picked by rank: the chosen one, which must fit every date; then the only one that
// fits; then the preferred one if it fits. Otherwise dateOrder stays empty and readRows() answers
// ambiguousDates().
std::optional<ImportProblem> DateGathering::settle(ImportSurvey& survey, const std::optional<DateOrder>& chosen,
                                                   const std::optional<DateOrder>& preferred) const {
    // With no dates nothing can be ambiguous, so an order is always set, DMY at the last.
    if (count_ == 0) {
        survey.dateOrders.clear();
        survey.dateOrder = chosen ? chosen : preferred ? preferred : DateOrder::DMY;
        return std::nullopt;
    }
    survey.dateOrders = orders_.fitting();
    survey.dateSamples.clear();
    for (const auto& sample : samples_) survey.dateSamples.push_back(sample.first);
    survey.datePreview.clear();
    for (const DateOrder order : survey.dateOrders) {
        // The dates stand in the order of dateSamples, so equal positions belong together; one
        // that has no moment in this order becomes 0 to keep the places aligned.
        ImportSurvey::DatePreview preview{order, {}};
        for (const auto& sample : samples_)
            preview.dates.push_back(calendar_.momentOf(sample.second, order).value_or(0));
        survey.datePreview.push_back(std::move(preview));
    }
    if (chosen) {
        if (const auto& misfit = orders_.firstMisfit(*chosen))
            return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: the date \"%3\" cannot be read "
                                                                "in the order %4."),
                                  {std::to_string(misfit->line), field_, misfit->text, dateOrderName(*chosen)}},
                                 misfit->line,
                                 field_};
        survey.dateOrder = chosen;
    } else if (survey.dateOrders.size() == 1) {
        survey.dateOrder = survey.dateOrders.front();
    } else if (preferred && orders_.fits(*preferred)) {
        survey.dateOrder = preferred;
    } else {
        survey.dateOrder.reset();
    }
    return std::nullopt;
}

ImportProblem ambiguousDates(const ImportSurvey& survey) {
    std::string orders;
    for (const DateOrder order : survey.dateOrders)
        orders += (orders.empty() ? "" : ", ") + std::string(dateOrderName(order));
    return {{QT_TRANSLATE_NOOP("Brindlet", "The dates of this file can be read in more than one order (%1); "
                                           "choose one."),
             {orders}},
            0,
            {}};
}

// The context is declared first, so it is built before the format reader that is handed it and
// destroyed after it.
struct ImportReader::Reading {
    explicit Reading(const ImportOptions& options) : context(options) {}

    ReadContext context;
    std::unique_ptr<FormatReader> format;
};

// The parameter has been moved from by the time reading_ is built, so the context is made from the
// member options_. The stream is held by reference and must outlive the reader.
ImportReader::ImportReader(std::istream& file, ImportOptions options)
    : file_(file), options_(std::move(options)), reading_(std::make_unique<Reading>(options_)) {}

// Defined here because destroying the unique_ptr needs the complete Reading, which the header only
// declares.
ImportReader::~ImportReader() = default;

std::optional<ImportProblem> ImportReader::survey() {
    // Cleared first, so a survey that fails after an earlier success cannot leave readRows()
    // working from old findings.
    surveyed_ = false;
    survey_ = {};
    const auto scan = scanText(file_);
    if (!scan) return scan.problem;
    survey_.encoding = scan->encoding;
    survey_.bytes = scan->bytes;

    std::vector<std::string> sample;
    std::string firstLine;
    int64_t firstLineNumber = 0;
    {
        LineReader lines(file_, scan->encoding);
        while (sample.size() < kSampleLines && lines.bytesRead() < kSampleBytes && lines.next()) {
            if (trimmedView(lines.text()).empty()) continue;
            if (sample.empty()) firstLineNumber = lines.number();
            sample.push_back(lines.text());
        }
        // Asked before the test for an empty sample, so a reading problem is not reported as an
        // empty file.
        if (lines.problem()) return lines.problem();
    }
    if (sample.empty()) return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "This file is empty."), {}}, 0, {}};
    firstLine = sample.front();

    // A format set in the options skips the guessing, but not the scan or the test for an empty
    // file.
    if (options_.format)
        survey_.format = *options_.format;
    else if (looksLikeQif(firstLine))
        survey_.format = FileFormat::Qif;
    else if (looksLikeCsv(sample))
        survey_.format = FileFormat::Csv;
    else
        return notQifOrCsv(firstLineNumber, firstLine);

    if (survey_.format == FileFormat::Qif)
        reading_->format = std::make_unique<QifReader>(file_, scan->encoding, reading_->context);
    else
        reading_->format = std::make_unique<CsvReader>(file_, scan->encoding, reading_->context);
    // A missing column mapping or an open date order is not a problem here; it is left in survey_
    // for the caller to resolve.
    const auto problem = reading_->format->survey(survey_);
    surveyed_ = !problem;
    return problem;
}

std::optional<ImportProblem> ImportReader::readRows(const RowSink& sink) {
    if (!surveyed_)
        if (auto problem = survey()) return problem;
    if (survey_.mappingProblem) return survey_.mappingProblem;
    if (!survey_.dateOrder && survey_.dateOrders.size() > 1) return ambiguousDates(survey_);
    return reading_->format->read(survey_, sink);
}

// On a first survey this stays 0 while the text is scanned and sampled, as no format reader exists
// yet.
uint64_t ImportReader::bytesRead() const { return reading_->format ? reading_->format->bytesRead() : 0; }

} // namespace brindlet::importing
