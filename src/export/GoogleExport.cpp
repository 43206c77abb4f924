/*
 * Runs an export as a chain of callbacks: fetch the documents list, write the CSV file, upload it,
 * and report through finish(). The stored `finished_` callback doubles as the running flag, so
 * clearing it is what ends a chain. The list fetched first gives the link to post to and is also
 * the baseline for finding out whether an upload that answered 503 arrived after all.
 */
#include "GoogleExport.h"

#include "ExportBuilder.h"
#include "ExportFile.h"
#include "core/AppDelegate.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace brindlet {
namespace {

// Both fetches of the list use this same limit, so the lists compared after a 503 come from the
// same query.
constexpr int kMaxResults = 1000;

std::string trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // base() of the reverse search points just past the last character kept: " ann " gives 1 and
    // 4. For text of spaces only, `first` is the end and `last` the beginning, so the test below
    // yields the empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// Whether the later list holds a spreadsheet of the title that the earlier one did not.
bool gainedSpreadsheet(const DocsFeed& before, const DocsFeed& after, const std::string& title) {
    // Earlier exports of the same data mode share the title, so finding the title proves nothing
    // and the IDs are compared. With a and b before, and b and c after, b is struck off and c
    // counts as new, although both lists hold two.
    auto earlier = before.spreadsheetIds(title);
    for (const auto& id : after.spreadsheetIds(title)) {
        const auto known = std::find(earlier.begin(), earlier.end(), id);
        if (known == earlier.end()) return true;
        earlier.erase(known);
    }
    return false;
}

} // namespace

GoogleExport::GoogleExport(AppDelegate& app, ExportBuilder& builder)
    : GoogleExport(app, builder, DocsService::shared(DocsSettings::of(Settings::read(app.settingsFile())))) {}

GoogleExport::GoogleExport(AppDelegate& app, ExportBuilder& builder, DocsService& service)
    : app_(app), builder_(builder), service_(service) {}

bool GoogleExport::exportToGoogle(Finished finished) {
    // An empty callback is refused because isRunning() could not tell such a chain from none.
    if (finished_ || !finished) return false;
    finished_ = std::move(finished);
    // Started from the event loop, so the caller's busy state is in place before any answer.
    QTimer::singleShot(0, this, [this] {
        // cancel() may have come between the start and this turn of the event loop.
        if (isRunning()) fetchDocList();
    });
    return true;
}

void GoogleExport::cancel() {
    if (!isRunning()) return;
    // Cleared before the requests are dropped, so an answer arriving meanwhile finds no callback
    // to call.
    finished_ = nullptr;
    service_.cancelRequests();
}

// Called anew ahead of each request, so an ID or password changed during the chain is used from
// the next step on. The password is taken as it is, since spaces may belong to it.
DocsService& GoogleExport::docsService() {
    const std::string user = trimmed(app_.googleUserID().value_or(""));
    const std::string password = app_.googlePassword().value_or("");
    if (user.empty() || password.empty()) {
        service_.setUserCredentials(std::nullopt);
    } else {
        const std::string name =
            user.find('@') == std::string::npos ? user + "@" + service_.settings().mailDomain : user;
        service_.setUserCredentials(std::make_pair(name, password));
    }
    return service_;
}

void GoogleExport::fetchDocList() {
    docListFeed_.reset();
    docListFetchError_.reset();
    DocsService& service = docsService();
    // The answer may come after this object is gone; the QPointer is null by then and the answer
    // is ignored.
    QPointer<GoogleExport> self(this);
    service.fetchFeed(DocsService::documentsQuery(service.documentsFeedURL(), kMaxResults),
                      [self](std::optional<DocsFeed> feed, DocsError error) {
                          if (!self) return;
                          if (feed)
                              self->docListFetchFinished(*feed);
                          else
                              self->docListFetchFailed(error);
                      });
}

void GoogleExport::docListFetchFailed(const DocsError& error) {
    docListFeed_.reset();
    docListFetchError_ = error;
    // A server that sent too much or took too long is told as such, not as wrong credentials.
    finish(ExportOutcome::error(error.kind == DocsError::Kind::Failed ? kDocListFailedMessage : error.description));
}

void GoogleExport::docListFetchFinished(const DocsFeed& feed) {
    // Kept before uploadCSV(), which reads the post link from it.
    docListFeed_ = feed;
    docListFetchError_.reset();
    uploadCSV();
}

// Writes the CSV text to the documents file, then reads that file back whole for the upload. A
// later export of the same data mode replaces the file, as the name depends on the mode alone.
void GoogleExport::uploadCSV() {
    DocsService& service = docsService();
    const std::string folder = std::filesystem::path(app_.workingDatabasePath()).parent_path().string();
    const std::string path = ExportFile::documentsExportPath(folder, builder_.options().dataMode());
    if (path.empty()) return finish(ExportOutcome::error(kNoDataMessage));
    // Made ahead of the build so that it is in place while the rows are read.
    FailureWatch reads(app_);
    const std::string failure =
        ExportFile::write(path, [this](const ExportBuilder::Sink& out) { return builder_.writeCSV(out); });
    // Asked before `failure`: unread rows make write() fail as well, and the user would get a
    // second alert for the same trouble.
    if (reads.first()) return finish(ExportOutcome::none()); // told already; a part of the range is no export
    if (!failure.empty()) return finish(ExportOutcome::error(kNoDataMessage));
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return finish(ExportOutcome::error(kNoDataMessage));

    DocsService::Upload upload;
    upload.slug = std::filesystem::path(path).filename().string();
    upload.title = upload.slug;
    upload.bytes = file.readAll();
    upload.mimeType = "text/csv";
    // Outlives this method because uploadFailed() needs the title to search the new list.
    uploadTitle_ = upload.title;
    QPointer<GoogleExport> self(this);
    service.insertEntry(upload, docListFeed_->postLink, [self](std::optional<DocsError> error) {
        if (!self) return;
        if (error)
            self->uploadFailed(*error);
        else
            self->finish(ExportOutcome::success(kSpreadsheetCreatedMessage));
    });
}

// A 503 may come after the service took the document: the list shows whether it did.
void GoogleExport::uploadFailed(const DocsError& error) {
    if (error.code != 503) return finish(ExportOutcome::error(error.description));
    DocsService& service = docsService();
    QPointer<GoogleExport> self(this);
    // The answer is not stored in `docListFeed_`, which must still hold the list from before the
    // upload for the comparison. If this fetch fails too, the error of the upload is the one
    // reported.
    service.fetchFeed(DocsService::documentsQuery(service.documentsFeedURL(), kMaxResults),
                      [self, error](std::optional<DocsFeed> feed, DocsError) {
                          if (!self) return;
                          if (feed && gainedSpreadsheet(*self->docListFeed_, *feed, self->uploadTitle_))
                              self->finish(ExportOutcome::success(kSpreadsheetCreatedMessage));
                          else
                              self->finish(ExportOutcome::error(error.description));
                      });
}

void GoogleExport::finish(const ExportOutcome& outcome) {
    // Moved out before the call, so isRunning() is already false inside the callback and it can
    // start the next export. No member is touched after the call.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(outcome);
}

} // namespace brindlet
