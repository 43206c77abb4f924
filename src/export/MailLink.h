#pragma once

#include "ExportOutcome.h"

#include <functional>
#include <string>
#include <string_view>

namespace brindlet {

class ExportBuilder;

// The mail link that carries an export in its body, and handing it to the desktop.
//
// The export screen builds the link (its progress bar follows the builder), restores its idle
// state, then opens the link and shows the error alert when the outcome asks for one:
//
//     const std::string link = MailLink::forCSV(builder);
//     idle();
//     const ExportOutcome outcome = MailLink::open(link);
//     if (outcome.alert == ExportOutcome::Alert::Error) alertExportError(outcome.message);
class MailLink {
public:
    enum class Format { CSV, QIF };

    // Opens a link with the desktop's handler and answers whether it was taken. Tests replace it;
    // the window installs DesktopLinkOpener's (QDesktopServices::openUrl).
    using Opener = std::function<bool(const std::string& link)>;
    static void setOpener(Opener opener);

    // "mailto:?subject=...&body=..." with the subject and body escaped as query values.
    static std::string make(const std::string& subject, const std::string& body);
    // The CSV mail: the CSV notice, two line ends and the CSV text; the subject says CSV even
    // when the text holds budget totals.
    static std::string forCSV(ExportBuilder& builder);
    // The QIF mail: the QIF text with its own notice.
    static std::string forQIF(ExportBuilder& builder);
    // Both escape the text into the link as the builder writes it, and stop growing the link once
    // it is longer than kMaxLinkBytes: such a link can only be refused (open()), so a long export
    // never holds more than that.

    // Hands the link to the opener. A link longer than the desktop's opener takes, no opener,
    // or an opener that refuses it ends in an error outcome that points to the file export;
    // a link that was taken needs no alert.
    static ExportOutcome open(const std::string& link, Format format = Format::CSV);

    // Percent-escapes a query value in UTF-8: letters, digits and - _ . ! ~ * ' ( ) ; / ? : @ $ ,
    // stay; everything else, "&", "=", "+", "#", "%", spaces and line ends included, is escaped.
    static std::string escapeQueryValue(std::string_view value);

    // The longest link the desktop's opener is given: one program argument on Linux holds at
    // most 128 KiB with its terminating zero.
    static constexpr size_t kMaxLinkBytes = 128 * 1024 - 1;
};

inline constexpr const char* kCsvMailSubject = "Brindlet Transactions (CSV)";
inline constexpr const char* kQifMailSubject = "Brindlet Transactions (QIF)";
inline constexpr const char* kCsvMailNotice =
    "Following this message is the data in CSV format.  You will need to copy this data into a file on your "
    "computer with a .CSV extension.  Ex. 'BrindletExport.CSV'.  Limitations prevent developers from creating "
    "email attachments without uploading your data to our servers.  We feel this is a privacy issue and have "
    "chosen not to.";

} // namespace brindlet
