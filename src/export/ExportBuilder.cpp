#include "ExportBuilder.h"

#include "format/Formatters.h"

#include <map>

namespace brindlet {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kQifBankType = "!Type:Bank";

// A quoted CSV field; a quote character inside is doubled so readers keep the columns.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The range line stays four fields: a date text holding a separator of its own (ICU writes
// "1/5/26, 12:00 PM") is quoted, any other is written as it stands.
std::string rangeField(const std::string& text) {
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : quoted(text);
}

// The amount of a spend with its sign turned; a refund stored as "-3.40" is written "3.40",
// keeping the text's own decimal separator.
std::string qifSpendAmount(const std::string& amount) {
    return !amount.empty() && amount.front() == '-' ? amount.substr(1) : "-" + amount;
}

template <class Row> std::vector<std::shared_ptr<Row>> rowsOf(const std::vector<ExportRow>& list) {
    std::vector<std::shared_ptr<Row>> rows;
    rows.reserve(list.size());
    for (const auto& row : list)
        if (const auto* held = std::get_if<std::shared_ptr<Row>>(&row)) rows.push_back(*held);
    return rows;
}

} // namespace

ExportBuilder::ExportBuilder(RowSource rows, const ExportOptions& options, AccountName accountName, std::string locale)
    : rows_(std::move(rows)), options_(options), accountName_(std::move(accountName)), locale_(std::move(locale)) {}

void ExportBuilder::advance(size_t done, size_t total) const {
    if (progress_) progress_(static_cast<float>(done) / static_cast<float>(total));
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

void ExportBuilder::writeCSV(const Sink& out) {
    const std::string dataMode = options_.dataMode();
    out(rangeField(shortDateTime(options_.fromDate())) + ",-," + rangeField(shortDateTime(options_.toDate())) + "," +
        kLineEnd);

    if (dataMode == kTransactionsMode) {
        const auto rows = rowsOf<ExportTransaction>(rows_(options_));
        out(kCsvTransactionHeader);
        // Asked once per account, not once per row.
        std::map<std::string, std::string> accountNames;
        auto accountName = [this, &accountNames](const std::string& accountID) -> const std::string& {
            auto known = accountNames.find(accountID);
            if (known == accountNames.end()) known = accountNames.emplace(accountID, accountName_(accountID)).first;
            return known->second;
        };
        size_t done = 0;
        for (const auto& row : rows) {
            const auto created = row->createdate();
            out(quoted(accountName(row->accountID())) + "," + quoted(row->category()) + "," +
                quoted(row->subcategory()) + "," + quoted(row->amount()) + "," + quoted(row->income()) + "," +
                quoted(created ? shortDateTime(*created) : std::string()) + "," + quoted(row->checknum()) + "," +
                quoted(row->payee()) + "," + quoted(row->memo()) + kLineEnd);
            advance(++done, rows.size());
        }
    } else if (dataMode == kBudgetTotalsMode) {
        const auto rows = rowsOf<ExportBudgetTotals>(rows_(options_));
        out(kCsvBudgetHeader);
        size_t done = 0;
        for (const auto& row : rows) {
            out(quoted(row->category()) + "," + quoted(row->budgetAmount()) + "," + quoted(row->spentAmount()) + "," +
                quoted(row->leftoverAmount()) + kLineEnd);
            advance(++done, rows.size());
        }
    }
}

void ExportBuilder::writeQIF(QifNotice notice, const Sink& out) {
    if (options_.dataMode() != kTransactionsMode) return;
    const auto rows = rowsOf<ExportTransaction>(rows_(options_));
    const std::string locale = this->locale();

    if (notice == QifNotice::Mail) out(std::string(kQifMailNotice) + kLineEnd + kLineEnd);
    out(std::string(kQifBankType) + kLineEnd);
    size_t done = 0;
    for (const auto& row : rows) {
        const auto created = row->createdate();
        const std::string subcategory = row->subcategory();
        std::string entry =
            "D" +
            (created ? format::dateText(*created, format::DateStyle::Short, format::DateStyle::None, locale)
                     : std::string()) +
            kLineEnd;
        entry += "T" + (row->income() == "0" ? qifSpendAmount(row->amount()) : row->amount()) + kLineEnd;
        entry += "P" + row->payee() + kLineEnd;
        entry += "L" + row->category() + (subcategory.empty() ? "" : ":" + subcategory) + kLineEnd;
        entry += "M" + row->memo() + kLineEnd;
        entry += "N" + row->checknum() + kLineEnd;
        entry += std::string("^") + kLineEnd;
        out(entry);
        advance(++done, rows.size());
    }
}

} // namespace brindlet
