/*
 * Takes a file from choice to written entries, with one table that shows either the column choice
 * or the review. start() is the hub: it surveys the file, stops to ask for columns or a date order
 * if needed, and otherwise reviews the rows. Each answer is stored in the import's options and
 * calls start() again from the top. The flags reviewed_, mapping_ and busy_ decide which sections,
 * buttons and taps are available, so they must be set before the table or the buttons are
 * refreshed. Long work reports to progressed(), which keeps the window alive and passes on a
 * cancel.
 */
#include "ImportReviewViewController.h"

#include "app/BackupWords.h"
#include "core/AppDelegate.h"
#include "format/Formatters.h"
#include "toolkit/Geometry.h"
#include "toolkit/Question.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"
#include "toolkit/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <algorithm>

namespace brindlet {

using namespace toolkit;
using namespace importing;

namespace {

constexpr const char* kRowCell = "ImportRow";
constexpr const char* kLineCell = "ImportLine";
// How often a long reading lets the window draw the bar and take a tap on Cancel.
constexpr qint64 kEventsEveryMilliseconds = 50;

// The fields of a CSV, in the order the column screen lists them, with the keys of their names.
constexpr std::pair<ImportField, const char*> kFields[] = {
    {ImportField::Date, QT_TRANSLATE_NOOP("Brindlet", "Date")},
    {ImportField::Amount, QT_TRANSLATE_NOOP("Brindlet", "Amount")},
    {ImportField::Debit, QT_TRANSLATE_NOOP("Brindlet", "Debit")},
    {ImportField::Credit, QT_TRANSLATE_NOOP("Brindlet", "Credit")},
    {ImportField::SpendEarn, QT_TRANSLATE_NOOP("Brindlet", "Spend or Earn")},
    {ImportField::Payee, QT_TRANSLATE_NOOP("Brindlet", "Payee")},
    {ImportField::Memo, QT_TRANSLATE_NOOP("Brindlet", "Memo")},
    {ImportField::Category, QT_TRANSLATE_NOOP("Brindlet", "Category")},
    {ImportField::Subcategory, QT_TRANSLATE_NOOP("Brindlet", "Subcategory")},
    {ImportField::Check, QT_TRANSLATE_NOOP("Brindlet", "Check Number")},
    {ImportField::Account, QT_TRANSLATE_NOOP("Brindlet", "Account")},
};
// A row of the Columns section is used directly as an index into kFields, so this count is also
// the bound for chooseColumn().
constexpr int kFieldCount = static_cast<int>(std::size(kFields));

AppDelegate& app() { return *AppDelegate::shared(); }

// The asker lives in a function-local static, made on first use. While it is empty, askForFile()
// falls back to the desktop's dialog.
ImportReviewViewController::OpenPathAsker& installedAsker() {
    static ImportReviewViewController::OpenPathAsker asker;
    return asker;
}

// Cents become a fraction only here, for display: -1250 is formatted from -12.5.
QString moneyText(int64_t cents) { return toQString(format::currencyText(static_cast<double>(cents) / 100.0)); }

QString verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::New: return localizedString("New");
    case Verdict::Duplicate: return localizedString("Duplicate");
    case Verdict::Possible: return localizedString("Possible Duplicate");
    }
    return {};
}

// A column as the column screen names it: its header name (or number) and its first value.
QString columnText(const ImportSurvey& survey, size_t column) {
    // Columns count from 0 in the code and from 1 on screen, so column 0 with no header name is
    // shown as "Column 1". A first value is added in brackets if the preview has one.
    QString name = column < survey.header.size() && !survey.header[column].empty()
                       ? toQString(survey.header[column])
                       : localizedString("Column %1").arg(column + 1);
    if (!survey.preview.empty() && column < survey.preview.front().size() && !survey.preview.front()[column].empty())
        name += QStringLiteral(" (%1)").arg(toQString(survey.preview.front()[column]));
    return name;
}

} // namespace

// ---- a row of the file

ImportRowCell::ImportRowCell(const QString& reuseIdentifier)
    : TableViewCell(reuseIdentifier), payeeLabel(makeLabel(contentView(), style::kBold17.shrinkingTo(13))),
      amountLabel(makeLabel(contentView(), TextStyle::bold(15).aligned(Qt::AlignRight))),
      detailLabel(makeLabel(contentView(), TextStyle::plain(13).colored(grey(0.4)).shrinkingTo(10))),
      reasonLabel(makeLabel(
          contentView(),
          TextStyle::plain(12).colored(rgba(0.55, 0.35, 0)).withLines(3).aligned(Qt::AlignLeft | Qt::AlignTop))) {}

// Cells are reused, so every label gets its text, and where it varies its colour and visibility,
// on each call; anything left out would still show the earlier row. `category` holds the category
// and its subcategory, joined as "Food: Lunch" when both are there.
void ImportRowCell::setRow(const ReviewRow& row, const std::pair<std::string, std::string>& category) {
    const ImportRow& entry = row.row;
    QString payee = toQString(entry.payee);
    // For a transfer the other account takes the payee's place, and the sign gives the direction:
    // -500 cents reads "To", 500 cents reads "From".
    if (entry.transferAccount)
        payee = localizedString(entry.cents < 0 ? "To %1" : "From %1").arg(toQString(*entry.transferAccount));
    payeeLabel->setText(payee.isEmpty() ? localizedString("No Payee") : payee);
    payeeLabel->setTextColor(row.included ? QColor(Qt::black) : grey(0.45));
    amountLabel->setText(moneyText(entry.cents));
    amountLabel->setTextColor(entry.cents < 0 ? rgba(0.6, 0, 0) : rgba(0, 0.45, 0));
    QStringList detail{toQString(format::dateText(entry.createdate, format::DateStyle::Short, format::DateStyle::None)),
                       toQString(row.account)};
    if (!category.first.empty())
        detail << toQString(category.second.empty() ? category.first : category.first + ": " + category.second);
    detail << verdictText(row.verdict);
    detailLabel->setText(detail.join(QStringLiteral(" · ")));
    reasonLabel->setText(row.verdict == Verdict::New ? QString() : toQString(row.reason.shown()));
    reasonLabel->setVisible(row.verdict != Verdict::New);
}

// With a content width of 320, `width` is 300: the payee spans 10 to 210 and the amount 210 to
// 310, so they meet without overlapping. The reason ends at 46 + 46 = 92, which fits
// kHeightWithReason (94) but not kHeight (50), so this layout and those two heights must change
// together.
void ImportRowCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const int width = contentView()->width() - 20;
    payeeLabel->setGeometry(10, 4, width - 100, 24);
    amountLabel->setGeometry(width - 90, 4, 100, 24);
    detailLabel->setGeometry(10, 28, width, 18);
    reasonLabel->setGeometry(10, 46, width, 46);
}

// ---- the screen

void ImportReviewViewController::setOpenPathAsker(OpenPathAsker asker) { installedAsker() = std::move(asker); }

// The desktop's open dialog, over the window and without a loop of its own.
void ImportReviewViewController::askForFile(const QString& caption, std::function<void(const QString&)> answer) {
    if (installedAsker()) return installedAsker()(caption, std::move(answer));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The dialog opens in the downloads folder, or in the home folder if that one does not exist.
    auto* dialog = new QFileDialog(Window::key(), caption, QDir(downloads).exists() ? downloads : QDir::homePath(),
                                   localizedString("QIF and CSV Files (*.qif *.QIF *.csv *.CSV *.txt);;All Files (*)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, and as the context object of this connection it takes
    // the stored answer with it. Cancelling still calls the answer, with an empty text, so the
    // caller hears of both outcomes.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
        answer(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    dialog->open();
}

// Nothing is started here, because start() needs the widgets of loadView(); viewDidAppear() sets
// it off.
ImportReviewViewController::ImportReviewViewController(std::string path)
    : import_(std::make_unique<LedgerImport>(app(), std::move(path))) {
    setTitle(localizedString("Review"));
}

ImportReviewViewController::~ImportReviewViewController() = default;

void ImportReviewViewController::loadView() {
    auto* root = new View(kApplicationFrame, nullptr);
    root->setObjectName("importReviewScreen");
    root->setBackgroundColor(rgba(0.77, 0.80, 0.85));
    tableView = new TableView(root->rect(), TableView::Style::Grouped, root);
    tableView->setObjectName("importTableView");
    setAutoresizing(tableView, FlexibleWidth | FlexibleHeight);
    tableView->setDataSource(this);
    tableView->setDelegate(this);

    statusLabel = makeLabel(root, TextStyle::bold(15).aligned(Qt::AlignCenter).withLines(3), QRect(10, 150, 300, 60));
    statusLabel->setObjectName("importStatusLabel");
    setAutoresizing(statusLabel, FlexibleWidth | FlexibleTopMargin | FlexibleBottomMargin);
    progressBar = new ProgressView(QRect(20, 220, 280, 24), root);
    progressBar->setObjectName("importProgressBar");
    progressBar->setAccessibleName(localizedString("Import Progress"));
    setAutoresizing(progressBar, FlexibleWidth | FlexibleTopMargin | FlexibleBottomMargin);

    importButton = new BarButtonItem(
        localizedString("Import"), BarButtonItem::Style::Done, [this] { importTicked(); }, this);
    // The Cancel button is made here but not placed; setBusy() puts it in the bar while a reading
    // runs.
    cancelButton = new BarButtonItem(
        BarButtonItem::SystemItem::Cancel, [this] { cancel(); }, this);
    navigationItem()->setRightBarButtonItem(importButton);
    setView(root);
    // This comes last because it touches the table, the label, the bar and the Import button,
    // which must all exist by then.
    setBusy(false, {});
}

void ImportReviewViewController::viewDidAppear(bool) {
    // The screen can appear more than once. Once there is a review or a column choice, starting
    // again would throw away the user's ticks or columns, so only an idle screen with neither
    // begins to read.
    if (!reviewed_ && !mapping_ && !busy_) start();
}

// Swaps the table for the status text and progress bar, or back. It reads reviewed_ and, through
// showImportButton(), mapping_, so callers set those flags first.
void ImportReviewViewController::setBusy(bool busy, const QString& status) {
    busy_ = busy;
    tableView->setVisible(!busy);
    statusLabel->setVisible(busy);
    statusLabel->setText(status);
    progressBar->setVisible(busy);
    progressBar->setProgress(0);
    navigationItem()->setHidesBackButton(busy);
    // Reading can be cancelled; the write is one transaction that taps wait for.
    navigationItem()->setLeftBarButtonItem(busy && !reviewed_ ? cancelButton : nullptr);
    showImportButton();
}

// "Next" while the columns are chosen; "Import" once something is ticked.
void ImportReviewViewController::showImportButton() {
    // The order of the tests counts: the review is asked for its ticked rows only once reviewed_
    // says there is one.
    importButton->setEnabled(!busy_ && (mapping_ || (reviewed_ && import_->reviewed().includedCount() > 0)));
    importButton->setTitle(mapping_ ? localizedString("Next") : localizedString("Import"));
}

// Both the review and the write call this as they advance, and a false result asks them to stop.
// Events run on the first call and then at most every 50 ms, so a file of many rows is not slowed
// by redrawing. A bar at 250 of 1000 shows 0.25, and an unknown total of 0 shows an empty bar
// instead of dividing by zero.
bool ImportReviewViewController::progressed(uint64_t done, uint64_t total) {
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMilliseconds) {
        progressBar->setProgress(total ? static_cast<double>(done) / static_cast<double>(total) : 0);
        // While rows are written, taps wait: nothing else may write inside the import's transaction.
        QCoreApplication::processEvents(reviewed_ ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
        sinceEvents_.restart();
    }
    // This is read after the events have run, so a Cancel tapped during this very call already
    // counts.
    return !cancelled_;
}

void ImportReviewViewController::cancel() {
    // Only a flag is raised, because this runs from inside progressed() while the import is still
    // on the stack. The screen is left later, by start(), once the review has returned.
    if (busy_) cancelled_ = true;
}

void ImportReviewViewController::showProblem(const QString& title, const QString& message) {
    // The screen goes when the alert is answered, and only if it is still on top by then;
    // otherwise the pop would take off some other screen.
    auto* alert = new AlertView(title, message, localizedString("OK"), {}, this, [this](int) {
        if (navigationController() && navigationController()->topViewController() == this)
            navigationController()->popViewControllerAnimated(true);
    });
    alert->show();
}

// Every pass begins with a fresh survey and cleared flags. Columns are asked for before the date
// order, and each question ends this pass; the handler of the answer stores it with choose() and
// calls start() again, which then gets one step further.
void ImportReviewViewController::start() {
    reviewed_ = false;
    mapping_ = false;
    cancelled_ = false;
    setBusy(true, localizedString("Reading %1…").arg(toQString(import_->fileName())));
    if (const auto problem = import_->survey()) {
        setBusy(false, {});
        return showProblem(localizedString("Cannot Import This File"), toQString(problem->message.shown()));
    }
    if (import_->needsMapping()) {
        mapping_ = true;
        // The column choice begins with what the survey worked out by itself, so the user only has
        // to correct or complete it.
        columns_ = import_->surveyed().mapping;
        setBusy(false, {});
        tableView->reloadData();
        return;
    }
    if (import_->needsDateOrder()) {
        setBusy(false, {});
        return askDateOrder();
    }
    const auto problem = import_->review([this](uint64_t done, uint64_t total) { return progressed(done, total); });
    // Set before setBusy(), which otherwise would leave the Import button disabled after a good
    // review.
    reviewed_ = !problem;
    setBusy(false, {});
    // A cancelled reading also comes back as a problem, so it is told apart first and leaves the
    // screen without an alert.
    if (problem && import_->cancelled()) {
        if (navigationController()) navigationController()->popViewControllerAnimated(true);
        return;
    }
    if (problem) return showProblem(localizedString("Cannot Import This File"), toQString(problem->message.shown()));
    tableView->reloadData();
}

// Offers one sample date as each possible order reads it. A text like 03/04/2024 makes a useful
// question, being 3 April or 4 March, while 05/05/2024 gives the same day both ways and is passed
// over. If no sample differs, the first one is used.
void ImportReviewViewController::askDateOrder() {
    const ImportSurvey& survey = import_->surveyed();
    // The first date of the file the orders read differently, and what each makes of it.
    size_t sample = 0;
    for (size_t i = 0; i < survey.dateSamples.size(); ++i) {
        bool differ = false;
        // The readings are compared with those of the first order; one that departs from it is
        // enough to make the sample worth asking about.
        for (const ImportSurvey::DatePreview& preview : survey.datePreview)
            differ = differ || (i < preview.dates.size() && preview.dates[i] != survey.datePreview.front().dates[i]);
        if (differ) {
            sample = i;
            break;
        }
    }
    QStringList choices;
    std::vector<DateOrder> orders;
    for (const ImportSurvey::DatePreview& preview : survey.datePreview) {
        // An order without a reading for this sample is left out of both lists, which keeps an
        // index into `choices` valid for `orders`.
        if (sample >= preview.dates.size()) continue;
        choices << toQString(format::dateText(preview.dates[sample], format::DateStyle::Long, format::DateStyle::None));
        orders.push_back(preview.order);
    }
    const QString written = sample < survey.dateSamples.size() ? toQString(survey.dateSamples[sample]) : QString();
    auto* sheet = new ActionSheet(localizedString("Which date is %1 in this file?").arg(written),
                                  localizedString("Cancel"), choices, this, [this, orders](int index) {
                                      // An index outside the list means that no order was chosen.
                                      // Without one the file cannot be reviewed, so the screen is
                                      // left.
                                      if (index < 0 || index >= static_cast<int>(orders.size())) {
                                          if (navigationController())
                                              navigationController()->popViewControllerAnimated(true);
                                          return;
                                      }
                                      // The options are copied and only the order is changed, so
                                      // columns chosen earlier survive the new start.
                                      ImportOptions options = import_->options();
                                      options.dateOrder = orders[static_cast<size_t>(index)];
                                      import_->choose(std::move(options));
                                      start();
                                  });
    sheet->showInView(view());
}

// The sheet lists "Not in the File" first, so its index is one ahead of the column: 0 clears the
// field and 3 means column 2. That is also why an index equal to columnCount is still valid.
void ImportReviewViewController::chooseColumn(int field) {
    const ImportSurvey& survey = import_->surveyed();
    QStringList choices{localizedString("Not in the File")};
    for (size_t column = 0; column < survey.columnCount; ++column) choices << columnText(survey, column);
    auto* sheet = new ActionSheet(
        localizedString(kFields[field].second), localizedString("Cancel"), choices, this, [this, field](int index) {
            if (index < 0 || index > static_cast<int>(import_->surveyed().columnCount)) return;
            const ImportField chosen = kFields[field].first;
            const std::optional<size_t> column = index == 0 ? std::nullopt : std::optional<size_t>(index - 1);
            // Each column serves one field.
            if (column)
                for (const auto& [other, key] : kFields)
                    if (columns_.column(other) == column) columns_.set(other, std::nullopt);
            // This has to follow the loop, which clears the chosen field as well if it already
            // held this column.
            columns_.set(chosen, column);
            tableView->reloadData();
        });
    sheet->showInView(view());
}

// A mapping that fails the check leaves the screen as it is, with columns_ untouched, so the user
// can mend the choice and tap Next again.
void ImportReviewViewController::useColumns() {
    if (const auto problem = checkMapping(columns_)) {
        auto* alert = new AlertView(localizedString("Choose the Columns"), toQString(problem->message.shown()),
                                    localizedString("OK"), {}, this);
        alert->show();
        return;
    }
    ImportOptions options = import_->options();
    options.columns.clear();
    // Columns go into the options as text counted from 1, so column 0 becomes "1". Fields without
    // a column are left out, and the clear() above removes those of an earlier choice.
    for (const auto& [field, key] : kFields)
        if (const auto column = columns_.column(field)) options.columns.push_back({field, std::to_string(*column + 1)});
    import_->choose(std::move(options));
    start();
}

// `missing` is an index into missingCategories(), not a row of the table; shownCategories()
// translates between the two.
void ImportReviewViewController::mapCategory(size_t missing) {
    const MissingCategory& category = import_->reviewed().missingCategories()[missing];
    // The categories of that side the user has now, by name.
    QStringList names;
    std::vector<std::string> keys;
    // An income of "1" marks the earn side, and anything else is treated as spending. Each list is
    // loaded just before it is read.
    if (category.income == "1") {
        app().loadIncomeCategories();
        for (const auto& existing : app().incomecategories()) keys.push_back(existing->category());
    } else {
        app().loadSpendCategories();
        for (const auto& existing : app().spendcategories()) keys.push_back(existing->category());
    }
    for (const std::string& key : keys) names << toQString(key);
    const QString title = category.subcategory.empty() ? toQString(category.category)
                                                       : toQString(category.category + ": " + category.subcategory);
    // The handler runs after this function has returned, so it holds its own copy of the keys, and
    // the indexes it gets match the names listed here.
    auto* sheet = new ActionSheet(
        localizedString("File %1 under").arg(title), localizedString("Cancel"),
        QStringList{localizedString("Make It")} + names, this, [this, missing, keys](int index) {
            if (index < 0 || index > static_cast<int>(keys.size())) return;
            ImportReview& review = import_->reviewed();
            // "Make It" stands at index 0 and passes an empty name; index 2 picks keys[1]. The
            // whole table is reloaded afterwards.
            review.mapCategory(missing, index == 0 ? std::string() : keys[static_cast<size_t>(index - 1)], "");
            tableView->reloadData();
        });
    sheet->showInView(view());
}

// One tick changes the count in the summary, the totals per account and the state of the Import
// button, so more than the tapped row is refreshed.
void ImportReviewViewController::ticksChanged() {
    showImportButton();
    tableView->reloadData();
}

// One button serves two steps: while columns are being chosen it goes on to the review, and after
// the review it writes.
void ImportReviewViewController::importTicked() {
    if (busy_) return;
    if (mapping_) return useColumns();
    if (!reviewed_ || import_->reviewed().includedCount() == 0) return;
    // A Cancel tapped just as the reading finished may have left the flag set, and progressed()
    // would then ask the write to stop at its first call.
    cancelled_ = false;
    setBusy(true, localizedString("Importing %1 entries…").arg(import_->reviewed().includedCount()));
    const ImportWritten written =
        import_->write([this](uint64_t done, uint64_t total) { return progressed(done, total); });
    setBusy(false, {});
    if (written.outcome != ImportWritten::Outcome::Written) return; // a failure was shown as an alert
    // The controller is fetched before the pop, which takes this screen off the stack. It also
    // serves as the alert's parent, because the alert has to outlast this screen.
    NavigationController* navigation = navigationController();
    if (navigation) navigation->popToRootViewControllerAnimated(true);
    // A missing snapshot does not undo the import: the entries are written by now, and the alert
    // only tells of the snapshot.
    if (!written.snapshot)
        (new AlertView(localizedString("No Snapshot Kept"), toQString(problemText(written.snapshot.problem)),
                       localizedString("OK"), {}, navigation))
            ->show();
}

// Gives indexes into missingCategories(), skipping categories that no row uses and those without a
// name. With row counts 2, 0 and 1 and all three named, the result is 0 and 2, so table row 1
// stands for category 2.
std::vector<size_t> ImportReviewViewController::shownCategories() const {
    std::vector<size_t> shown;
    const auto& missing = import_->reviewed().missingCategories();
    for (size_t i = 0; i < missing.size(); ++i)
        if (missing[i].rows > 0 && !missing[i].category.empty()) shown.push_back(i);
    return shown;
}

// The position of a section depends on the state: Rows is section 1 when no category is missing
// and section 2 otherwise. The table methods therefore look the number up here instead of
// comparing it with a constant. Before a review or a column choice the list is empty, which keeps
// the table from asking for a review that does not exist yet.
std::vector<ImportReviewViewController::Section> ImportReviewViewController::sections() const {
    if (mapping_) return {Section::Summary, Section::Columns};
    if (!reviewed_) return {};
    std::vector<Section> shown{Section::Summary};
    if (!shownCategories().empty()) shown.push_back(Section::Categories);
    shown.push_back(Section::Rows);
    return shown;
}

int ImportReviewViewController::numberOfSectionsInTableView(TableView&) { return static_cast<int>(sections().size()); }

int ImportReviewViewController::numberOfRowsInSection(TableView&, int section) {
    const auto shown = sections();
    if (section < 0 || section >= static_cast<int>(shown.size())) return 0;
    switch (shown[static_cast<size_t>(section)]) {
    // After a review, row 0 holds the counts and each further row one account's total; while
    // columns are chosen there is just the line that says what is wrong.
    case Section::Summary: return mapping_ ? 1 : 1 + static_cast<int>(import_->reviewed().totals().size());
    case Section::Columns: return kFieldCount;
    case Section::Categories: return static_cast<int>(shownCategories().size());
    case Section::Rows: return static_cast<int>(import_->reviewed().rows().size());
    }
    return 0;
}

QString ImportReviewViewController::titleForHeaderInSection(TableView&, int section) {
    const auto shown = sections();
    if (section < 0 || section >= static_cast<int>(shown.size())) return {};
    switch (shown[static_cast<size_t>(section)]) {
    case Section::Summary: return toQString(import_->fileName());
    case Section::Columns: return localizedString("Columns");
    case Section::Categories: return localizedString("New Categories");
    case Section::Rows: return localizedString("Entries");
    }
    return {};
}

// The two kinds of cell have separate reuse names, so a plain line is never handed back where an
// ImportRowCell is expected.
TableViewCell* ImportReviewViewController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
    const Section section = sections().at(static_cast<size_t>(path.section));
    if (section == Section::Rows) {
        auto* cell = dequeueCell<ImportRowCell>(table, kRowCell);
        const size_t row = static_cast<size_t>(path.row);
        cell->setRow(import_->reviewed().rows()[row], import_->reviewed().categoryOf(row));
        return cell;
    }
    auto* cell = dequeueCell<TableViewCell>(table, kLineCell);
    // A reused cell comes with the look of its earlier row, so the style is applied afresh before
    // the text is set.
    TextStyle::plain(15).shrinkingTo(11).applyTo(*cell->textLabel());
    QString text;
    if (section == Section::Summary && path.row == 0) {
        if (mapping_) {
            // mapping_ is set only when the survey asked for columns, and this line counts on that
            // survey having left its problem here.
            text = toQString(import_->surveyed().mappingProblem->message.shown());
            cell->textLabel()->setNumberOfLines(3);
        } else {
            const ImportReview& review = import_->reviewed();
            text = localizedString("%1 rows, %2 to import").arg(review.rows().size()).arg(review.includedCount());
        }
    } else if (section == Section::Summary) {
        auto total = import_->reviewed().totals().begin();
        // Row 0 is the line of counts, so row 1 is the first account and needs no step forward.
        std::advance(total, path.row - 1);
        // Both values go into one arg() call, which fills the places in a single pass; with two
        // calls in a row, an account name containing "%2" would be filled in as well.
        text = QStringLiteral("%1: %2").arg(toQString(total->first), moneyText(total->second));
    } else if (section == Section::Columns) {
        const auto column = columns_.column(kFields[path.row].first);
        text = localizedString(kFields[path.row].second) + QStringLiteral(": ") +
               (column ? columnText(import_->surveyed(), *column) : localizedString("Not in the File"));
    } else if (section == Section::Categories) {
        const MissingCategory& missing = import_->reviewed().missingCategories()[shownCategories()[path.row]];
        const QString name =
            toQString(missing.subcategory.empty() ? missing.category : missing.category + ": " + missing.subcategory);
        const bool earn = missing.income == "1", sub = !missing.subcategory.empty();
        // The four wordings are whole phrases rather than joined parts, so each can be translated
        // in its own word order.
        const char* made = sub ? (earn ? "%1 (new earn subcategory)" : "%1 (new spend subcategory)")
                               : (earn ? "%1 (new earn category)" : "%1 (new spend category)");
        text = missing.mappedTo ? localizedString("%1 → %2").arg(name, toQString(missing.mappedTo->first))
                                : localizedString(made).arg(name);
    }
    cell->textLabel()->setText(text);
    return cell;
}

// The heights must agree with what the cells draw: a row that is not new needs room for its
// reason, and the column summary needs 70 for up to three lines.
int ImportReviewViewController::heightForRowAtIndexPath(TableView&, IndexPath path) {
    const Section section = sections().at(static_cast<size_t>(path.section));
    if (section == Section::Rows) {
        const ReviewRow& row = import_->reviewed().rows()[static_cast<size_t>(path.row)];
        return row.verdict == Verdict::New ? ImportRowCell::kHeight : ImportRowCell::kHeightWithReason;
    }
    return section == Section::Summary && mapping_ ? 70 : 40;
}

// The check mark is read from the row's `included` flag each time, so the table keeps no ticks of
// its own. The arrow marks the rows whose tap opens a sheet.
std::optional<AccessoryType> ImportReviewViewController::accessoryTypeForRowWithIndexPath(TableView&, IndexPath path) {
    const Section section = sections().at(static_cast<size_t>(path.section));
    if (section == Section::Rows)
        return import_->reviewed().rows()[static_cast<size_t>(path.row)].included ? AccessoryType::Checkmark
                                                                                  : AccessoryType::None;
    if (section == Section::Columns || section == Section::Categories) return AccessoryType::DisclosureIndicator;
    return AccessoryType::None;
}

// Taps are acted on here, and every path returns nullopt, so no row stays selected.
std::optional<IndexPath> ImportReviewViewController::willSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (busy_) return std::nullopt;
    const Section section = sections().at(static_cast<size_t>(path.section));
    if (section == Section::Columns) chooseColumn(path.row);
    if (section == Section::Categories) mapCategory(shownCategories()[static_cast<size_t>(path.row)]);
    if (section == Section::Rows) {
        const size_t row = static_cast<size_t>(path.row);
        ImportReview& review = import_->reviewed();
        // The tick is flipped whatever the verdict, so a row taken for a duplicate can still be
        // asked for.
        review.setIncluded(row, !review.rows()[row].included);
        ticksChanged();
    }
    return std::nullopt;
}

} // namespace brindlet
