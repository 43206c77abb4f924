/*
 * Reads a CSV file in two walks. CsvReader::survey takes a sample to find the delimiter, the
 * header and the column mapping, then goes through the whole file to check its dates and amounts
 * and to settle the decimal mark and date order. CsvReader::read walks it again with those results
 * and hands an ImportRow per record to the sink. Both use Pass, which joins lines into records
 * with CsvSplitter, and Columns, which finds a field's cell by the mapping. read depends on an
 * earlier survey by the same reader, since the first data line is kept in dataStart_.
 */
#include "FormatReaders.h"

#include "export/ExportBuilder.h"

#include <algorithm>

namespace brindlet::importing {
namespace {

constexpr size_t kSampleLines = 30;
constexpr size_t kPreviewRows = 5;

// Our export's column of each field.
ColumnMapping ownColumns() {
    // The place in `order` is the column number, so Account is column 0 and Memo column 8; the
    // list must follow the columns of the export's own header. Debit and Credit have no column
    // there.
    ColumnMapping mapping;
    const ImportField order[] = {ImportField::Account, ImportField::Category,  ImportField::Subcategory,
                                 ImportField::Amount,  ImportField::SpendEarn, ImportField::Date,
                                 ImportField::Check,   ImportField::Payee,     ImportField::Memo};
    for (size_t column = 0; column < std::size(order); ++column) mapping.set(order[column], column);
    return mapping;
}

std::string withoutLineEnd(std::string_view line) {
    while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
    return std::string(line);
}

bool blank(const std::vector<std::string>& fields) {
    // Fields of spaces and tabs count as empty too, so a record like ";;;" is skipped as blank.
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f.find_first_not_of(" \t") == std::string::npos; });
}

// Splits a record into fields: quotes around a field, with doubled quote characters inside, keep
// its delimiters, line ends and spaces; an unquoted field is trimmed of spaces; a quote character
// inside an unquoted field is kept as it is.
class CsvSplitter {
public:
    explicit CsvSplitter(char delimiter) : delimiter_(delimiter) {}

    // Adds a line of the record; false while a quoted field is still open at its end.
    bool add(std::string_view line) {
        for (size_t at = 0; at < line.size(); ++at) {
            // The plain run up to the next quote or delimiter, at once.
            if (!afterQuote_ && (inQuotes_ || quoted_ || !field_.empty())) {
                // Inside quotes only a quote character ends the run, since delimiters there are
                // text. After a closing quote this shortcut is off, because blanks that follow it
                // must be dropped one by one below.
                size_t end = at;
                while (end < line.size() && line[end] != '"' && (inQuotes_ || line[end] != delimiter_)) ++end;
                field_.append(line.substr(at, end - at));
                at = end;
                if (at == line.size()) break;
            }
            const char c = line[at];
            if (inQuotes_) {
                // A doubled quote stands for one quote character and skips its twin, a single one
                // closes the field: "a""b" in the file gives a"b.
                if (c != '"')
                    field_ += c;
                else if (at + 1 < line.size() && line[at + 1] == '"')
                    field_ += '"', ++at;
                else
                    inQuotes_ = false, afterQuote_ = true;
            } else if (c == delimiter_) {
                finishField();
            } else if (c == '"' && !quoted_ && field_.find_first_not_of(" \t") == std::string::npos) {
                // A quote opens a quoted field only if nothing but blanks came before it; those
                // blanks are thrown away by the clear. In 5" pipe the quote is ordinary text.
                inQuotes_ = quoted_ = true;
                field_.clear();
            } else if (!(afterQuote_ && (c == ' ' || c == '\t'))) {
                field_ += c;
            }
        }
        return !inQuotes_;
    }
    void addLineEnd(std::string_view ending) { field_ += ending; }
    // Counts the finished fields and the open one, so Pass can limit a record while it grows.
    size_t size() const { return bytes_ + field_.size(); }

    // Ends the record; its fields stay until the next record ends (their buffers are reused).
    const std::vector<std::string>& take() {
        // The end of the record ends its last field: "a," gives two fields and an empty line gives
        // one empty field.
        finishField();
        fields_.resize(count_);
        count_ = 0;
        bytes_ = 0;
        inQuotes_ = false;
        return fields_;
    }

private:
    void finishField() {
        // A view into field_, so it has to be copied out before field_ is cleared.
        std::string_view kept = field_;
        if (!quoted_) {
            const size_t first = kept.find_first_not_of(" \t");
            kept = first == std::string::npos ? std::string_view()
                                              : kept.substr(first, kept.find_last_not_of(" \t") - first + 1);
        }
        // Strings left by earlier records are overwritten in place; a new one is added only when
        // this record has more fields than are there.
        if (count_ == fields_.size()) fields_.emplace_back();
        fields_[count_++].assign(kept);
        bytes_ += kept.size();
        field_.clear();
        quoted_ = afterQuote_ = false;
    }

    char delimiter_;
    std::vector<std::string> fields_;
    size_t count_ = 0;
    std::string field_;
    size_t bytes_ = 0;
    // inQuotes_: the closing quote is still to come. quoted_: the field began with a quote, so it
    // is not trimmed. afterQuote_: its closing quote has been read.
    bool inQuotes_ = false, quoted_ = false, afterQuote_ = false;
};

ImportProblem csvProblem(const char* text, std::vector<std::string> parts, int64_t line, std::string field = {}) {
    return {{text, std::move(parts)}, line, std::move(field)};
}

} // namespace

std::vector<std::string> splitCsvLine(std::string_view line, char delimiter) {
    CsvSplitter splitter(delimiter);
    // The result is ignored: in a line that ends inside quotes, the rest of the line becomes the
    // last field.
    splitter.add(line);
    return std::vector<std::string>(splitter.take());
}

std::optional<char> detectDelimiter(const std::vector<std::string>& lines) {
    // The delimiter that splits the most lines into the same number of fields, counting each
    // line by its fields: a "," inside the amounts of a ";" file splits lines too, but in two.
    std::optional<char> best;
    size_t bestScore = 0;
    for (const char delimiter : {',', ';', '\t'}) {
        std::map<size_t, size_t> linesWith;
        for (const std::string& line : lines) ++linesWith[splitCsvLine(line, delimiter).size()];
        for (const auto& [fields, number] : linesWith) {
            // Fields times lines is the score: ten lines like "x;y;1,50" give 3 * 10 = 30 for ";"
            // and 2 * 10 = 20 for ",". A single field proves no delimiter, and on a tie the
            // delimiter tried earlier stays.
            if (fields < 2 || fields * number <= bestScore) continue;
            best = delimiter;
            bestScore = fields * number;
        }
    }
    return best;
}

// One walk through the file, record by record, shared by the survey and the reading of rows.
struct CsvReader::Pass {
    Pass(LineReader& lines, char delimiter) : lines(lines), splitter(delimiter) {}

    // Moves to the next record; false at the end or on a problem.
    bool next() {
        if (!lines.next()) {
            problem = lines.problem();
            return false;
        }
        // The first line of the record, kept for messages and for the comparison with dataStart_,
        // as a quoted field may run over several lines.
        line = lines.number();
        while (!splitter.add(lines.text())) {
            splitter.addLineEnd(lines.ending());
            // Stops an unclosed quote from gathering the rest of a large file in memory.
            if (splitter.size() > LineReader::kLongestLine) {
                problem = recordTooLong(line);
                return false;
            }
            if (!lines.next()) {
                problem = lines.problem() ? lines.problem()
                                          : csvProblem(QT_TRANSLATE_NOOP("Brindlet", "The quoted field that begins "
                                                                                     "on line %1 is never closed: the "
                                                                                     "file is cut short."),
                                                       {std::to_string(line)}, line);
                return false;
            }
        }
        fields = &splitter.take();
        return true;
    }

    LineReader& lines;
    CsvSplitter splitter;
    // Points into the splitter: null before the first record, and overwritten by the next one.
    const std::vector<std::string>* fields = nullptr;
    int64_t line = 0;
    std::optional<ImportProblem> problem;
};

namespace {

// What a survey and a reading of rows know of the columns.
struct Columns {
    const ImportSurvey& survey;

    std::string name(size_t column) const {
        return column < survey.header.size() && !survey.header[column].empty() ? survey.header[column]
                                                                               : std::to_string(column + 1);
    }
    // The field's text in a record; none when the mapping has no column for it or the record ends
    // before it.
    const std::string* cell(const std::vector<std::string>& fields, ImportField field) const {
        // The pointer returned leads into the record and holds only until the next one is read.
        const auto column = survey.mapping.column(field);
        if (!column || *column >= fields.size()) return nullptr;
        return &fields[*column];
    }
    // The problem of a record that ends before a column the entry cannot do without.
    std::optional<ImportProblem> missing(const std::vector<std::string>& fields, int64_t line) const {
        // A record may stop short of other columns: their text is then taken as empty. Debit and
        // credit are judged together in the survey, since one of them is enough.
        for (const ImportField field : {ImportField::Date, ImportField::Amount}) {
            const auto column = survey.mapping.column(field);
            if (column && *column >= fields.size())
                return csvProblem(
                    QT_TRANSLATE_NOOP("Brindlet", "Line %1 has %2 columns; the column mapping reads "
                                                  "column %3 (%4)."),
                    {std::to_string(line), std::to_string(fields.size()), std::to_string(*column + 1), name(*column)},
                    line, name(*column));
        }
        return std::nullopt;
    }
    // Only for a field that has a column; an unmapped one would dereference an empty optional.
    std::string nameOf(ImportField field) const { return name(*survey.mapping.column(field)); }
};

} // namespace

std::optional<ImportProblem> CsvReader::survey(ImportSurvey& survey) {
    survey.format = FileFormat::Csv;
    // The first lines tell the delimiter and the header.
    std::vector<std::string> sample;
    std::vector<int64_t> sampleLines;
    LineReader& first = newPass();
    // The sample holds raw lines, not records; a quoted field over several lines appears in it in
    // pieces.
    while (sample.size() < kSampleLines && first.next()) {
        if (first.text().find_first_not_of(" \t") == std::string::npos) continue;
        sample.push_back(first.text());
        sampleLines.push_back(first.number());
    }
    if (first.problem()) return first.problem();
    if (sample.empty()) return notQifOrCsv(1, {});
    const auto delimiter = detectDelimiter(sample);
    if (!delimiter) return notQifOrCsv(sampleLines.front(), sample.front());
    survey.delimiter = *delimiter;

    // The number of fields most lines have (the larger on a tie).
    size_t modal = 0;
    {
        std::map<size_t, size_t> linesWith;
        for (const std::string& line : sample) ++linesWith[splitCsvLine(line, *delimiter).size()];
        size_t most = 0;
        // The map runs from few fields to many, so `>=` lets the larger number win a tie.
        for (const auto& [count, number] : linesWith)
            if (number >= most) modal = count, most = number;
    }
    // read() skips lines by this member, so it has to be set here first; 0 means not yet found and
    // clears the value of an earlier survey.
    int64_t& dataStart = dataStart_;
    dataStart = 0;
    // Stops at the first line that looks like a header, so title lines above the table are passed
    // over here and later skipped by dataStart.
    for (size_t i = 0; i < sample.size() && survey.headerLine == 0; ++i) {
        if (sample[i] == withoutLineEnd(kCsvBudgetHeader))
            return csvProblem(QT_TRANSLATE_NOOP("Brindlet", "This file is an export of budget totals; it holds no "
                                                            "entries to import."),
                              {}, sampleLines[i]);
        const auto fields = splitCsvLine(sample[i], *delimiter);
        const ColumnMapping recognised = recogniseColumns(fields);
        survey.ownExport = sample[i] == withoutLineEnd(kCsvTransactionHeader);
        if (survey.ownExport || (recognised.has(ImportField::Date) &&
                                 (recognised.has(ImportField::Amount) || recognised.has(ImportField::Debit) ||
                                  recognised.has(ImportField::Credit)))) {
            survey.headerLine = sampleLines[i];
            survey.header = fields;
        }
    }
    // Else the first line with the most common number of fields: a header when none of its
    // fields is a date, else the first data row of a file without header.
    for (size_t i = 0; i < sample.size() && survey.headerLine == 0 && dataStart == 0; ++i) {
        const auto fields = splitCsvLine(sample[i], *delimiter);
        if (fields.size() != modal) continue;
        if (std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return scanDate(f).has_value(); }))
            dataStart = sampleLines[i];
        else
            survey.headerLine = sampleLines[i], survey.header = fields;
    }
    if (survey.headerLine) dataStart = survey.headerLine + 1;
    survey.headerKey = survey.header.empty() ? std::string() : headerKey(survey.header);
    survey.columnCount = survey.header.empty() ? modal : survey.header.size();

    // The layout of our own export is known, so column choices from the options are not looked at
    // for it; for other files they go before recognised names.
    if (survey.ownExport) {
        survey.mapping = ownColumns();
    } else if (!context_.options.columns.empty()) {
        auto resolved = resolveColumns(context_.options.columns, survey.header, survey.columnCount);
        if (resolved)
            survey.mapping = *resolved;
        else
            survey.mappingProblem = resolved.problem;
    } else {
        survey.mapping = recogniseColumns(survey.header);
    }
    // A mapping problem is kept in the survey instead of being returned, so the records are still
    // counted and the preview filled. Completeness is checked only if the choices could be
    // resolved.
    if (!survey.mappingProblem) survey.mappingProblem = checkMapping(survey.mapping);

    // The whole file: every date and amount of the data rows.
    Pass pass(newPass(), *delimiter);
    const Columns columns{survey};
    DateGathering dates(context_.calendar);
    std::optional<ShortDateTimeReader> ownDates;
    if (survey.ownExport) ownDates.emplace(context_.locale, context_.calendar);
    MarkCount marks;
    AccountNames accounts;
    auto readAmount = [&](const std::string& text, int64_t line, ImportField field) -> std::optional<ImportProblem> {
        const auto written = scanAmount(text);
        if (!readable(written)) return badAmount(line, columns.nameOf(field), text);
        marks.add(evidentMark(*written));
        return std::nullopt;
    };
    while (pass.next()) {
        if (pass.line < dataStart || blank(*pass.fields)) continue;
        ++survey.records;
        if (survey.preview.size() < kPreviewRows) survey.preview.push_back(*pass.fields);
        // Without a usable mapping no cell can be read, as nameOf and the date below rely on
        // mapped columns.
        if (survey.mappingProblem) continue;
        const auto& fields = *pass.fields;
        const int64_t line = pass.line;
        // Has to come before the date is fetched: it makes sure the record reaches the date
        // column, so the pointer below is not null.
        if (auto problem = columns.missing(fields, line)) return problem;

        const std::string& date = *columns.cell(fields, ImportField::Date);
        if (survey.ownExport) {
            if (!ownDates->read(date))
                return csvProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: \"%3\" is not a date and time "
                                                                "like \"%4\"."),
                                  {std::to_string(line), columns.nameOf(ImportField::Date), date, ownDates->example()},
                                  line, columns.nameOf(ImportField::Date));
        } else if (auto problem = dates.add(date, line, columns.nameOf(ImportField::Date))) {
            return problem;
        }

        if (const auto amount = columns.cell(fields, ImportField::Amount)) {
            if (auto problem = readAmount(*amount, line, ImportField::Amount)) return problem;
            // A record that ends before the spend-earn column passes; a cell that is there must
            // hold a known word.
            if (const auto side = columns.cell(fields, ImportField::SpendEarn); side && !earnWord(*side))
                return fieldProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1, field %2: \"%3\" is neither spend "
                                                                  "nor earn; 0 or 1, S or H, D or C, Debit or "
                                                                  "Credit was expected."),
                                    line, columns.nameOf(ImportField::SpendEarn), *side);
        } else {
            const std::string* debitCell = columns.cell(fields, ImportField::Debit);
            const std::string* creditCell = columns.cell(fields, ImportField::Credit);
            const std::string debit = debitCell ? *debitCell : std::string();
            const std::string credit = creditCell ? *creditCell : std::string();
            if (debit.empty() && credit.empty())
                return csvProblem(QT_TRANSLATE_NOOP("Brindlet", "Line %1: neither the debit nor the credit column "
                                                                "holds an amount."),
                                  {std::to_string(line)}, line);
            if (!debit.empty())
                if (auto problem = readAmount(debit, line, ImportField::Debit)) return problem;
            if (!credit.empty())
                if (auto problem = readAmount(credit, line, ImportField::Credit)) return problem;
        }
        if (const auto account = columns.cell(fields, ImportField::Account); account && !account->empty())
            if (auto problem = accounts.add(*account, {}, line)) return problem;
    }
    if (pass.problem) return pass.problem;

    survey.accounts = std::move(accounts.accounts);
    // A file that writes ";" between fields is one that writes "," before the cents.
    const DecimalMark fallback =
        *delimiter == ';' || context_.separator == ',' ? DecimalMark::Comma : DecimalMark::Point;
    // Decided after the whole walk, because one amount can settle others: "1,234" alone could be
    // either, a later "12,50" shows a comma.
    survey.decimalMark = marks.decided(fallback);
    return dates.settle(survey, context_.options.dateOrder, std::nullopt);
}

std::optional<ImportProblem> CsvReader::read(const ImportSurvey& survey, const RowSink& sink) {
    Pass pass(newPass(), survey.delimiter);
    const Columns columns{survey};
    std::optional<ShortDateTimeReader> ownDates;
    if (survey.ownExport) ownDates.emplace(context_.locale, context_.calendar);
    const DateOrder order = survey.dateOrder.value_or(DateOrder::DMY);
    // With the mark settled, "1,234" becomes 123 cents under Comma and 123400 under Point.
    auto centsOf = [&](const std::string& text, int64_t line, ImportField field) -> Parsed<int64_t> {
        const auto written = scanAmount(text);
        const auto cents = written ? amountCents(*written, survey.decimalMark) : std::nullopt;
        if (!cents) return {{}, badAmount(line, columns.nameOf(field), text)};
        return {*cents, {}};
    };
    while (pass.next()) {
        // The same records are skipped as in the survey, so the rows agree with survey.records.
        if (pass.line < dataStart_ || blank(*pass.fields)) continue;
        const auto& fields = *pass.fields;
        const int64_t line = pass.line;
        if (auto problem = columns.missing(fields, line)) return problem;
        ImportRow row;
        row.line = line;
        // A field without a column and a record too short for it both give an empty text.
        auto text = [&](ImportField field) {
            const std::string* cell = columns.cell(fields, field);
            return cell ? *cell : std::string();
        };
        if (const std::string account = text(ImportField::Account); !account.empty()) row.account = account;

        const std::string date = text(ImportField::Date);
        // For our own export `written` stays empty and the other reader is used, as its dates hold
        // a time too.
        const auto written = survey.ownExport ? std::nullopt : scanDate(date);
        const auto moment = survey.ownExport ? ownDates->read(date)
                            : written        ? context_.calendar.momentOf(*written, order)
                                             : std::nullopt;
        if (!moment) return badDate(line, columns.nameOf(ImportField::Date), date);
        row.createdate = *moment;

        if (survey.mapping.has(ImportField::Amount)) {
            const std::string amount = text(ImportField::Amount);
            std::optional<bool> earn;
            if (const auto side = columns.cell(fields, ImportField::SpendEarn)) earn = earnWord(*side);
            if (!survey.ownExport || !setOwnAmount(row, amount, earn)) {
                const auto cents = centsOf(amount, line, ImportField::Amount);
                if (!cents) return cents.problem;
                setSidedAmount(row, *cents, earn, context_.separator);
            }
        } else {
            int64_t cents = 0;
            for (const ImportField field : {ImportField::Credit, ImportField::Debit}) {
                const std::string amount = text(field);
                if (amount.empty()) continue;
                const auto value = centsOf(amount, line, field);
                if (!value) return value.problem;
                // The column alone gives the sign, whatever sign the cell has: "-12.50" under
                // debit still counts as -1250. With 5.00 credit and 12.00 debit the row gets 500 -
                // 1200 = -700.
                cents += (field == ImportField::Credit ? 1 : -1) * (*value < 0 ? -*value : *value);
            }
            setSignedAmount(row, cents, context_.separator);
        }
        row.payee = text(ImportField::Payee);
        row.memo = text(ImportField::Memo);
        row.category = text(ImportField::Category);
        row.subcategory = text(ImportField::Subcategory);
        row.checknum = text(ImportField::Check);
        // The sink can end the reading by returning false; that is no problem, so none is
        // returned.
        if (!sink(std::move(row))) return std::nullopt;
    }
    // None after a full walk; otherwise the reason Pass stopped, with the rows before it already
    // given to the sink.
    return pass.problem;
}

} // namespace brindlet::importing
