#pragma once

#include "export/ExportFile.h"
#include "export/MailLink.h"
#include "records/ExportRecords.h"
#include "toolkit/ActivityIndicator.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/ProgressView.h"
#include "toolkit/TableView.h"
#include "toolkit/ViewController.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brindlet {

class ExportBuilder;
class GoogleExport;

// What to export (a date range, transactions or budget totals, the current account or all) and
// how: a mail link, a new spreadsheet in the user's documents, or a file. While an export runs
// the screen is busy: the export button and the way back are gone, the bar follows the build
// and the wheel spins until the result shows. An upload, which waits for a server, offers Cancel
// in place of the way back. An export whose rows could not be read ends with the alert that
// told so, and writes or sends nothing.
class ExportDetailViewController final : public toolkit::ViewController,
                                         public toolkit::TableViewDataSource,
                                         public toolkit::TableViewDelegate {
    Q_OBJECT
public:
    // The ways out the format sheet offers, in its order for the data mode.
    enum class Format { EmailCSV, EmailQIF, Google, SaveCSV, SaveQIF };
    static std::vector<Format> formatsFor(const std::string& dataMode);

    // Where a file should go: the desktop's save dialog asks, unless a test put its own asker in
    // place. `answer` gets the chosen path, or the empty text when the user cancelled.
    struct SaveRequest {
        QString caption;
        QString suggestedPath;
        QString filter;
        QString suffix;
    };
    using SavePathAsker = std::function<void(const SaveRequest& request, std::function<void(const QString&)> answer)>;
    static void setSavePathAsker(SavePathAsker asker); // none: the desktop's dialog
    // Asks for a path as the export does (the screens that save files of their own share it).
    static void askSavePath(const SaveRequest& request, std::function<void(const QString&)> answer);
    // Why a file must not be written there, in the user's words ("" when it may): the export's
    // refusals of Brindlet's own files and of what is no ordinary file.
    static QString refusalOf(const QString& path);
    // Why the file could not be written, from the failure of its write, in the user's words ("" when it went).
    static QString whyNotSaved(const QString& path, const std::string& failure);
    // Asks for a path, then writes the bytes there as the export writes its files, and tells the
    // user in an alert where they went or why they did not.
    static void saveAs(const SaveRequest& request, std::string bytes);

    ExportDetailViewController(); // from the layout "ExportDetailView", with the default choices
    ~ExportDetailViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setEditing(bool editing, bool animated) override;

    void useExportButton();
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void exportToEmailCSV();
    void exportToEmailQIF();
    void exportToGoogle();
    void exportToFile(ExportFile::Format format);
    // Cancel of a running upload: the screen is idle again at once, with no alert.
    void cancelExport();
    void alertExportError(const QString& message);
    void alertExportSuccess(const QString& message);

    void enterBusyState();
    void restoreIdleState();
    bool isBusy() const { return busy_; }

    // ---- the table of choices
    int numberOfSectionsInTableView(toolkit::TableView& table) override;
    int numberOfRowsInSection(toolkit::TableView& table, int section) override;
    toolkit::TableViewCell* cellForRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;
    QString titleForHeaderInSection(toolkit::TableView& table, int section) override;
    std::optional<toolkit::AccessoryType> accessoryTypeForRowWithIndexPath(toolkit::TableView& table,
                                                                           toolkit::IndexPath path) override;
    std::optional<toolkit::IndexPath> willSelectRowAtIndexPath(toolkit::TableView& table,
                                                               toolkit::IndexPath path) override;
    void didSelectRowAtIndexPath(toolkit::TableView& table, toolkit::IndexPath path) override;

    // The text a row shows.
    QString rowText(toolkit::IndexPath path) const;

    std::shared_ptr<ExportOptions> exportoption;
    toolkit::TableView* tableView = nullptr;
    toolkit::Button* exportButton = nullptr;
    toolkit::ProgressView* progressBar = nullptr;
    toolkit::ActivityIndicator* progressInd = nullptr;
    toolkit::BarButtonItem* cancelItem = nullptr;

private:
    ExportBuilder& builder();
    void sendMail(MailLink::Format format);
    void saveFile(ExportFile::Format format, const QString& path);
    void showProgress(float done);
    void showAlert(const QString& title, const QString& message);

    std::unique_ptr<ExportBuilder> builder_;
    std::unique_ptr<GoogleExport> google_;
    std::optional<toolkit::IndexPath> selectedIndexPath_;
    QElapsedTimer sinceEvents_;
    bool busy_ = false;
};

} // namespace brindlet
