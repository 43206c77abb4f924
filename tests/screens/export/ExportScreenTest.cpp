/*
 * Runs the export screen end to end: choices of range, data and account, the format sheet, and the
 * ways out by mail link, file and upload. Everything outside the app is replaced by the fixture:
 * two local servers, an opener that records mail links, and an asker that answers the save dialog
 * with a preset path. A test sets the fixture's fields, picks a format and then looks at what was
 * recorded, at the alert and at the screen, which has to be idle again. Without Google credentials
 * an upload skips the sign-in and goes to the documents server; with them it hangs on a host that
 * never answers.
 */
#include "export/FakeDocsServer.h"
#include "export/GoogleExport.h"
#include "export/MailLink.h"
#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/export/ExportCustomCell.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "support/SqlFaults.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;
using Format = ExportDetailViewController::Format;

namespace {

// The only path answer() serves. It is also the upload address named in the feed, so list and
// upload arrive at the same handler.
constexpr const char* kFeedPath = "/feeds/documents/private/full";
// Seconds in a day; ledger dates are counted in seconds.
constexpr double kDay = 86400;

// The documents server of the whole test process: the documents service is made once per process
// with the hosts of its first use, so every test finds the same two servers.
FakeDocsServer& docsServer() {
    static auto* server = new FakeDocsServer(); // lives as long as the process, like the service
    return *server;
}

// A sign-in host that takes connections and never answers: an export that signs in stays busy.
QTcpServer& silentSignInHost() {
    static auto* server = [] {
        auto* listening = new QTcpServer();
        // No port is named, so the system picks a free one, and SetUp reads it back for the
        // setting. Nothing handles a new connection, which is what keeps a sign-in waiting.
        listening->listen(QHostAddress::LocalHost);
        return listening;
    }();
    return *server;
}

// The smallest list with a link for posting. Its href leads back to this server, so an upload
// never leaves the machine.
QByteArray feedWithPostLink() {
    return "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom'>"
           "<title>Available Documents</title><link rel='http://schemas.google.com/g/2005#post' "
           "type='application/atom+xml' href='" +
           docsServer().base().toEncoded() + kFeedPath + "'/></feed>";
}

std::string fileText(const QString& path) {
    // Binary, so that the line ends of a QIF file can be checked byte for byte. A file that cannot
    // be opened gives an empty string, and the caller's search then fails.
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace

// Launches the app on a ledger with two entries and stands in for the browser, mail program, save
// dialog and documents service. The recorders and the preset answers are fields that the installed
// functions read at each call, so a test can change them at any time after launch().
class ExportScreenTest : public ScreenTest {
protected:
    // Entries, settings and functions come first and launch() after them, so the screens open on
    // the finished state. The credentials are removed last, through the running app, so an upload
    // needs no sign-in unless a test sets them.
    void SetUp() override {
        const double now = currentDateValue();
        // Dates are relative to now because the screen's range ends now; fixed days would drift
        // away from it.
        ledger.addRow("Food", "Lunch", "4.00", "0", now - 2 * kDay);
        ledger.addRow("Salary", "", "1500.00", "1", now - kDay);
        // The ampersand is there for the tests of escaping: it must be encoded in a mail link and
        // stay as it is in a file.
        ledger.exec("UPDATE tblTransactions SET PAYEE='Deli & Co' WHERE category='Food'");
        ledger.writeSetting(kGoogleAccountsBaseURLKey,
                            "http://127.0.0.1:" + std::to_string(silentSignInHost().serverPort()));
        ledger.writeSetting(kGoogleDocsBaseURLKey, docsServer().base().toString().toStdString());
        // The server outlives this fixture while the function holds a pointer to it, so TearDown
        // has to take the function out again.
        docsServer().setHandler([this](const FakeDocsServer::Request& request) { return answer(request); });
        MailLink::setOpener([this](const std::string& link) {
            openedLinks.push_back(link);
            return openerTakesLinks;
        });
        ExportDetailViewController::setSavePathAsker(
            [this](const ExportDetailViewController::SaveRequest& request, std::function<void(const QString&)> reply) {
                // Answers within the call, so the export has its path before the tap on the sheet
                // returns. An empty path stands for a dialog the user closed.
                saveRequests.push_back(request);
                reply(pathToSave);
            });
        launch();
        app().setGoogleUserID(std::nullopt);
        app().setGooglePassword(std::nullopt);
    }
    // The three functions hold a pointer to this fixture and are stored outside it. Left in place,
    // a call after the test would reach a destroyed object.
    void TearDown() override {
        MailLink::setOpener(nullptr);
        ExportDetailViewController::setSavePathAsker(nullptr);
        docsServer().setHandler(nullptr);
    }

    // The documents service as these tests need it: the list (no sign-in without credentials)
    // and the upload, each answered as the test says.
    FakeDocsServer::Response answer(const FakeDocsServer::Request& request) {
        // Any other address gets a 404, so a request sent to a wrong path shows up as a failed
        // export.
        if (request.path() != kFeedPath) return {404, "", {}};
        if (request.method == "POST") {
            // Kept whole, because tests look at the headers and the body. A request that is not a
            // POST counts as a fetch of the list.
            uploads.push_back(request);
            return uploadAnswer;
        }
        ++listFetches;
        return listAnswer;
    }

    // The export screen, reached as a user reaches it: the menu, then "Export Data".
    ExportDetailViewController* openExportScreen() {
        // A test may have turned to the menu already; flipping again would turn away from it.
        if (!home().menuShows()) home().flipAction();
        tapRow(home().menuTableView, {2, 0});
        auto* screen = dynamic_cast<ExportDetailViewController*>(navigation().topViewController());
        // An EXPECT, because GoogleTest's ASSERT works only in functions that return void. Callers
        // assert on the pointer before they use it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Looks at the top of the stack at each call and gives null when another screen is there, so
    // no pointer to a closed editor is kept.
    EditingViewController* editor() { return dynamic_cast<EditingViewController*>(navigation().topViewController()); }
    QString rowText(ExportDetailViewController* screen, IndexPath path) {
        return screen->tableView->cellForRowAtIndexPath(path)->textLabel()->text();
    }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    bool backShows() { return navigation().navigationBar()->leftView() != nullptr; }

    // Moves the From Date a number of days back on the date wheel, and saves it.
    void chooseFromDateDaysEarlier(ExportDetailViewController* screen, int days) {
        tapRow(screen->tableView, {0, 0});
        ASSERT_NE(editor(), nullptr);
        toolkit::PickerView* wheels = editor()->datePicker->wheels();
        // One row of the first wheel is one day, so the selected row minus 3 is three days
        // earlier.
        wheels->tapRow(wheels->selectedRowInComponent(0) - days, 0);
        tapSave();
    }
    // Picks the second choice of the data or account row in the field editor, and saves it.
    void chooseSecondChoice(ExportDetailViewController* screen, int section) {
        // Section 1 is the data row and section 2 the account row; in both, row 1 of the wheel is
        // the choice that is not the default.
        tapRow(screen->tableView, {section, 0});
        ASSERT_NE(editor(), nullptr);
        editor()->datamodePickerView->tapRow(1, 0);
        tapSave();
    }

    toolkit::ActionSheet* tapExportButton(ExportDetailViewController* screen) {
        tap(screen->exportButton);
        return openSheet();
    }
    // Finds the button by its title, since the same format has another index when the data mode
    // changes. A title that is not offered gives -1 and fails here, before a wrong button is
    // tapped.
    void chooseFormat(ExportDetailViewController* screen, const QString& title) {
        toolkit::ActionSheet* sheet = tapExportButton(screen);
        ASSERT_NE(sheet, nullptr);
        const int index = static_cast<int>(sheet->buttonTitles().indexOf(title));
        ASSERT_GE(index, 0) << title.toStdString();
        tap(sheet->button(index));
    }

    // What a user sees of the idle state: the export button to tap and the way back.
    void expectIdle(ExportDetailViewController* screen) {
        EXPECT_FALSE(screen->isBusy());
        EXPECT_TRUE(screen->exportButton->isVisible());
        EXPECT_TRUE(screen->exportButton->isEnabled());
        EXPECT_TRUE(backShows());
        EXPECT_FALSE(screen->progressBar->isVisible());
        EXPECT_FALSE(screen->progressInd->isVisible());
        EXPECT_FALSE(screen->progressInd->isAnimating());
    }

    toolkit::AlertView* waitForAlert() {
        // The upload ends in the event loop, so the test has to wait for it. When no alert comes
        // the result is null, and callers assert on that.
        waitUntil([] { return openAlert() != nullptr; }, 20000);
        return openAlert();
    }

    QString documentsFile(const std::string& name) {
        return QDir(QString::fromStdString(ledger.documentsFolder())).filePath(QString::fromStdString(name));
    }

    std::vector<std::string> openedLinks;
    // False makes the opener refuse the link, as a desktop without a mail program would. The link
    // is recorded either way.
    bool openerTakesLinks = true;
    std::vector<ExportDetailViewController::SaveRequest> saveRequests;
    // Empty at first: a test that sets no path behaves like a user who closes the save dialog.
    QString pathToSave;
    // By default list and upload both succeed; a test for a failure replaces one of them before it
    // exports.
    FakeDocsServer::Response listAnswer{200, feedWithPostLink(), {{"Content-Type", "application/atom+xml"}}};
    FakeDocsServer::Response uploadAnswer{
        201, "<entry xmlns='http://www.w3.org/2005/Atom'/>", {{"Content-Type", "application/atom+xml"}}};
    std::vector<FakeDocsServer::Request> uploads;
    int listFetches = 0;
};

TEST_F(ExportScreenTest, TheMenuRowOpensTheChoicesWithTheirDefaultsInEditingMode) {
    home().flipAction();
    auto* row = dynamic_cast<ExportCustomCell*>(home().menuTableView->cellForRowAtIndexPath({2, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLabel->text(), "Export Data");
    // Clicks and reads use fixed coordinates and sizes, so this label's place in the row is part
    // of what is checked.
    EXPECT_EQ(row->nameLabel->geometry(), QRect(10, 5, 130, 35));
    EXPECT_EQ(row->shownAccessoryType(), toolkit::AccessoryType::DisclosureIndicator);

    // Taken before the screen opens, so the end of the range cannot lie earlier than this, apart
    // from one second of tolerance.
    const double before = currentDateValue();
    ExportDetailViewController* screen = openExportScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigationTitle(), "Export Options");
    EXPECT_TRUE(screen->isEditing());
    expectIdle(screen);
    EXPECT_EQ(screen->exportButton->currentTitle(), "Export Data");
    const QStringList headers{"Date Range", "Data", "Account"};
    ASSERT_EQ(screen->tableView->numberOfSections(), 3);
    for (int section = 0; section < 3; ++section) EXPECT_EQ(screen->tableView->headerTitle(section), headers[section]);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 2);
    // Never reset, the budget period holds every entry: the range runs from the first one to now.
    const double first = std::stod(ledger.scalar("SELECT min(date) FROM tblTransactions"));
    EXPECT_NEAR(screen->exportoption->fromDate(), first, 0.01);
    EXPECT_GE(screen->exportoption->toDate(), before - 1);
    auto shown = [](double date) {
        return format::dateText(date, format::DateStyle::Medium, format::DateStyle::Short);
    };
    EXPECT_EQ(rowText(screen, {0, 0}).toStdString(), shown(first));
    EXPECT_EQ(rowText(screen, {0, 1}).toStdString(), shown(screen->exportoption->toDate()));
    EXPECT_EQ(rowText(screen, {1, 0}), "Transactions");
    EXPECT_EQ(rowText(screen, {2, 0}), "Current Account");
    for (const IndexPath path : {IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{1, 0}, IndexPath{2, 0}})
        EXPECT_EQ(screen->tableView->cellForRowAtIndexPath(path)->shownAccessoryType(),
                  toolkit::AccessoryType::DisclosureIndicator);

    // Out of editing mode the rows neither show the mark nor open.
    screen->setEditing(false, false);
    settle();
    EXPECT_EQ(screen->tableView->cellForRowAtIndexPath({1, 0})->shownAccessoryType(), toolkit::AccessoryType::None);
    tapRow(screen->tableView, {1, 0});
    EXPECT_EQ(navigation().topViewController(), screen);
}

// The range opens on the current budget period up to now, so an export right away holds what
// the budget counts: from the period's start, or from the first entry where it never started.
TEST_F(ExportScreenTest, TheRangeOpensOnTheBudgetPeriodUpToNow) {
    const double now = currentDateValue();
    const double firstEntry = std::stod(ledger.scalar("SELECT min(date) FROM tblTransactions"));
    // Rounds down to a whole day. With now = 1000000: 1000000 - 86400 = 913600, divided by 86400
    // is 10.57, rounded down 10, times 86400 is 864000.
    const double resetDay = std::floor((now - kDay) / kDay) * kDay; // yesterday's midnight, UTC
    // The statements are not undone between the cases, so the order counts: the other account's
    // reset of case two is still there until case three deletes it, and the last case empties the
    // entries.
    const struct {
        const char* what;
        std::string sql;
        std::optional<double> from; // none: now
    } cases[] = {
        {"never reset", "", firstEntry},
        {"another account's reset is not this account's period",
         "INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES (1000, '2')", firstEntry},
        {"reset yesterday",
         "DELETE FROM tblBudgetResetDates; INSERT INTO tblBudgetResetDates (resetdate, accountid) "
         "VALUES (" +
             std::to_string(resetDay) + ", '1')",
         resetDay},
        {"no entries and no reset", "DELETE FROM tblBudgetResetDates; DELETE FROM tblTransactions", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.sql.empty()) ledger.exec(c.sql);
        // The defaults are worked out for a newly opened screen, so each case launches the app
        // again on the changed ledger.
        launch();
        const double opened = currentDateValue();
        ExportDetailViewController* screen = openExportScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_NEAR(screen->exportoption->toDate(), opened, 2);
        // A date taken from the ledger has to match closely; where the range starts now, two
        // seconds are allowed for the time the opening takes.
        EXPECT_NEAR(screen->exportoption->fromDate(), c.from.value_or(opened), c.from ? 0.01 : 2);
    }

    // Exported at once, the period's entries are there: yesterday's salary, not the lunch before.
    ledger.addRow("Food", "Lunch", "4.00", "0", now - 2 * kDay);
    ledger.addRow("Salary", "", "1500.00", "1", now - kDay / 2);
    ledger.exec("INSERT INTO tblBudgetResetDates (resetdate, accountid) VALUES (" + std::to_string(now - kDay) +
                ", '1')");
    launch();
    QTemporaryDir folder;
    pathToSave = folder.filePath("period.csv");
    // Exported without touching the dates, so the file shows what the default range holds.
    chooseFormat(openExportScreen(), "Save CSV File…");
    const std::string written = fileText(pathToSave);
    EXPECT_NE(written.find("\"Salary\",\"\",\"1500.00\""), std::string::npos) << written;
    EXPECT_EQ(written.find("Lunch"), std::string::npos) << written;
}

TEST_F(ExportScreenTest, EachChoiceIsEditedInTheFieldEditorAndShowsAtOnce) {
    ExportDetailViewController* screen = openExportScreen();
    const double from = screen->exportoption->fromDate();
    const double to = screen->exportoption->toDate();

    tapRow(screen->tableView, {0, 0});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(navigationTitle(), "From Date");
    EXPECT_EQ(editor()->textField->placeholderText(), "From Date");
    EXPECT_TRUE(editor()->datePicker->isVisible());
    // Exactly equal: opening the editor must not round the date it was given.
    EXPECT_EQ(editor()->datePicker->date(), from);
    toolkit::PickerView* wheels = editor()->datePicker->wheels();
    wheels->tapRow(wheels->selectedRowInComponent(0) - 3, 0);
    // Read from the picker before Save, because saving closes the editor. The row and the option
    // must then hold this very value.
    const double picked = editor()->datePicker->date();
    tapSave();
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(screen->exportoption->fromDate(), picked);
    EXPECT_NEAR(picked, from - 3 * kDay, 60); // the wheels pick whole minutes
    EXPECT_EQ(rowText(screen, {0, 0}).toStdString(),
              format::dateText(picked, format::DateStyle::Medium, format::DateStyle::Short));
    EXPECT_FALSE(screen->tableView->indexPathForSelectedRow()) << "the row is deselected on return";

    tapRow(screen->tableView, {0, 1});
    EXPECT_EQ(navigationTitle(), "To Date");
    // Nothing was changed on the wheel, and the date still has to be the one read at the start of
    // the test.
    tap(navigation().navigationBar()->leftButton()); // Cancel
    EXPECT_EQ(screen->exportoption->toDate(), to);

    struct Choice {
        int section;
        const char* title;
        QStringList offered;
    };
    const Choice choices[] = {{1, "Data", {"Transactions", "Budget Totals"}},
                              {2, "Account", {"Current Account", "All Accounts"}}};
    // Both rows go through the same editor: the field shows the value but cannot be typed into, so
    // only the wheel changes it.
    for (const Choice& choice : choices) {
        tapRow(screen->tableView, {choice.section, 0});
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(navigationTitle(), choice.title);
        EXPECT_EQ(editor()->textField->text(), choice.offered[0]);
        EXPECT_FALSE(editor()->textField->isEnabled());
        ASSERT_TRUE(editor()->datamodePickerView->isVisible());
        EXPECT_EQ(editor()->datamodePickerView->titleForRow(1, 0), choice.offered[1]);
        editor()->datamodePickerView->tapRow(1, 0);
        tapSave();
        EXPECT_EQ(rowText(screen, {choice.section, 0}), choice.offered[1]);
    }
    EXPECT_EQ(screen->exportoption->dataMode(), "Budget Totals");
    EXPECT_EQ(screen->exportoption->accountMode(), "All Accounts");

    // Back home and in again: a new screen with the defaults.
    tap(navigation().navigationBar()->leftButton());
    EXPECT_EQ(navigation().topViewController(), &home());
    settle();
    screen = openExportScreen();
    EXPECT_EQ(rowText(screen, {1, 0}), "Transactions");
    EXPECT_EQ(rowText(screen, {2, 0}), "Current Account");
}

// The one choice wheel serves both rows and every opening: each time it shows the value the row
// holds, whatever the last opening left on it.
TEST_F(ExportScreenTest, EachChoiceOpensOnTheValueItsRowHolds) {
    ExportDetailViewController* screen = openExportScreen();
    // The steps build on each other and cannot be reordered. The third opens on row 1 because the
    // first saved it; the fourth opens there again because the third was cancelled.
    const struct Step {
        int section;
        int pick;          // the row tapped on the wheel, or -1
        bool save;         // Save, or Cancel
        int opensOn;       // the wheel's row when the editor opened
        const char* field; // the field's text then
    } steps[] = {
        {1, 1, true, 0, "Transactions"},      // Budget Totals is chosen
        {2, -1, false, 0, "Current Account"}, // not where the Data row left the wheel
        {1, 0, false, 1, "Budget Totals"},    // Transactions picked, then cancelled
        {1, -1, false, 1, "Budget Totals"},   // still the stored choice
        {2, 1, true, 0, "Current Account"},   {2, -1, false, 1, "All Accounts"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("section ") + std::to_string(step.section) + " " + step.field);
        tapRow(screen->tableView, {step.section, 0});
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->datamodePickerView->selectedRowInComponent(0), step.opensOn);
        EXPECT_EQ(editor()->textField->text(), step.field);
        // With -1 the wheel is left alone, so the step only checks what the editor opened on.
        if (step.pick >= 0) editor()->datamodePickerView->tapRow(step.pick, 0);
        tap(step.save ? navigation().navigationBar()->rightButton() : navigation().navigationBar()->leftButton());
        ASSERT_EQ(navigation().topViewController(), screen);
    }
    EXPECT_EQ(screen->exportoption->dataMode(), "Budget Totals");
    EXPECT_EQ(screen->exportoption->accountMode(), "All Accounts");
}

TEST_F(ExportScreenTest, TheFormatSheetFollowsTheDataMode) {
    // Transactions come first, since the loop only ever switches towards budget totals. QIF is
    // missing from the second list.
    const struct {
        bool budget;
        QStringList titles;
    } cases[] = {
        {false, {"Email (CSV)", "Email (QIF)", "Google Spreadsheets", "Save CSV File…", "Save QIF File…", "Cancel"}},
        {true, {"Email (CSV)", "Google Spreadsheets", "Save CSV File…", "Cancel"}},
    };
    ExportDetailViewController* screen = openExportScreen();
    for (const auto& c : cases) {
        if (c.budget) chooseSecondChoice(screen, 1);
        toolkit::ActionSheet* sheet = tapExportButton(screen);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->title(), "Choose Export Format");
        EXPECT_EQ(sheet->buttonTitles(), c.titles);
        // Cancel is the last button, at index 5 with transactions and 3 with budget totals, so the
        // index cannot be a constant.
        EXPECT_EQ(sheet->cancelButtonIndex(), c.titles.size() - 1);
        tap(sheet->button(sheet->cancelButtonIndex()));
        // Cancel leaves everything as it was.
        EXPECT_EQ(openSheet(), nullptr);
        expectIdle(screen);
        EXPECT_EQ(openAlert(), nullptr);
    }
    // Opening and cancelling the sheet must have started nothing: no link, no question for a path,
    // no request.
    EXPECT_TRUE(openedLinks.empty());
    EXPECT_TRUE(saveRequests.empty());
    EXPECT_EQ(listFetches, 0);
}

// Each index of the sheet does what its title says, in both data modes: with budget totals the
// second button is the upload, not QIF.
TEST_F(ExportScreenTest, EveryIndexOfTheSheetLeadsToItsOwnWayOut) {
    // A refused list ends the upload in an error alert before anything is posted. One fetch of the
    // list is then enough to recognise this way out.
    listAnswer = {401, "Token invalid", {{"Content-Type", "text/plain"}}}; // the upload ends at once
    const struct {
        bool budget;
        int index;
        const char* effect;
    } cases[] = {
        {false, 0, "mail CSV"}, {false, 1, "mail QIF"}, {false, 2, "upload"},  {false, 3, "file csv"},
        {false, 4, "file qif"}, {false, 5, "nothing"},  {true, 0, "mail CSV"}, {true, 1, "upload"},
        {true, 2, "file csv"},  {true, 3, "nothing"},
    };
    ExportDetailViewController* screen = openExportScreen();
    bool budget = false;
    // The choice of budget totals stays on the screen for the remaining cases, so it is made only
    // once.
    for (const auto& c : cases) {
        if (c.budget && !budget) chooseSecondChoice(screen, 1);
        budget = c.budget;
        // The recorders are emptied for each button, so the effect read below belongs to this tap
        // alone.
        openedLinks.clear();
        saveRequests.clear();
        listFetches = 0;
        toolkit::ActionSheet* sheet = tapExportButton(screen);
        ASSERT_NE(sheet, nullptr);
        tap(sheet->button(c.index));
        // The effect is worked out from the traces: a recorded link is mail, told apart by its
        // subject, a recorded question is a file with its suffix, and a screen still busy is an
        // upload. No trace at all is what Cancel should leave. The file cases write nothing,
        // because the preset path is empty.
        std::string effect = "nothing";
        if (!openedLinks.empty()) {
            const bool qif = openedLinks[0].rfind("mailto:?subject=Brindlet%20Transactions%20(QIF)&body=", 0) == 0;
            effect = qif ? "mail QIF" : "mail CSV";
        } else if (!saveRequests.empty()) {
            effect = "file " + saveRequests[0].suffix.toStdString();
        } else if (screen->isBusy()) {
            toolkit::AlertView* alert = waitForAlert();
            ASSERT_NE(alert, nullptr);
            // The count tells a real attempt from an alert that came before any request was sent.
            effect = listFetches == 1 ? "upload" : "no list fetched";
            tap(alert->button(0));
        }
        EXPECT_EQ(effect, c.effect) << (c.budget ? "budget totals, index " : "transactions, index ") << c.index;
        expectIdle(screen);
    }
}

TEST_F(ExportScreenTest, EmailHandsTheDesktopTheMailLinkWithTheDataInItsBody) {
    ExportDetailViewController* screen = openExportScreen();
    chooseFromDateDaysEarlier(screen, 5);
    chooseFormat(screen, "Email (CSV)");
    ASSERT_EQ(openedLinks.size(), 1u);
    // A reference into the vector, used only until the next mail export, which adds an element and
    // may move the first one.
    const std::string& link = openedLinks[0];
    EXPECT_EQ(link.rfind("mailto:?subject=Brindlet%20Transactions%20(CSV)&body=Following%20this%20message", 0), 0u);
    EXPECT_NE(link.find("%22Deli%20%26%20Co%22"), std::string::npos) << "the payee, its ampersand escaped";
    // The search starts one character after the "&" of "&body=". A further bare "&" would end the
    // body there and cut off the rest of the data.
    EXPECT_EQ(link.find('&', link.find("&body=") + 1), std::string::npos) << "the body ends the query";
    EXPECT_NE(link.find("%221500.00%22"), std::string::npos);
    EXPECT_EQ(openAlert(), nullptr) << "a link the desktop took needs no alert";
    expectIdle(screen);
    EXPECT_EQ(screen->progressBar->progress(), 1.0) << "the bar followed the build to its end";

    chooseFormat(screen, "Email (QIF)");
    ASSERT_EQ(openedLinks.size(), 2u);
    // %0D%0A is an encoded carriage return and line feed, so the QIF header stands on a line of
    // its own inside the body.
    EXPECT_NE(openedLinks[1].find("%0D%0A!Type:Bank%0D%0A"), std::string::npos);
    EXPECT_NE(openedLinks[1].find("PDeli%20%26%20Co"), std::string::npos);
    expectIdle(screen);
}

TEST_F(ExportScreenTest, AMailLinkTheDesktopCannotOpenPointsToTheFileExport) {
    openerTakesLinks = false;
    ExportDetailViewController* screen = openExportScreen();
    // The alert has to name the button for the same format, so a user who wanted QIF is not sent
    // to the CSV file.
    const struct {
        const char* format;
        const char* fileButton;
    } cases[] = {{"Email (CSV)", "“Save CSV File…”"}, {"Email (QIF)", "“Save QIF File…”"}};
    for (const auto& c : cases) {
        chooseFormat(screen, c.format);
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr) << c.format;
        EXPECT_EQ(alert->title(), "Error with Export");
        EXPECT_TRUE(alert->message().contains(c.fileButton)) << alert->message().toStdString();
        EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
        // The export is over before the alert is answered, so closing the alert has no state to
        // restore.
        expectIdle(screen); // idle already while the alert shows
        tap(alert->button(0));
        EXPECT_EQ(openAlert(), nullptr);
    }
    EXPECT_EQ(openedLinks.size(), 2u);
}

TEST_F(ExportScreenTest, WhileTheTextIsBuiltTheScreenIsBusy) {
    ExportDetailViewController* screen = openExportScreen();
    chooseFromDateDaysEarlier(screen, 5);
    toolkit::ActionSheet* sheet = tapExportButton(screen);
    ASSERT_NE(sheet, nullptr);
    // The build lets the window draw now and then; what it draws then is the busy screen.
    struct Seen {
        // The defaults describe an idle screen, the opposite of what is expected below.
        bool busy = false, barShown = false, buttonShown = true, backShown = true, spinning = false;
    };
    // Stays empty if the queued function never ran, which the assertion below reports before the
    // values are read.
    std::optional<Seen> seen;
    // Queued before the tap, so it runs the first time the build lets events through. Looking
    // after tap() returns would be too late, since the mail export is finished by then.
    QTimer::singleShot(0, screen, [&] {
        seen = Seen{screen->isBusy(), screen->progressBar->isVisible(), screen->exportButton->isVisible(), backShows(),
                    screen->progressInd->isAnimating()};
    });
    tap(sheet->button(0));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->busy);
    EXPECT_TRUE(seen->barShown);
    EXPECT_FALSE(seen->buttonShown);
    EXPECT_FALSE(seen->backShown);
    EXPECT_TRUE(seen->spinning);
    expectIdle(screen);
}

TEST_F(ExportScreenTest, AnUploadUnderWayKeepsTheScreenBusyAndOnScreenWithCancelForBack) {
    // Credentials make the export sign in first, and that request goes to the silent host, so the
    // upload can neither end nor fail while the test looks at the screen.
    app().setGoogleUserID("alice");
    app().setGooglePassword("secret"); // the sign-in host never answers
    ExportDetailViewController* screen = openExportScreen();
    chooseFormat(screen, "Google Spreadsheets");
    settle();
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(screen->exportButton->isVisible());
    EXPECT_FALSE(screen->exportButton->isEnabled());
    EXPECT_TRUE(screen->progressBar->isVisible());
    // No progress is shown yet, because the sign-in comes before any data is sent.
    EXPECT_EQ(screen->progressBar->progress(), 0.0);
    EXPECT_TRUE(screen->progressInd->isVisible());
    EXPECT_TRUE(screen->progressInd->isAnimating());
    EXPECT_EQ(screen->progressInd->geometry(), QRect(150, 20, 20, 20));
    ASSERT_NE(navigation().navigationBar()->leftButton(), nullptr);
    // The left button is the screen's own cancel item, which takes the place of the way back while
    // the export runs.
    EXPECT_EQ(navigation().navigationBar()->leftButton()->item(), screen->cancelItem);
    EXPECT_EQ(screen->cancelItem->title(), "Cancel");
    EXPECT_EQ(openAlert(), nullptr);

    // No way off the screen until the export ends or is cancelled: no Back, no row to open.
    tapRow(screen->tableView, {1, 0});
    EXPECT_EQ(navigation().topViewController(), screen);
}

// A sign-in host that never answers: Cancel (or Escape) ends the wait at once, with no alert and
// the screen idle where it was; the next export runs on its own.
TEST_F(ExportScreenTest, CancelEndsAnUploadThatNeverEndsAndTheNextExportRunsOnItsOwn) {
    ExportDetailViewController* screen = openExportScreen();
    // Both ways run on the same screen one after the other, so the second export also shows that
    // the first left nothing behind.
    const std::vector<std::function<void()>> ways{[this] { tap(navigation().navigationBar()->leftButton()); },
                                                  [this] { pressKey(Qt::Key_Escape); }};
    for (const auto& cancel : ways) {
        app().setGoogleUserID("alice");
        app().setGooglePassword("secret");
        chooseFormat(screen, "Google Spreadsheets");
        settle();
        ASSERT_TRUE(screen->isBusy());
        cancel();
        // Checked right after the cancel, without waiting: the screen must not depend on an answer
        // from the host.
        expectIdle(screen);
        EXPECT_EQ(navigation().topViewController(), screen);
        EXPECT_EQ(openAlert(), nullptr);
    }

    // Without credentials the third export skips the sign-in and reaches the documents server.
    app().setGoogleUserID(std::nullopt);
    app().setGooglePassword(std::nullopt);
    chooseFromDateDaysEarlier(screen, 5);
    chooseFormat(screen, "Google Spreadsheets");
    toolkit::AlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "A new spreadsheet has been created in Google Documents");
    // One upload for three exports: the two cancelled ones must not send anything later.
    EXPECT_EQ(uploads.size(), 1u);
    tap(alert->button(0));
}

TEST_F(ExportScreenTest, AnUploadEndsInTheSuccessAlertAndTheIdleScreen) {
    ExportDetailViewController* screen = openExportScreen();
    chooseFromDateDaysEarlier(screen, 5);
    chooseFormat(screen, "Google Spreadsheets");
    toolkit::AlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Export");
    EXPECT_EQ(alert->message(), "A new spreadsheet has been created in Google Documents");
    expectIdle(screen);
    EXPECT_EQ(screen->progressBar->progress(), 1.0);
    ASSERT_EQ(uploads.size(), 1u);
    // The Slug header carries the name of the new document, which follows the data mode.
    EXPECT_EQ(uploads[0].header("Slug"), "BrindletExport - Transactions");
    EXPECT_TRUE(uploads[0].body.contains("\"Deli & Co\""));
    // The same export is also written to the documents folder, under the document's name without a
    // suffix.
    const std::string uploaded = fileText(documentsFile("BrindletExport - Transactions"));
    EXPECT_NE(uploaded.find("\"Food\",\"Lunch\",\"4.00\""), std::string::npos);
    tap(alert->button(0));
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(ExportScreenTest, AFailedUploadEndsInTheErrorAlertWithItsReasonAsPlainText) {
    // The answers are copied into the cases before the loop starts. The second case therefore
    // still has the list that succeeds, although the first case has overwritten listAnswer by
    // then.
    const struct {
        FakeDocsServer::Response list, upload;
        QString message;
    } cases[] = {
        {{401, "Token invalid", {{"Content-Type", "text/plain"}}}, uploadAnswer, kDocListFailedMessage},
        {listAnswer,
         {500, "Quota <b>exceeded</b>", {{"Content-Type", "text/plain"}}},
         "The documents service refused the request (HTTP status 500). Quota <b>exceeded</b>"},
    };
    ExportDetailViewController* screen = openExportScreen();
    for (const auto& c : cases) {
        listAnswer = c.list;
        uploadAnswer = c.upload;
        chooseFormat(screen, "Google Spreadsheets");
        toolkit::AlertView* alert = waitForAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Error with Export");
        // The markup in the server's reply has to appear letter for letter, not as bold text.
        EXPECT_EQ(alert->message(), c.message);
        expectIdle(screen);
        tap(alert->button(0));
    }
}

TEST_F(ExportScreenTest, SavingAFileAsksForThePathAndWritesTheCleanText) {
    QTemporaryDir folder;
    ExportDetailViewController* screen = openExportScreen();
    chooseFromDateDaysEarlier(screen, 5);
    // For each format: the button, the file name, the suffix asked for, how the file begins and a
    // piece it must contain.
    const struct {
        const char* button;
        const char* name;
        const char* suffix;
        const char* begins;
        const char* holds;
    } cases[] = {
        {"Save CSV File…", "ledger.csv", "csv", "\"", "\"Main\",\"Food\",\"Lunch\",\"4.00\",\"0\","},
        {"Save QIF File…", "ledger.qif", "qif", "!Type:Bank\r\n", "\r\nPDeli & Co\r\n"},
    };
    for (const auto& c : cases) {
        saveRequests.clear();
        pathToSave = folder.filePath(c.name);
        chooseFormat(screen, c.button);
        ASSERT_EQ(saveRequests.size(), 1u);
        EXPECT_EQ(saveRequests[0].suffix, c.suffix);
        // Only the end of the suggested path is compared, since the folder depends on the machine.
        EXPECT_TRUE(saveRequests[0].suggestedPath.endsWith(QString("/BrindletExport - Transactions.") + c.suffix))
            << saveRequests[0].suggestedPath.toStdString();
        const std::string written = fileText(pathToSave);
        // With a start position of 0, rfind can match only at the very beginning, so 0 means the
        // text begins this way.
        EXPECT_EQ(written.rfind(c.begins, 0), 0u) << written;
        EXPECT_NE(written.find(c.holds), std::string::npos) << written;
        EXPECT_EQ(written.find("Following this message"), std::string::npos) << "no mail notice in a file";
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Export");
        EXPECT_EQ(alert->message(), QString("The data has been saved to the file “%1”.").arg(c.name));
        expectIdle(screen);
        tap(alert->button(0));
    }
    EXPECT_TRUE(openedLinks.empty());
}

TEST_F(ExportScreenTest, ACancelledOrFailedSaveChangesNoFile) {
    QTemporaryDir folder;
    ExportDetailViewController* screen = openExportScreen();

    // An empty path must end the export silently: no file and no alert, since the user chose to
    // stop.
    pathToSave.clear(); // the user closed the dialog
    chooseFormat(screen, "Save CSV File…");
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(openAlert(), nullptr);
    expectIdle(screen);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // The folder "missing" does not exist, so the file cannot be created.
    pathToSave = folder.filePath("missing/ledger.csv");
    chooseFormat(screen, "Save CSV File…");
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Error with Export");
    // Only the start is compared, because the reason after the colon depends on the system.
    EXPECT_TRUE(alert->message().startsWith("The file “ledger.csv” could not be saved: "))
        << alert->message().toStdString();
    expectIdle(screen);
    EXPECT_FALSE(QFile::exists(pathToSave));
}

// The save dialog's path gets the same check as the command line's --output: none of Brindlet's
// own files, nothing but a file.
TEST_F(ExportScreenTest, ASavePathOnBrindletsOwnFilesOrOnNoFileIsRefused) {
    QTemporaryDir folder;
    const QString working = documentsFile("BrindletDB.sql");
    // A link with a harmless name that leads to the ledger: a check of the name alone would let it
    // through and the export would replace the database.
    QFile::link(working, folder.filePath("ledger.csv"));
    // Opening a named pipe for writing waits until someone reads from it, so a path like this has
    // to be refused before it is opened.
    ASSERT_EQ(::mkfifo(folder.filePath("pipe").toLocal8Bit(), 0600), 0);
    // The ledger's bytes before the attempts, compared at the end. A file that could not be read
    // would give an empty array here.
    const QByteArray ledgerBytes = [&] {
        QFile file(working);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const std::pair<QString, QString> cases[] = {
        {working, "The file “BrindletDB.sql” could not be saved: it is one of Brindlet’s own files."},
        {folder.filePath("ledger.csv"), "The file “ledger.csv” could not be saved: it is one of Brindlet’s own files."},
        {folder.filePath("pipe"), "The file “pipe” could not be saved: it is not an ordinary file."},
    };
    ExportDetailViewController* screen = openExportScreen();
    for (const auto& [path, message] : cases) {
        pathToSave = path;
        chooseFormat(screen, "Save CSV File…");
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr) << path.toStdString();
        EXPECT_EQ(alert->title(), "Error with Export");
        EXPECT_EQ(alert->message(), message);
        expectIdle(screen);
        tap(alert->button(0));
    }
    // Opened only after the last attempt, so the bytes show the effect of all three.
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ledgerBytes);
    struct stat pipe {};
    // The type is read from the file system, since a save that replaced the pipe with an ordinary
    // file would leave the same name behind.
    ASSERT_EQ(::stat(folder.filePath("pipe").toLocal8Bit(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode)) << "the pipe stays a pipe";
}

// Rows that cannot be read: the alert that says so, and no file, mail link or upload with a part
// of the range.
TEST_F(ExportScreenTest, AnExportWhoseRowsCannotBeReadSendsAndWritesNothing) {
    QTemporaryDir folder;
    ExportDetailViewController* screen = openExportScreen();
    chooseFromDateDaysEarlier(screen, 5);
    pathToSave = folder.filePath("ledger.csv");
    // The three ways share the reading of the rows, so each has to stop at the same error before
    // it hands anything over.
    for (const char* way : {"Save CSV File…", "Email (CSV)", "Google Spreadsheets"}) {
        SCOPED_TRACE(way);
        {
            // The fault lasts until the end of this block and is meant for the query that reads
            // the range. The wait stands inside the block, so the fault is still in place if the
            // rows are read only after the tap.
            ScopedSqlFault ioError("FROM tblTransactions WHERE (date >= ? AND date <= ?)", SQLITE_IOERR);
            chooseFormat(screen, way);
            waitUntil([] { return openAlert() != nullptr; });
        }
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Could Not Read Entries");
        // SQLite's own text for SQLITE_IOERR, passed on unchanged.
        EXPECT_EQ(alert->message(), "disk I/O error");
        tap(alert->button(0));
        // Gives a second alert the time to appear before the next line says there is none.
        settle();
        EXPECT_EQ(openAlert(), nullptr) << "no second alert calls it a success";
        expectIdle(screen);
    }
    EXPECT_FALSE(QFile::exists(pathToSave));
    // Checked once after the loop: none of the three ways may have left a link or an upload.
    EXPECT_TRUE(openedLinks.empty());
    EXPECT_TRUE(uploads.empty());
}

TEST_F(ExportScreenTest, InGermanEveryTextOfTheScreenIsGerman) {
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    // Translator and locale are set before the screen is opened, so its texts are made in German
    // from the start.
    QCoreApplication::installTranslator(&german);
    format::setDeviceLocale("de_DE");
    // A refused link is the quickest way to an alert, whose translated text is checked too.
    openerTakesLinks = false;
    ExportDetailViewController* screen = openExportScreen();
    EXPECT_EQ(navigationTitle(), "Exportoptionen");
    EXPECT_EQ(screen->tableView->headerTitle(0), "Zeitraum");
    EXPECT_EQ(rowText(screen, {1, 0}), "Buchungen");
    EXPECT_EQ(rowText(screen, {2, 0}), "Aktuelles Konto");
    EXPECT_EQ(screen->exportButton->currentTitle(), "Exportieren");
    toolkit::ActionSheet* sheet = tapExportButton(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"E-Mail (CSV)", "E-Mail (QIF)", "Google-Tabellen",
                                                  "CSV-Datei speichern …", "QIF-Datei speichern …", "Abbrechen"}));
    tap(sheet->button(0));
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Fehler beim Export");
    // The button's name inside the message has to be the translated one, in German quotation
    // marks, or the user would look for a button that is not there.
    EXPECT_TRUE(alert->message().contains("„CSV-Datei speichern …“")) << alert->message().toStdString();
    tap(alert->button(0));
    // The translator is a local object installed in the application. It is taken out and the
    // locale put back, so what runs next reads English again.
    QCoreApplication::removeTranslator(&german);
    format::setDeviceLocale("en_US");
}

TEST_F(ExportScreenTest, ClosingTheWindowWhileAnAlertShowsEndsCleanly) {
    openerTakesLinks = false;
    ExportDetailViewController* screen = openExportScreen();
    chooseFormat(screen, "Email (CSV)");
    ASSERT_NE(openAlert(), nullptr);
    // The screen dies with the window, so the pointer from above must not be used after this line.
    window.reset(); // the alert goes with the window, unanswered
    settle();
    EXPECT_EQ(openAlert(), nullptr);
    // No question may stay registered once its window is gone; later code would take it for one
    // still open.
    EXPECT_EQ(toolkit::Question::active(), nullptr);
}

// Return in the desktop's own save dialog, as a user ends it: the dialog's key handler is still
// running when it hands over the path, and the export built then must not take the dialog away
// beneath it. Budget totals have rows, so the build lets the window draw while it runs.
TEST_F(ExportScreenTest, ReturnInTheSaveDialogWritesTheFileAndTheScreenLivesOn) {
    // With no asker set, the screen opens the real dialog, which is what this test is about.
    ExportDetailViewController::setSavePathAsker(nullptr);
    // Budget totals are made from categories, so one is needed for the file to have a row.
    ledger.addCategory("Food", "0", "150.00");
    QTemporaryDir folder;
    const QString path = folder.filePath("budget.csv");
    ExportDetailViewController* screen = openExportScreen();
    chooseSecondChoice(screen, 1); // Budget Totals
    chooseFormat(screen, "Save CSV File…");

    // The dialog is a window of its own, so it is looked for among the top-level widgets. Only a
    // visible one counts, since a closed dialog may not be deleted yet.
    QFileDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QFileDialog*>(top); shown && shown->isVisible()) dialog = shown;
    ASSERT_NE(dialog, nullptr);
    // The name Qt gives the file name field in its own dialog. A dialog drawn by the system would
    // not have it, and the assertion below would fail.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // A full path, so the folder the dialog happens to show does not matter.
    name->setText(path);
    // Pressed from inside the event loop, where the window system's keys arrive.
    QEventLoop loop;
    // Runs once the loop has started. keyClick returns only after the dialog's handler has
    // finished, and with it the export built inside; only then does the loop end.
    QTimer::singleShot(0, name, [&] {
        QTest::keyClick(name, Qt::Key_Return);
        loop.quit();
    });
    loop.exec();
    // Lets work that was put off during the key press, such as deleting the dialog, happen before
    // the checks.
    settle();

    // The category and its budget stand in the file, so the export ran to its end from within the
    // key handler.
    EXPECT_NE(fileText(path).find("\"Food\",\"150.00\""), std::string::npos) << fileText(path);
    toolkit::AlertView* alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "The data has been saved to the file “budget.csv”.");
    expectIdle(screen);
}
