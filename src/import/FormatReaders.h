#pragma once

// The QIF and CSV readers behind ImportReader, and what they share. Callers use ImportReader.

#include "ImportReader.h"

#include <map>
#include <set>

namespace brindlet::importing {

// What both formats read with: the options, the locale's separator and the local calendar.
struct ReadContext {
    explicit ReadContext(const ImportOptions& options);

    ImportOptions options;
    std::string locale;
    char separator;
    LocalCalendar calendar;
};

// The problems both formats report on a line's field: `message` with the line, the field and
// its text for %1, %2 and %3.
ImportProblem fieldProblem(const char* message, int64_t line, const std::string& field, const std::string& text);
ImportProblem notQifOrCsv(int64_t line, const std::string& text);
ImportProblem badDate(int64_t line, const std::string& field, const std::string& text);
ImportProblem badAmount(int64_t line, const std::string& field, const std::string& text);
ImportProblem recordTooLong(int64_t line);

// Whether an amount reads as one with one decimal mark or the other, as the survey checks it
// before the file's mark is known.
bool readable(const std::optional<WrittenAmount>& amount);

// A row's amount, side and cents from the amount signed as the balance counts it (negative:
// spend), the amount text with the locale's separator.
void setSignedAmount(ImportRow& row, int64_t cents, char separator);
// The same for an amount whose side a column gives (`earn`; none: by its sign): the amount is
// written as it stands, so a spend of "-3.40" is a refund of 3.40.
void setSidedAmount(ImportRow& row, int64_t cents, std::optional<bool> earn, char separator);
// A row's amount as our own export writes it, when it is an amount text of the ledger: a QIF
// amount with "-" for a spend (`earn` none), or a CSV amount with its side column. False for
// any other text.
bool setOwnAmount(ImportRow& row, std::string_view written, std::optional<bool> earn);

// Keeps count of the decimal marks the amounts show by themselves.
class MarkCount {
public:
    void add(DecimalMark mark) { ++counts_[static_cast<size_t>(mark)]; }
    // The mark more amounts show, or `fallback` when none shows one or as many show each.
    DecimalMark decided(DecimalMark fallback) const;

private:
    std::array<int64_t, 3> counts_{};
};

// The accounts a file names, each once, in order; at most 1,000.
class AccountNames {
public:
    static constexpr size_t kMostAccounts = 1000;
    // Adds the account (or gives it the type it lacked); a problem past the limit.
    std::optional<ImportProblem> add(const std::string& name, const std::string& type, int64_t line,
                                     const std::string& description = {});
    std::vector<FileAccount> accounts;

private:
    std::map<std::string, size_t> index_;
};

// Gathers a file's dates: which orders fit them all, the first few as samples; then settles the
// order the rows are read in.
class DateGathering {
public:
    explicit DateGathering(const LocalCalendar& calendar) : calendar_(calendar), orders_(calendar.thisYear()) {}
    // A problem when no order reads the date, or it fits none that all dates before it fit.
    std::optional<ImportProblem> add(const std::string& text, int64_t line, const std::string& field);
    // Fills the survey's date orders, order and preview: `chosen` (from the options) must fit
    // every date; `preferred` (our export's locale order) wins where it fits. A file without dates
    // asks nothing.
    std::optional<ImportProblem> settle(ImportSurvey& survey, const std::optional<DateOrder>& chosen,
                                        const std::optional<DateOrder>& preferred) const;

private:
    static constexpr size_t kSamples = 5;

    const LocalCalendar& calendar_;
    DateOrderSurvey orders_;
    int64_t count_ = 0;
    std::vector<std::pair<std::string, WrittenDate>> samples_;
    std::string field_;
};

// The problem readRows gives when the survey left the date order open.
ImportProblem ambiguousDates(const ImportSurvey& survey);

// What the two formats' readers share: the stream and its encoding, the context, and the lines
// of the reading under way (each pass reads the stream anew from its start).
class FormatReader {
public:
    FormatReader(std::istream& in, TextEncoding encoding, const ReadContext& context)
        : context_(context), in_(in), encoding_(encoding) {}
    virtual ~FormatReader() = default;

    virtual std::optional<ImportProblem> survey(ImportSurvey& survey) = 0;
    virtual std::optional<ImportProblem> read(const ImportSurvey& survey, const RowSink& sink) = 0;
    uint64_t bytesRead() const { return lines_ ? lines_->bytesRead() : 0; }

protected:
    LineReader& newPass() {
        lines_ = std::make_unique<LineReader>(in_, encoding_);
        return *lines_;
    }

    const ReadContext& context_;

private:
    std::istream& in_;
    TextEncoding encoding_;
    std::unique_ptr<LineReader> lines_;
};

class QifReader final : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::optional<ImportProblem> survey(ImportSurvey& survey) override;
    std::optional<ImportProblem> read(const ImportSurvey& survey, const RowSink& sink) override;

private:
    struct Pass;

    // The halves of transfers that give the row, by partner key, as the survey counted them.
    std::map<std::string, int64_t> leadingHalves_;
};

class CsvReader final : public FormatReader {
public:
    using FormatReader::FormatReader;
    std::optional<ImportProblem> survey(ImportSurvey& survey) override;
    std::optional<ImportProblem> read(const ImportSurvey& survey, const RowSink& sink) override;

private:
    struct Pass;

    // The first line of the data rows: after the header, or the first row of a file without one.
    int64_t dataStart_ = 0;
};

// CSV pieces the detection of the format uses too.
std::optional<char> detectDelimiter(const std::vector<std::string>& lines);
std::vector<std::string> splitCsvLine(std::string_view line, char delimiter);

} // namespace brindlet::importing
