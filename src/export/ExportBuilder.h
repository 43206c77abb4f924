#pragma once

#include "records/ExportRecords.h"

#include <functional>
#include <string>

namespace brindlet {

class AppDelegate;

// Builds the export texts from the rows the application object loads for the user's choices.
//
// The export screen makes one builder per export with its `exportoption`, hands it a progress
// callback for its progress bar, and calls the text it needs:
//
//     ExportBuilder builder(*AppDelegate::shared(), exportoption);
//     builder.setProgress([bar](float done) { bar->setProgress(done); });
//     const std::string csv = builder.getFileContentsCSV();
//
// Both builders load the rows afresh on every call, report counter / rows after each row (never
// with no rows) and clear the application object's export list before they return. Every line
// ends with "\r\n". Dates follow the given locale (an ICU name such as "en_US") and the user's
// time zone.
class ExportBuilder {
public:
    // Whether the QIF text carries the mail notice in front of "!Type:Bank".
    enum class QifNotice { Mail, None };

    // The options are read at the start of every build, so a builder may outlive changes to them.
    // An empty locale means the user's own.
    ExportBuilder(AppDelegate& app, const ExportOptions& options, std::string locale = {});

    // Called with a value in (0, 1] after each row; no callback means no progress is shown.
    void setProgress(std::function<void(float)> progress) { progress_ = std::move(progress); }

    // The date-range line, then for "Transactions" the nine-column header and a line per
    // transaction, for "Budget Totals" the four-column header and a line per spend category.
    // Every field of a data line is quoted, with its quote characters doubled.
    std::string getFileContentsCSV();

    // A bank register of the transactions; the empty text unless the data mode is "Transactions".
    std::string getFileContentsQIF(QifNotice notice = QifNotice::Mail);

    const ExportOptions& options() const { return options_; }

private:
    void advance(size_t done, size_t total) const;
    std::string shortDateTime(double date) const;

    AppDelegate& app_;
    const ExportOptions& options_;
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

} // namespace brindlet
