#pragma once

#include "DocsService.h"
#include "ExportOutcome.h"

#include <QObject>

#include <functional>
#include <optional>

namespace brindlet {

class AppDelegate;
class ExportBuilder;

// The export as a new spreadsheet in the user's documents: a fresh documents list, the CSV text
// written to "BrindletExport - " and the data mode in the documents folder, and its upload.
//
// The export screen keeps one for its life, enters its busy state, and shows the outcome:
//
//     google = std::make_unique<GoogleExport>(*AppDelegate::shared(), builder);
//     google->exportToGoogle([this](const ExportOutcome& outcome) {
//         outcome.failed() ? alertExportError(outcome.message) : alertExportSuccess(outcome.message);
//     });
//
// `finished` is called exactly once per export that is not cancelled, on the main thread, never
// from inside exportToGoogle itself; the builder's progress callback follows the CSV build. An
// export whose rows could not be read ends with the outcome "none": the application object told
// the user already.
class GoogleExport final : public QObject {
public:
    using Finished = std::function<void(const ExportOutcome& outcome)>;

    // The process's one service, made on first use with the hosts of the application's settings.
    GoogleExport(AppDelegate& app, ExportBuilder& builder);
    GoogleExport(AppDelegate& app, ExportBuilder& builder, DocsService& service);

    // Starts the chain; false (and nothing happens) while an earlier one still runs.
    bool exportToGoogle(Finished finished);
    bool isRunning() const { return static_cast<bool>(finished_); }
    // Ends the chain under way at once: its requests are dropped and `finished` is not called.
    void cancel();

    // The service with the user's credentials set: the user ID trimmed, with "@" and the mail
    // domain added when it has no "@"; none when the ID or the password is empty.
    DocsService& docsService();

    // The documents list of the latest successful fetch, and the error of the latest failed one.
    const std::optional<DocsFeed>& mDocListFeed() const { return docListFeed_; }
    const std::optional<DocsError>& mDocListFetchError() const { return docListFetchError_; }

private:
    void fetchDocList();
    void docListFetchFinished(const DocsFeed& feed);
    void docListFetchFailed(const DocsError& error);
    void uploadCSV();
    void uploadFailed(const DocsError& error);
    void finish(const ExportOutcome& outcome);

    AppDelegate& app_;
    ExportBuilder& builder_;
    DocsService& service_;
    Finished finished_;
    std::optional<DocsFeed> docListFeed_;
    std::optional<DocsError> docListFetchError_;
    std::string uploadTitle_;
};

inline constexpr const char* kDocListFailedMessage =
    "Check User ID and Password in Device Settings.  Also make sure you have access to Google Documents and have a "
    "Network Connection.";
inline constexpr const char* kNoDataMessage = "No data to export";
inline constexpr const char* kSpreadsheetCreatedMessage = "A new spreadsheet has been created in Google Documents";

} // namespace brindlet
