/*
 * Writes the chosen rows as CSV or QIF text, handing it to a sink piece by piece so that an export
 * need not be held in memory. The two getFileContents methods use the same writers with a sink
 * that appends to a string. Both writers put out their opening lines first and then let eachRow()
 * pass them the rows of the type they need, reporting progress on the way. The data mode of the
 * options decides which rows are written, and QIF has output for transactions only.
 */
#include "ExportBuilder.h"

#include "format/Formatters.h"

#include <algorithm>
#include <map>

namespace brindlet {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kQifBankType = "!Type:Bank";

// The range line stays four fields: a date text holding a separator of its own (ICU writes
// "1/5/26, 12:00 PM") is quoted, any other is written as it stands.
std::string rangeField(const std::string& text) {
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : csvQuoted(text);
}

// The amount of a spend with its sign turned; a refund stored as "-3.40" is written "3.40",
// keeping the text's own decimal separator.
std::string qifSpendAmount(const std::string& amount) {
    return !amount.empty() && amount.front() == '-' ? amount.substr(1) : "-" + amount;
}

} // namespace

// Always adds the outer quotes and doubles each quote inside, so that separators and line breaks
// stay within the field: a"b becomes "a""b".
std::string csvQuoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

ExportBuilder::ExportBuilder(RowSource rows, const ExportOptions& options, AccountName accountName, std::string locale)
    : rows_(std::move(rows)), options_(options), accountName_(std::move(accountName)), locale_(std::move(locale)) {}

template <class Row, class Write> bool ExportBuilder::eachRow(const Write& write) const {
    // The rows are counted only when someone listens for progress. A total of 0 also keeps the
    // division below from running.
    const int64_t total = progress_ ? rows_.count(options_) : 0;
    int64_t done = 0;
    return rows_.each(options_, [&](const ExportRow& row) {
        // Rows of another type are passed over and do not advance the progress.
        const auto* held = std::get_if<std::shared_ptr<Row>>(&row);
        if (!held) return;
        // The progress after a row is the share done so far: with a total of 4, the third row
        // reports 0.75. The cap at total keeps it from going above 1.
        write(**held);
        // A row another program added since the count is written all the same.
        if (progress_ && total > 0) progress_(static_cast<float>(std::min(++done, total)) / static_cast<float>(total));
    });
}

std::string ExportBuilder::locale() const { return locale_.empty() ? format::deviceLocale() : locale_; }

std::string ExportBuilder::shortDateTime(double date) const {
    return format::dateText(date, format::DateStyle::Short, format::DateStyle::Short, locale());
}

std::string ExportBuilder::getFileContentsCSV() {
    std::string text;
    writeCSV([&text](std::string_view piece) { text += piece; });
    return text;
}

std::string ExportBuilder::getFileContentsQIF(QifNotice notice) {
    std::string text;
    writeQIF(notice, [&text](std::string_view piece) { text += piece; });
    return text;
}

bool ExportBuilder::writeCSV(const Sink& out) {
    const std::string dataMode = options_.dataMode();
    // The comma before the line end makes an empty fourth field: "1/5/26,-,2/5/26," has the two
    // dates, the dash and nothing after the last comma.
    out(rangeField(shortDateTime(options_.fromDate())) + ",-," + rangeField(shortDateTime(options_.toDate())) + "," +
        kLineEnd);

    if (dataMode == kTransactionsMode) {
        out(kCsvTransactionHeader);
        // Asked once per account, not once per row.
        std::map<std::string, std::string> accountNames;
        // The returned reference points into the map and stays valid when more accounts are added,
        // because std::map does not move its elements.
        auto accountName = [this, &accountNames](const std::string& accountID) -> const std::string& {
            auto known = accountNames.find(accountID);
            if (known == accountNames.end()) known = accountNames.emplace(accountID, accountName_(accountID)).first;
            return known->second;
        };
        return eachRow<ExportTransaction>([&](const ExportTransaction& row) {
            // A row without a date still gets its field, as an empty quoted text, so the columns
            // after it keep their places.
            const auto created = row.createdate();
            out(csvQuoted(accountName(row.accountID())) + "," + csvQuoted(row.category()) + "," +
                csvQuoted(row.subcategory()) + "," + csvQuoted(row.amount()) + "," + csvQuoted(row.income()) + "," +
                csvQuoted(created ? shortDateTime(*created) : std::string()) + "," + csvQuoted(row.checknum()) + "," +
                csvQuoted(row.payee()) + "," + csvQuoted(row.memo()) + kLineEnd);
        });
    }
    if (dataMode == kBudgetTotalsMode) {
        out(kCsvBudgetHeader);
        return eachRow<ExportBudgetTotals>([&](const ExportBudgetTotals& row) {
            out(csvQuoted(row.category()) + "," + csvQuoted(row.budgetAmount()) + "," + csvQuoted(row.spentAmount()) +
                "," + csvQuoted(row.leftoverAmount()) + kLineEnd);
        });
    }
    // Any other data mode leaves just the range line and still counts as success.
    return true;
}

bool ExportBuilder::writeQIF(QifNotice notice, const Sink& out) {
    // Comes before anything is written, so for other data modes the sink gets nothing at all, not
    // even the notice.
    if (options_.dataMode() != kTransactionsMode) return true;
    // Looked up once here and used for the date of every row.
    const std::string locale = this->locale();

    // The second line end leaves a blank line between the notice and the type line that opens the
    // QIF data.
    if (notice == QifNotice::Mail) out(std::string(kQifMailNotice) + kLineEnd + kLineEnd);
    out(std::string(kQifBankType) + kLineEnd);
    return eachRow<ExportTransaction>([&](const ExportTransaction& row) {
        const auto created = row.createdate();
        const std::string subcategory = row.subcategory();
        // Each field is a line that starts with its code letter. A row without a date keeps a bare
        // "D" line.
        std::string entry =
            "D" +
            (created ? format::dateText(*created, format::DateStyle::Short, format::DateStyle::None, locale)
                     : std::string()) +
            kLineEnd;
        // An income of exactly "0" marks a spend, whose sign is turned: "12.50" is written as
        // "T-12.50". With any other income value the amount is written as stored.
        entry += "T" + (row.income() == "0" ? qifSpendAmount(row.amount()) : row.amount()) + kLineEnd;
        entry += "P" + row.payee() + kLineEnd;
        // The subcategory follows the category after a colon, as in "LFood:Lunch"; without one the
        // colon is left out too.
        entry += "L" + row.category() + (subcategory.empty() ? "" : ":" + subcategory) + kLineEnd;
        entry += "M" + row.memo() + kLineEnd;
        entry += "N" + row.checknum() + kLineEnd;
        // The "^" line ends the entry, so it has to come last; the sink then receives the whole
        // entry in one piece.
        entry += std::string("^") + kLineEnd;
        out(entry);
    });
}

} // namespace brindlet
