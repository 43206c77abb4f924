#include "ExportDetailViewController.h"

#include "core/AppDelegate.h"
#include "export/ExportRows.h"
#include "export/GoogleExport.h"
#include "format/Formatters.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/SharedEditor.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <filesystem>
#include <string_view>

namespace brindlet {

using namespace toolkit;
using namespace format;

namespace {

constexpr const char* kChoiceCell = "MyIdentifier";
constexpr int kDateSection = 0, kDataSection = 1, kAccountSection = 2;
constexpr const char* kCurrentAccountMode = "Current Account";
constexpr const char* kAllAccountsMode = "All Accounts";

// The alert titles are the export's own; their keys are the same texts.
static_assert(std::string_view(kExportSuccessTitle) == "Export");
static_assert(std::string_view(kExportErrorTitle) == "Error with Export");

// How often a long build lets the window draw the bar and turn the wheel.
constexpr qint64 kEventsEveryMilliseconds = 50;

ExportDetailViewController::SavePathAsker& installedAsker() {
    static ExportDetailViewController::SavePathAsker asker;
    return asker;
}

// The desktop's save dialog, over the window and without a loop of its own: the answer comes
// when the user closes it, once the dialog's own handlers have returned. Closed by Return, the
// dialog is still inside its key handler when it finishes, and its deletion is already posted:
// the export the answer starts lets the window draw, which would delete the dialog beneath it.
void askWithDesktopDialog(const ExportDetailViewController::SaveRequest& request,
                          std::function<void(const QString&)> answer) {
    auto* dialog = new QFileDialog(Window::key(), request.caption, request.suggestedPath, request.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.suffix);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
        const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        QTimer::singleShot(0, QCoreApplication::instance(), [answer, path] { answer(path); });
    });
    dialog->open();
}

QString formatTitle(ExportDetailViewController::Format format) {
    using Format = ExportDetailViewController::Format;
    switch (format) {
    case Format::EmailCSV: return localizedString("Email (CSV)");
    case Format::EmailQIF: return localizedString("Email (QIF)");
    case Format::Google: return localizedString("Google Spreadsheets");
    case Format::SaveCSV: return localizedString("Save CSV File…");
    case Format::SaveQIF: return localizedString("Save QIF File…");
    }
    return {};
}

// A choice as the user reads it; the stored value stays the English text the exports test.
QString shownChoice(const std::string& value) {
    if (value == kTransactionsMode) return localizedString("Transactions");
    if (value == kBudgetTotalsMode) return localizedString("Budget Totals");
    if (value == kCurrentAccountMode) return localizedString("Current Account");
    if (value == kAllAccountsMode) return localizedString("All Accounts");
    return toQString(value);
}

// The export's own messages are keys of the user's texts; anything else (a server's description
// of a refusal) is shown as it came.
QString shownMessage(const std::string& message) {
    for (const char* key :
         {kDocListFailedMessage, kNoDataMessage, kSpreadsheetCreatedMessage, kTooMuchMessage, kTooSlowMessage})
        if (message == key) return localizedString(key);
    return toQString(message);
}

} // namespace

std::vector<ExportDetailViewController::Format> ExportDetailViewController::formatsFor(const std::string& dataMode) {
    // QIF holds transactions only. The files come after the mail and upload choices, so those
    // keep their indices.
    if (dataMode == kTransactionsMode)
        return {Format::EmailCSV, Format::EmailQIF, Format::Google, Format::SaveCSV, Format::SaveQIF};
    return {Format::EmailCSV, Format::Google, Format::SaveCSV};
}

void ExportDetailViewController::setSavePathAsker(SavePathAsker asker) { installedAsker() = std::move(asker); }

ExportDetailViewController::ExportDetailViewController()
    : ViewController(QStringLiteral("ExportDetailView")), exportoption(std::make_shared<ExportOptions>()) {
    setTitle(localizedString("Export Options"));
    // The range opens on the current budget period up to now; a period that never started holds
    // every entry.
    if (AppDelegate* app = AppDelegate::shared()) {
        const std::optional<double> start = app->getLastBudgetResetDate();
        exportoption->setFromDate(start ? *start : app->firstEntryDate().value_or(exportoption->toDate()));
    }
}

ExportDetailViewController::~ExportDetailViewController() = default;

void ExportDetailViewController::viewDidLoad() {
    QWidget* root = view();
    tableView = root->findChild<TableView*>(QStringLiteral("tableView"));
    if (!tableView) tableView = new TableView(root->rect(), TableView::Style::Grouped, root);
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDelegate(this);
    tableView->setDataSource(this);

    exportButton = makeButton(root, style::kWhiteButton, QRect(10, 360, 300, 45), localizedString("Export Data"),
                              [this] { useExportButton(); });
    exportButton->setObjectName("exportButton");
    exportButton->setBackgroundColor(Qt::transparent);
    exportButton->setContentAlignment(Qt::AlignCenter);

    progressInd = new ActivityIndicator(root, ActivityIndicator::Style::Gray);
    progressInd->setObjectName("progressInd");
    // Sized to fit where it is put: the small wheel sits centred above the table.
    progressInd->move(150, 20);
    setAutoresizing(progressInd, FlexibleLeftMargin | FlexibleRightMargin | FlexibleTopMargin | FlexibleBottomMargin);

    progressBar = new ProgressView(QRect(10, 380, 300, 24), root);
    progressBar->setObjectName("progressBar");
    progressBar->setAccessibleName(localizedString("Export Progress"));
    progressBar->setProgress(0);
    progressBar->hide();

    cancelItem = new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancelExport(); }, this);
}

ExportBuilder& ExportDetailViewController::builder() {
    if (!builder_) {
        builder_ = std::make_unique<ExportBuilder>(exportBuilderOf(*AppDelegate::shared(), *exportoption));
        builder_->setProgress([this](float done) { showProgress(done); });
    }
    return *builder_;
}

void ExportDetailViewController::showProgress(float done) {
    progressBar->setProgress(done);
    // The text is built here on the main thread; now and then the window draws the bar and
    // turns the wheel. Taps wait until the build is over.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMilliseconds) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
}

void ExportDetailViewController::viewWillAppear(bool) {
    if (selectedIndexPath_) tableView->deselectRowAtIndexPath(*selectedIndexPath_, false);
    tableView->reloadData();
}

void ExportDetailViewController::setEditing(bool editing, bool animated) {
    ViewController::setEditing(editing, animated);
    tableView->reloadData();
}

// ---- the format sheet

void ExportDetailViewController::useExportButton() {
    QStringList titles;
    for (const Format format : formatsFor(exportoption->dataMode())) titles << formatTitle(format);
    auto* sheet = new ActionSheet(localizedString("Choose Export Format"), localizedString("Cancel"), titles, this,
                                  [this](int index) { actionSheetClickedButtonAtIndex(index); });
    sheet->showInView(view());
}

void ExportDetailViewController::actionSheetClickedButtonAtIndex(int buttonIndex) {
    const std::vector<Format> formats = formatsFor(exportoption->dataMode());
    if (buttonIndex >= 0 && buttonIndex < static_cast<int>(formats.size())) {
        switch (formats[buttonIndex]) {
        case Format::EmailCSV:
            enterBusyState();
            exportToEmailCSV();
            break;
        case Format::EmailQIF:
            enterBusyState();
            exportToEmailQIF();
            break;
        case Format::Google:
            enterBusyState();
            exportToGoogle();
            break;
        // A file waits for its path first: a cancelled dialog leaves the screen as it was.
        case Format::SaveCSV: exportToFile(ExportFile::Format::CSV); break;
        case Format::SaveQIF: exportToFile(ExportFile::Format::QIF); break;
        }
    }
    if (const auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, false);
}

// ---- the ways out

void ExportDetailViewController::exportToEmailCSV() { sendMail(MailLink::Format::CSV); }

void ExportDetailViewController::exportToEmailQIF() { sendMail(MailLink::Format::QIF); }

void ExportDetailViewController::sendMail(MailLink::Format format) {
    FailureWatch reads(*AppDelegate::shared());
    const std::string link =
        format == MailLink::Format::CSV ? MailLink::forCSV(builder()) : MailLink::forQIF(builder());
    restoreIdleState();
    if (reads.first()) return; // told already: a part of the range is no export
    const ExportOutcome outcome = MailLink::open(link, format);
    // Every message of a mail link that was not taken is one of the export's own texts.
    if (outcome.failed()) alertExportError(localizedString(outcome.message.c_str()));
}

void ExportDetailViewController::exportToGoogle() {
    if (!google_) google_ = std::make_unique<GoogleExport>(*AppDelegate::shared(), builder());
    const bool started = google_->exportToGoogle([this](const ExportOutcome& outcome) {
        switch (outcome.alert) {
        case ExportOutcome::Alert::None: restoreIdleState(); break;
        case ExportOutcome::Alert::Error: alertExportError(shownMessage(outcome.message)); break;
        case ExportOutcome::Alert::Success: alertExportSuccess(shownMessage(outcome.message)); break;
        }
    });
    if (!started) return restoreIdleState();
    // The upload waits for a server, which may never finish: the user may stop waiting.
    navigationItem()->setLeftBarButtonItem(cancelItem);
}

void ExportDetailViewController::cancelExport() {
    if (google_) google_->cancel();
    restoreIdleState();
}

void ExportDetailViewController::exportToFile(ExportFile::Format format) {
    const bool csv = format == ExportFile::Format::CSV;
    // The user's documents folder where there is one, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const std::string base = ExportFile::documentsExportPath(toStdString(folder), exportoption->dataMode());
    SaveRequest request;
    request.caption = localizedString("Save Export");
    request.suggestedPath = base.empty() ? QString() : toQString(base) + (csv ? ".csv" : ".qif");
    request.filter = csv ? localizedString("CSV Files (*.csv)") : localizedString("QIF Files (*.qif)");
    request.suffix = csv ? QStringLiteral("csv") : QStringLiteral("qif");
    QPointer<ExportDetailViewController> self(this);
    askSavePath(request, [self, format](const QString& path) {
        if (self && !path.isEmpty()) self->saveFile(format, path);
    });
}

void ExportDetailViewController::askSavePath(const SaveRequest& request, std::function<void(const QString&)> answer) {
    if (installedAsker())
        installedAsker()(request, std::move(answer));
    else
        askWithDesktopDialog(request, std::move(answer));
}

QString ExportDetailViewController::refusalOf(const QString& path) {
    const QString notSaved = localizedString("The file “%1” could not be saved: %2");
    const QString name = QFileInfo(path).fileName();
    const std::string dataFolder = std::filesystem::path(AppDelegate::shared()->workingDatabasePath()).parent_path();
    switch (ExportFile::refusal(toStdString(path), dataFolder)) {
    case ExportFile::Refusal::None: return {};
    case ExportFile::Refusal::OwnFile: return notSaved.arg(name, localizedString("it is one of Brindlet’s own files."));
    case ExportFile::Refusal::NotAFile: return notSaved.arg(name, localizedString("it is not an ordinary file."));
    }
    return {};
}

QString ExportDetailViewController::whyNotSaved(const QString& path, const std::string& failure) {
    if (failure.empty()) return {};
    return localizedString("The file “%1” could not be saved: %2").arg(QFileInfo(path).fileName(), toQString(failure));
}

void ExportDetailViewController::saveAs(const SaveRequest& request, std::string bytes) {
    askSavePath(request, [bytes = std::move(bytes)](const QString& path) {
        if (path.isEmpty()) return;
        QString failed = refusalOf(path);
        if (failed.isEmpty()) failed = whyNotSaved(path, ExportFile::write(toStdString(path), bytes));
        const QString title = localizedString(failed.isEmpty() ? kExportSuccessTitle : kExportErrorTitle);
        const QString message =
            failed.isEmpty()
                ? localizedString("The data has been saved to the file “%1”.").arg(QFileInfo(path).fileName())
                : failed;
        (new AlertView(title, message, localizedString("OK"), {}))->show();
    });
}

void ExportDetailViewController::saveFile(ExportFile::Format format, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (const QString refused = refusalOf(path); !refused.isEmpty()) return alertExportError(refused);
    enterBusyState();
    if (ExportFile::holdsNothing(builder(), format))
        return alertExportError(localizedString("QIF files hold transactions only."));
    FailureWatch reads(*AppDelegate::shared());
    const std::string failure = ExportFile::write(toStdString(path), [&](const ExportBuilder::Sink& out) {
        return ExportFile::writeCleanText(builder(), format, out);
    });
    if (reads.first()) return restoreIdleState(); // told already: a part of the range is no export
    if (const QString failed = whyNotSaved(path, failure); !failed.isEmpty()) return alertExportError(failed);
    alertExportSuccess(localizedString("The data has been saved to the file “%1”.").arg(name));
}

// ---- busy and idle

void ExportDetailViewController::enterBusyState() {
    busy_ = true;
    exportButton->setEnabled(false);
    navigationItem()->setHidesBackButton(true);
    progressBar->setProgress(0);
    progressBar->show();
    exportButton->hide();
    progressInd->startAnimating();
    sinceEvents_.invalidate();
}

void ExportDetailViewController::restoreIdleState() {
    exportButton->setEnabled(true);
    exportButton->show();
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setHidesBackButton(false);
    progressBar->hide();
    progressInd->stopAnimating();
    busy_ = false;
}

// The alert shows first; the screen is idle right after, whatever the user does with it.
void ExportDetailViewController::showAlert(const QString& title, const QString& message) {
    (new AlertView(title, message, localizedString("OK"), {}, this))->show();
    restoreIdleState();
}

void ExportDetailViewController::alertExportError(const QString& message) {
    showAlert(localizedString("Error with Export"), message);
}

void ExportDetailViewController::alertExportSuccess(const QString& message) {
    showAlert(localizedString("Export"), message);
}

// ---- the table of choices

int ExportDetailViewController::numberOfSectionsInTableView(TableView&) { return 3; }

int ExportDetailViewController::numberOfRowsInSection(TableView&, int section) {
    return section == kDateSection ? 2 : 1;
}

QString ExportDetailViewController::titleForHeaderInSection(TableView&, int section) {
    switch (section) {
    case kDateSection: return localizedString("Date Range");
    case kDataSection: return localizedString("Data");
    case kAccountSection: return localizedString("Account");
    default: return {};
    }
}

QString ExportDetailViewController::rowText(IndexPath path) const {
    switch (path.section) {
    case kDateSection: {
        const double date = path.row == 0 ? exportoption->fromDate() : exportoption->toDate();
        return toQString(dateText(date, DateStyle::Medium, DateStyle::Short));
    }
    case kDataSection: return shownChoice(exportoption->dataMode());
    case kAccountSection: return shownChoice(exportoption->accountMode());
    default: return {};
    }
}

TableViewCell* ExportDetailViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto* cell = dequeueCell<TableViewCell>(table, kChoiceCell);
    style::kBold17.applyTo(*cell->textLabel());
    cell->textLabel()->setText(rowText(path));
    return cell;
}

std::optional<AccessoryType> ExportDetailViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath) {
    return isEditing() ? AccessoryType::DisclosureIndicator : AccessoryType::None;
}

// Rows open only in editing mode, and not while an export runs: the screen stays until it ends.
std::optional<IndexPath> ExportDetailViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (!isEditing() || busy_) return std::nullopt;
    return path;
}

void ExportDetailViewController::didSelectRowAtIndexPath(TableView&, IndexPath path) {
    using DataMode = EditingViewController::DataMode;
    EditingViewController::Request request{.editedObject = exportoption};
    switch (path.section) {
    case kDateSection: {
        const bool from = path.row == 0;
        request.dataMode = DataMode::FieldEdit;
        request.editedFieldKey = from ? "fromDate" : "toDate";
        request.dateEditing = true;
        request.dateValue = from ? exportoption->fromDate() : exportoption->toDate();
        request.title = from ? localizedString("From Date") : localizedString("To Date");
        break;
    }
    case kDataSection:
        request.dataMode = DataMode::DataChoice;
        request.editedFieldKey = "dataMode";
        request.textValue = toQString(exportoption->dataMode());
        request.title = localizedString("Data");
        break;
    case kAccountSection:
        request.dataMode = DataMode::AccountChoice;
        request.editedFieldKey = "accountMode";
        request.textValue = toQString(exportoption->accountMode());
        request.title = localizedString("Account");
        break;
    default: return;
    }
    request.placeholder = request.title;
    EditingViewController* editor = SharedEditor::shared().editingViewController();
    editor->configure(request);
    selectedIndexPath_ = path;
    navigationController()->pushViewController(editor, true);
}

} // namespace brindlet
