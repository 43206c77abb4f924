#pragma once

#include "records/ExportRecords.h"

#include <functional>
#include <string>
#include <string_view>

namespace brindlet {

// Builds the export texts from rows, the user's choices and the names of accounts: the text is a
// function of these alone, so it is the same whoever loads the rows (the export screen, the
// command line, a test).
//
// The export screen makes one builder for its options, with the application object's rows
// (export/ExportRows.h), hands it a progress callback for its progress bar, and calls the text
// it needs:
//
//     ExportBuilder builder = exportBuilderOf(*AppDelegate::shared(), exportoption);
//     builder.setProgress([bar](float done) { bar->setProgress(done); });
//     const std::string csv = builder.getFileContentsCSV();
//
// Every build asks the row source afresh, for the options as they are then, and writes its text
// line by line to a sink as the rows are read: a build holds one row at a time, whatever the
// size of the export (the sink decides where the text goes: a file, standard output, a mail
// link). With a progress callback it first asks how many rows there are and reports counter /
// rows after each row (never with no rows). Every line ends with "\r\n". Dates follow the
// builder's locale (an ICU name such as "en_US") and the user's time zone.
class ExportBuilder {
public:
    // Whether the QIF text carries the mail notice in front of "!Type:Bank".
    enum class QifNotice { Mail, None };
    // The rows an export of the options covers: the transactions of the range for "Transactions",
    // the figures of every spend category for "Budget Totals". `each` hands them to the builder
    // one at a time, in order, and answers whether every row could be read; `count` answers how
    // many there are, for the progress.
    using RowVisitor = std::function<void(const ExportRow& row)>;
    struct RowSource {
        std::function<bool(const ExportOptions& options, const RowVisitor& visit)> each;
        std::function<int64_t(const ExportOptions& options)> count;
    };
    // An account's name by its key as decimal text; "" when there is no such account.
    using AccountName = std::function<std::string(const std::string& accountID)>;
    // Where a build writes its text, one piece after the other.
    using Sink = std::function<void(std::string_view text)>;

    // The options are read at the start of every build, so a builder may outlive changes to them.
    // An empty locale means the user's own.
    ExportBuilder(RowSource rows, const ExportOptions& options, AccountName accountName, std::string locale = {});

    // Called with a value in (0, 1] after each row; no callback means no progress is shown.
    void setProgress(std::function<void(float)> progress) { progress_ = std::move(progress); }

    // The date-range line, then for "Transactions" the nine-column header and a line per
    // transaction, for "Budget Totals" the four-column header and a line per spend category.
    // Every field of a data line is quoted, with its quote characters doubled.
    // The write functions answer whether every row could be read; a text whose rows ended early
    // is shorter (the get functions give it all the same).
    std::string getFileContentsCSV();
    bool writeCSV(const Sink& out);

    // A bank register of the transactions; the empty text unless the data mode is "Transactions".
    std::string getFileContentsQIF(QifNotice notice = QifNotice::Mail);
    bool writeQIF(QifNotice notice, const Sink& out);

    const ExportOptions& options() const { return options_; }

private:
    // Hands each row of the kind to `write`, with the progress after each; answers whether every row was read.
    template <class Row, class Write> bool eachRow(const Write& write) const;
    std::string shortDateTime(double date) const;
    std::string locale() const;

    RowSource rows_;
    const ExportOptions& options_;
    AccountName accountName_;
    std::string locale_;
    std::function<void(float)> progress_;
};

// The notice in front of the QIF text of a mail.
inline constexpr const char* kQifMailNotice =
    "Following this message is the data in QIF format.  You will need to copy this data into a file on your "
    "computer with a .QIF extension.  Ex. 'BrindletExport.QIF'.  Limitations prevent developers from creating "
    "email attachments without uploading your data to our servers.  We feel this is a privacy issue and have "
    "chosen not to.";

// The header lines of the CSV texts, with their line end; the import knows our files by them.
inline constexpr const char* kCsvTransactionHeader =
    "Account,Category,Subcategory,Amount,0=Spend/1=Earn,Create Date,Check #,Payee/From,Memo\r\n";
inline constexpr const char* kCsvBudgetHeader = "Category,Budget Amount,Spent Amount,Remainder\r\n";

inline constexpr const char* kTransactionsMode = "Transactions";
inline constexpr const char* kBudgetTotalsMode = "Budget Totals";

// A quoted CSV field; a quote character inside is doubled so readers keep the columns.
std::string csvQuoted(const std::string& text);

} // namespace brindlet
