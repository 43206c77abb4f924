#include "ExportBuilder.h"

#include "core/AppDelegate.h"
#include "format/Formatters.h"

#include <map>

namespace brindlet {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kQifBankType = "!Type:Bank";

std::string withoutAmpersands(std::string text) {
    std::erase(text, '&');
    return text;
}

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

ExportBuilder::ExportBuilder(AppDelegate& app, const ExportOptions& options, std::string locale)
    : app_(app), options_(options), locale_(std::move(locale)) {}

void ExportBuilder::advance(size_t done, size_t total) const {
    if (progress_) progress_(static_cast<float>(done) / static_cast<float>(total));
}

std::string ExportBuilder::shortDateTime(double date) const {
    const std::string locale = locale_.empty() ? format::deviceLocale() : locale_;
    return format::dateText(date, format::DateStyle::Short, format::DateStyle::Short, locale);
}

std::string ExportBuilder::getFileContentsCSV() {
    const double fromDate = options_.fromDate();
    const double toDate = options_.toDate();
    const std::string dataMode = options_.dataMode();
    std::string text = rangeField(shortDateTime(fromDate)) + ",-," + rangeField(shortDateTime(toDate)) + "," + kLineEnd;

    if (dataMode == kTransactionsMode) {
        app_.loadExportTransactions(fromDate, toDate, options_.allAccounts());
        const auto rows = rowsOf<ExportTransaction>(app_.exporttransactions());
        text += kCsvTransactionHeader;
        // Asked once per account, not once per row.
        std::map<std::string, std::string> accountNames;
        auto accountName = [this, &accountNames](const std::string& accountID) -> const std::string& {
            auto known = accountNames.find(accountID);
            if (known == accountNames.end())
                known = accountNames.emplace(accountID, app_.getAccountName(accountID)).first;
            return known->second;
        };
        size_t done = 0;
        for (const auto& row : rows) {
            const auto created = row->createdate();
            text += quoted(accountName(row->accountID())) + "," + quoted(row->category()) + "," +
                    quoted(row->subcategory()) + "," + quoted(row->amount()) + "," + quoted(row->income()) + "," +
                    quoted(created ? shortDateTime(*created) : std::string()) + "," + quoted(row->checknum()) + "," +
                    quoted(withoutAmpersands(row->payee())) + "," + quoted(withoutAmpersands(row->memo())) + kLineEnd;
            advance(++done, rows.size());
        }
        app_.setExporttransactions({});
    } else if (dataMode == kBudgetTotalsMode) {
        app_.loadExportBudgetTotals(fromDate, toDate);
        const auto rows = rowsOf<ExportBudgetTotals>(app_.exporttransactions());
        text += kCsvBudgetHeader;
        size_t done = 0;
        for (const auto& row : rows) {
            text += quoted(row->category()) + "," + quoted(row->budgetAmount()) + "," + quoted(row->spentAmount()) +
                    "," + quoted(row->leftoverAmount()) + kLineEnd;
            advance(++done, rows.size());
        }
        app_.setExporttransactions({});
    }
    return text;
}

std::string ExportBuilder::getFileContentsQIF(QifNotice notice) {
    if (options_.dataMode() != kTransactionsMode) return {};
    app_.loadExportTransactions(options_.fromDate(), options_.toDate(), options_.allAccounts());
    const auto rows = rowsOf<ExportTransaction>(app_.exporttransactions());
    const std::string locale = locale_.empty() ? format::deviceLocale() : locale_;

    std::string text;
    if (notice == QifNotice::Mail) text = std::string(kQifMailNotice) + kLineEnd + kLineEnd;
    text += std::string(kQifBankType) + kLineEnd;
    size_t done = 0;
    for (const auto& row : rows) {
        const auto created = row->createdate();
        const std::string subcategory = row->subcategory();
        text += "D" +
                (created ? format::dateText(*created, format::DateStyle::Short, format::DateStyle::None, locale)
                         : std::string()) +
                kLineEnd;
        text += "T" + (row->income() == "0" ? qifSpendAmount(row->amount()) : row->amount()) + kLineEnd;
        text += "P" + withoutAmpersands(row->payee()) + kLineEnd;
        text += "L" + row->category() + (subcategory.empty() ? "" : ":" + subcategory) + kLineEnd;
        text += "M" + withoutAmpersands(row->memo()) + kLineEnd;
        text += "N" + row->checknum() + kLineEnd;
        text += std::string("^") + kLineEnd;
        advance(++done, rows.size());
    }
    app_.setExporttransactions({});
    return text;
}

} // namespace brindlet
