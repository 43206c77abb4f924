// "Import Data" on the menu side and the review screen, driven as a user drives them: the file
// chosen, what the file leaves open asked, rows ticked and unticked with the totals following,
// the import written as one action the Undo bar and Ctrl+Z take back, Cancel while reading.
#include "screens/ScreenTest.h"

#include "format/Formatters.h"
#include "screens/home/MasterViewController.h"
#include "screens/import/ImportReviewViewController.h"
#include "toolkit/Label.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/UndoBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <fstream>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::AccessoryType;
using toolkit::IndexPath;

namespace {

// openImport compares this row's text with the expected title before it taps, so a menu whose rows
// have moved shows up there as a mismatch.
constexpr int kImportMenuRow = 5;

class ImportScreenTest : public ScreenTest {
protected:
    ImportScreenTest() {
        // The tests compare dates and money as text, such as "4/1/24" and "$3,250.00", so the
        // locale must be known. The German test changes it, and the next fixture sets it back
        // here.
        format::setDeviceLocale("en_US");
        // The answer comes inside the call itself, so pathToOpen has to be set before the menu row
        // is tapped. The caption is kept so that a test can check what the dialog was asked with.
        ImportReviewViewController::setOpenPathAsker([this](const QString& caption, auto answer) {
            captions.push_back(caption);
            answer(pathToOpen);
        });
    }
    // The asker is set on the class, not on one screen, and its lambda captures this fixture. Left
    // in place, it would outlive the object it writes captions to.
    ~ImportScreenTest() override { ImportReviewViewController::setOpenPathAsker(nullptr); }

    QString fixture(const char* name) const { return QString(BRINDLET_FIXTURE_DIR) + "/import/" + name; }

    // Writes the bytes unchanged into the temporary folder and returns the path. The file is
    // closed when the local QFile goes out of scope, so the content is on disk before the app
    // opens it. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    QString written(const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Home, the menu side, "Import Data", and the file the dialog answers.
    ImportReviewViewController* openImport(const QString& path, const QString& menuRow = "Import Data") {
        // Has to come before the tap on the menu row, which is what makes the screen ask for a
        // path.
        pathToOpen = path;
        tap(navigation().navigationBar()->rightView());
        home().menuTableView->scrollToRowAtIndexPath({kImportMenuRow, 0});
        EXPECT_EQ(home().menuTableView->cellForRowAtIndexPath({kImportMenuRow, 0})->textLabel()->text(), menuRow);
        tapRow(home().menuTableView, {kImportMenuRow, 0});
        settle();
        // May be a screen that is still reading or that has a question open. Callers wait on
        // isBusy(), sections(), openSheet() or openAlert() before they look at its rows.
        return home().importReviewViewController();
    }

    // Scrolls to the row first, so that its cell is in view when the text is read. The section is
    // an index into what is shown now, and the same index can hold columns at one moment and
    // entries the next.
    static QString rowText(ImportReviewViewController* screen, int section, int row) {
        screen->tableView->scrollToRowAtIndexPath({section, row});
        return screen->tableView->cellForRowAtIndexPath({section, row})->textLabel()->text();
    }
    // Gives nullptr when the row is drawn by another kind of cell, such as a summary row.
    static ImportRowCell* entryCell(ImportReviewViewController* screen, int section, int row) {
        screen->tableView->scrollToRowAtIndexPath({section, row});
        return dynamic_cast<ImportRowCell*>(screen->tableView->cellForRowAtIndexPath({section, row}));
    }
    QString importButtonTitle() { return navigation().navigationBar()->rightButton()->text(); }

    // Finds the button by its title, so the position in the sheet doesn't matter. A missing title
    // gives index -1 and the failure prints the titles that were there. An ASSERT here leaves this
    // helper but not the test that called it.
    static void tapSheetButton(const QString& title) {
        toolkit::ActionSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        const int index = static_cast<int>(sheet->buttonTitles().indexOf(title));
        ASSERT_GE(index, 0) << title.toStdString() << " in " << sheet->buttonTitles().join('|').toStdString();
        tap(sheet->button(index));
        settle();
    }

    // A bank's file of 20,000 rows: long enough for the bar to show.
    QString writeLongFile() {
        // Opened as binary so that line ends stay a single \n on every platform.
        std::ofstream file(folder.filePath("long.csv").toStdString(), std::ios::binary);
        file << "Date,Amount,Payee\n";
        // The day runs from 1 to 28 and starts over, so each date exists in March: i = 0 gives
        // 2024-03-01, i = 27 the 28th, and i = 28 the 1st again. Amount and payee differ from row
        // to row, so no two rows look like duplicates of each other, and the year-first dates
        // leave no day and month order to ask about.
        for (int i = 0; i < 20000; ++i)
            file << "2024-03-" << (1 + i % 28) << ",-" << (i + 1) << ".00,Shop " << i << "\n";
        return folder.filePath("long.csv");
    }

    // What the next file dialog answers; openImport sets it.
    QString pathToOpen;
    // One caption for each time the dialog was asked for, in order.
    std::vector<QString> captions;
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir folder;
};

} // namespace

// Follows one file from the screen to the ledger and back. The count of transactions tells the
// story: 1 before, still 1 while rows are ticked, 6 after the import, 1 after Undo and 6 after
// redo.
TEST_F(ImportScreenTest, TheReviewIsTickedByTapsAndImportedAsOneActionTheUndoBarTakesBack) {
    // One of the two coffees is in the ledger already.
    ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, AccountID, "
                "reconcile, checknum, memo) VALUES ('Dining Out', '', '4.75', '0', 1712138400, 'Coffee House #12', 1, "
                "'1', '', '')");
    // The coffee is put in the ledger before the app starts, so it is already there when the file
    // is compared with it. Its date value falls on 3 April 2024, the day of the file's coffee
    // rows.
    launch();
    ImportReviewViewController* screen = openImport(fixture("us-bank-debit-credit.csv"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(captions, std::vector<QString>{"Import Data"});
    // Both conditions count: the screen must have stopped working, and it must have something to
    // show.
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && !screen->sections().empty(); }));
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(navigationTitle(), "Review");

    using Section = ImportReviewViewController::Section;
    ASSERT_EQ(screen->sections(), (std::vector<Section>{Section::Summary, Section::Rows}));
    EXPECT_EQ(screen->tableView->headerTitle(0), "us-bank-debit-credit.csv");
    // The duplicate is listed but not counted for import: six rows in the file, five of them
    // ticked.
    EXPECT_EQ(rowText(screen, 0, 0), "6 rows, 5 to import");
    // The total covers the ticked rows alone, so the duplicate's 4.75 is not in it.
    EXPECT_EQ(rowText(screen, 0, 1), "Main: $3,128.24");
    EXPECT_EQ(importButtonTitle(), "Import");
    ASSERT_EQ(screen->tableView->numberOfRowsInSection(1), 6);

    ImportRowCell* payroll = entryCell(screen, 1, 0);
    ASSERT_NE(payroll, nullptr);
    EXPECT_EQ(payroll->payeeLabel->text(), "PAYROLL ACME, INC.");
    EXPECT_EQ(payroll->amountLabel->text(), "$3,250.00");
    EXPECT_EQ(payroll->detailLabel->text(), "4/1/24 · Main · New");
    // A new entry has nothing to explain, so its reason label is hidden; the duplicate below shows
    // one.
    EXPECT_FALSE(payroll->reasonLabel->isVisible());
    EXPECT_EQ(payroll->shownAccessoryType(), AccessoryType::Checkmark);
    // The coffee entered by hand: a duplicate with its reason, unticked; the second coffee is new.
    ImportRowCell* coffee = entryCell(screen, 1, 2);
    EXPECT_EQ(coffee->detailLabel->text(), "4/3/24 · Main · Duplicate");
    EXPECT_TRUE(coffee->reasonLabel->isVisible());
    EXPECT_EQ(coffee->reasonLabel->text(), "Already in the ledger: an entry of this account, day, amount and payee.");
    EXPECT_EQ(coffee->shownAccessoryType(), AccessoryType::None);
    // One ledger entry accounts for one row of the file. The second coffee stays ticked although
    // the first was matched.
    EXPECT_EQ(entryCell(screen, 1, 3)->shownAccessoryType(), AccessoryType::Checkmark);

    // Unticking the ATM fee: the count, the button and the total follow.
    tapRow(screen->tableView, {1, 4});
    EXPECT_EQ(entryCell(screen, 1, 4)->shownAccessoryType(), AccessoryType::None);
    EXPECT_EQ(rowText(screen, 0, 0), "6 rows, 4 to import");
    EXPECT_EQ(rowText(screen, 0, 1), "Main: $3,140.24");

    // Ticking the duplicate after all.
    tapRow(screen->tableView, {1, 2});
    EXPECT_EQ(entryCell(screen, 1, 2)->shownAccessoryType(), AccessoryType::Checkmark);
    EXPECT_EQ(rowText(screen, 0, 0), "6 rows, 5 to import");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1"); // nothing written yet

    tap(navigation().navigationBar()->rightButton());
    settle();
    EXPECT_EQ(navigation().topViewController(), &home());
    // The one entry from before plus the five ticked rows.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "6");
    // The row unticked by hand was left out, so the five that were written include the ticked
    // duplicate.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE payee='ATM FEE'"), "0");
    ASSERT_NE(toolkit::UndoBar::current(), nullptr);
    EXPECT_EQ(toolkit::UndoBar::current()->message(), "Import 5 entries from us-bank-debit-credit.csv");
    EXPECT_EQ(app().transactions().size(), 6u); // the history shows the file anew

    // One tap removes all five entries together and leaves the coffee that was there before the
    // import.
    tap(toolkit::UndoBar::current()->button());
    settle();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "1");
    // The app's own list must follow the database, and the history table on the next line must
    // follow the list.
    EXPECT_EQ(app().transactions().size(), 1u);
    EXPECT_EQ(visibleRowCount(home().historyTableView), 1);
    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
    settle();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "6");
}

// No number in either date is above 12, so nothing in the file settles whether the day or the
// month comes first, and the screen has to ask.
TEST_F(ImportScreenTest, AFileOfAmbiguousDatesAsksOnceWithAPreview) {
    launch();
    ImportReviewViewController* screen =
        openImport(written("dates.csv", "Date,Amount,Payee\n01/02/2024,-3.00,Shop\n03/04/2024,-4.00,Kiosk\n"));
    // The reading stops at the question, so the wait is for the sheet and not for the sections.
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    EXPECT_EQ(openSheet()->title(), "Which date is 01/02/2024 in this file?");
    // The first date is spelled out both ways, day first and then month first.
    EXPECT_EQ(openSheet()->buttonTitles(), (QStringList{"February 1, 2024", "January 2, 2024", "Cancel"}));
    tapSheetButton("February 1, 2024");
    ASSERT_TRUE(waitUntil([&] { return !screen->sections().empty(); }));
    // The second row's 03/04 raises no question of its own: the answer given for 01/02 holds for
    // the whole file.
    EXPECT_EQ(openSheet(), nullptr);
    EXPECT_EQ(entryCell(screen, 1, 0)->detailLabel->text(), "2/1/24 · Main · New");
    // Read day first, 03/04/2024 is 3 April, which the US format shows as 4/3/24.
    EXPECT_EQ(entryCell(screen, 1, 1)->detailLabel->text(), "4/3/24 · Main · New");
}

// The header names are not recognised, so the user maps them by hand. The file also uses
// semicolons and decimal commas, which are read without a question.
TEST_F(ImportScreenTest, UnknownColumnsAreChosenFieldByFieldWithTheFirstRowAsPreview) {
    launch();
    ImportReviewViewController* screen =
        openImport(written("plain.csv", "Wann;Was;Wieviel\n2024-01-02;Laden;-3,00\n2024-01-03;Markt;-4,50\n"));
    using Section = ImportReviewViewController::Section;
    ASSERT_TRUE(waitUntil([&] { return !screen->sections().empty(); }));
    // Until the columns are known the mapping takes the place of the entries, and the bar button
    // reads "Next" instead of "Import".
    ASSERT_EQ(screen->sections(), (std::vector<Section>{Section::Summary, Section::Columns}));
    EXPECT_EQ(rowText(screen, 0, 0), "The column mapping has no column for the date.");
    EXPECT_EQ(importButtonTitle(), "Next");
    // Next before a date is chosen says what is missing and stays.
    tap(navigation().navigationBar()->rightButton());
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Choose the Columns");
    // Closes the alert; the mapping is still there to be filled in.
    tap(openAlert()->button(0));
    settle();

    tapRow(screen->tableView, {1, 0}); // Date
    ASSERT_NE(openSheet(), nullptr);
    EXPECT_EQ(openSheet()->title(), "Date");
    // Each column is offered under its header with the value from the first data row, between a
    // choice for no column and Cancel.
    EXPECT_EQ(openSheet()->buttonTitles(),
              (QStringList{"Not in the File", "Wann (2024-01-02)", "Was (Laden)", "Wieviel (-3,00)", "Cancel"}));
    tapSheetButton("Wann (2024-01-02)");
    EXPECT_EQ(rowText(screen, 1, 0), "Date: Wann (2024-01-02)");
    // The rows of this section are fields in a set order: 0 is the date, 1 the amount and 5 the
    // payee. The others are left unmapped, and the import still goes through.
    tapRow(screen->tableView, {1, 1}); // Amount
    tapSheetButton("Wieviel (-3,00)");
    tapRow(screen->tableView, {1, 5}); // Payee
    tapSheetButton("Was (Laden)");
    EXPECT_EQ(rowText(screen, 1, 5), "Payee: Was (Laden)");

    tap(navigation().navigationBar()->rightButton());
    // The same bar button now leads on, and the wait ends when the last section holds entries.
    ASSERT_TRUE(waitUntil([&] { return screen->sections().back() == Section::Rows; }));
    // Section 1 held the columns a moment ago and holds the entries now.
    EXPECT_EQ(entryCell(screen, 1, 0)->payeeLabel->text(), "Laden");
    // The file's -4,50 was read with a decimal comma and is shown in the device's format.
    EXPECT_EQ(entryCell(screen, 1, 1)->amountLabel->text(), "-$4.50");
    tap(navigation().navigationBar()->rightButton());
    settle();
    EXPECT_EQ(ledger.scalar("SELECT group_concat(payee) FROM tblTransactions"), "Laden,Markt");
}

// Groceries exists but has no Produce below it, so the import would have to make that subcategory.
// Household is there as the other place to file it.
TEST_F(ImportScreenTest, AMissingCategoryIsShownAndCanBeFiledUnderAnExistingOne) {
    ledger.addCategory("Groceries", "0", "0.00");
    ledger.addCategory("Household", "0", "0.00");
    launch();
    ImportReviewViewController* screen = openImport(fixture("splits.qif"));
    // Whether the date question comes up depends on the file, so either outcome ends the wait.
    // When it does, button 1 is the month-first reading.
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr || !screen->sections().empty(); }));
    if (openSheet()) tapSheetButton(openSheet()->buttonTitles().value(1)); // month first
    using Section = ImportReviewViewController::Section;
    ASSERT_TRUE(waitUntil([&] { return !screen->sections().empty(); }));
    ASSERT_EQ(screen->sections(), (std::vector<Section>{Section::Summary, Section::Categories, Section::Rows}));
    EXPECT_EQ(screen->tableView->headerTitle(1), "New Categories");
    const int categories = screen->tableView->numberOfRowsInSection(1);
    ASSERT_GT(categories, 0);
    // The row is looked up by its text, so the test doesn't depend on the order of the new
    // categories. If none matches, produce stays -1 and the ASSERT stops the test.
    int produce = -1;
    for (int row = 0; row < categories; ++row)
        if (rowText(screen, 1, row) == "Groceries: Produce (new spend subcategory)") produce = row;
    ASSERT_GE(produce, 0);
    tapRow(screen->tableView, {1, produce});
    ASSERT_NE(openSheet(), nullptr);
    EXPECT_EQ(openSheet()->title(), "File Groceries: Produce under");
    // The first button keeps the default, which is to make the category as the file names it.
    EXPECT_EQ(openSheet()->buttonTitles().front(), "Make It");
    tapSheetButton("Household");
    EXPECT_EQ(rowText(screen, 1, produce), "Groceries: Produce → Household");
    tap(navigation().navigationBar()->rightButton());
    settle();
    // The rows keep their own subcategory, under the category chosen.
    EXPECT_EQ(ledger.scalar("SELECT group_concat(category) FROM tblSubCategories WHERE subcategory='Produce'"),
              "Household");
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE category='Household' AND "
                            "subcategory='Produce'"),
              "1");
}

// A file that is neither QIF nor CSV ends in an alert. Closing it returns to Home, and the ledger
// dump is the same as before.
TEST_F(ImportScreenTest, AFileThatCannotBeImportedSaysWhyAndGoesBack) {
    launch();
    const std::vector<std::string> before = ledger.dump();
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape. The length of 10 is given because the bytes end in zeros, where a
    // plain C string would stop.
    openImport(written("binary.qif", QByteArray("\x7f"
                                                "ELF\x02\x01\x01\0\0\0",
                                                10)));
    ASSERT_TRUE(waitUntil([&] { return openAlert() != nullptr; }));
    EXPECT_EQ(openAlert()->title(), "Cannot Import This File");
    EXPECT_EQ(openAlert()->message(), "This file holds binary data (line 1), not QIF or CSV text.");
    tap(openAlert()->button(0));
    settle();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(ledger.dump(), before);
}

TEST_F(ImportScreenTest, CancelWhileReadingGoesBackAndWritesNothing) {
    writeLongFile();
    launch();
    const std::vector<std::string> before = ledger.dump();
    // The finger lands on Cancel as soon as the bar shows.
    bool tapped = false;
    // The timer is started before openImport, since the reading can begin while openImport is
    // still settling. It looks every millisecond and does nothing until there is a screen that is
    // busy.
    QTimer finger;
    QObject::connect(&finger, &QTimer::timeout, [&] {
        auto* screen = home().importReviewViewController();
        if (tapped || !screen || !screen->isBusy()) return;
        EXPECT_TRUE(screen->progressBar->isVisible());
        // Set before the tap, because handling the tap can run the event loop and let the timer
        // fire again.
        tapped = true;
        tap(navigation().navigationBar()->leftButton());
    });
    finger.start(1);
    openImport(folder.filePath("long.csv"));
    ASSERT_TRUE(waitUntil([&] { return navigation().topViewController() == &home(); }));
    // Shows that Home was reached through Cancel and not because the import screen never opened.
    EXPECT_TRUE(tapped);
    EXPECT_EQ(ledger.dump(), before);
}

// A German user reads the review, its reasons, its questions and its money in German, and no text
// of ours in English.
TEST_F(ImportScreenTest, TheReviewSpeaksGerman) {
    QTranslator german, english;
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    // Loaded but not installed: it serves only as a list of the app's own texts, to tell them from
    // names that come from the file.
    ASSERT_TRUE(english.load(QStringLiteral("brindlet_en"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    // Translator and locale are both in place before launch, so the first screens are built in
    // German too.
    QCoreApplication::installTranslator(&german);
    format::setDeviceLocale("de_DE");
    ledger.addCategory("Lebensmittel", "0", "0.00");
    ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, AccountID, "
                "reconcile, checknum, memo) VALUES ('Lebensmittel', '', '4,75', '0', 1712138400, 'COFFEE HOUSE #12', "
                "1, '1', '', '')");
    launch();
    // Every text in view: the bar, the headers, the rows and an open question.
    const auto shown = [&](ImportReviewViewController* screen) {
        QStringList texts{navigationTitle(), navigation().navigationBar()->rightButton()->text()};
        for (int section = 0; section < screen->tableView->numberOfSections(); ++section) {
            texts << screen->tableView->headerTitle(section);
            for (int row = 0; row < screen->tableView->numberOfRowsInSection(section); ++row) {
                screen->tableView->scrollToRowAtIndexPath({section, row});
                toolkit::TableViewCell* cell = screen->tableView->cellForRowAtIndexPath({section, row});
                for (auto* label : cell->findChildren<toolkit::Label*>()) texts << label->text();
            }
        }
        if (toolkit::ActionSheet* sheet = openSheet()) texts << sheet->title() << sheet->buttonTitles();
        texts.removeAll(QString());
        return texts;
    };
    // Checks two things: each expected text is there, and no text shown is an English one that
    // German words differently. "Import" would fail, since German has "Importieren" for it. A text
    // with no English entry passes, and so does a word that is the same in both languages.
    const auto expectGerman = [&](const QStringList& texts, const QStringList& expected) {
        for (const QString& text : expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(" | ").toStdString();
        for (const QString& text : texts) {
            const QByteArray key = text.toUtf8();
            EXPECT_FALSE(!english.translate("Brindlet", key).isEmpty() && german.translate("Brindlet", key) != text)
                << "\"" << text.toStdString() << "\" shows in English";
        }
    };
    // The German format puts a no-break space between amount and sign; an ordinary space would not
    // match.
    const QString euro = QChar(0x00A0) + QStringLiteral("€");

    // The same file as in the first test, so the figures are the same: six rows, five to import,
    // 3128.24 in total. The ledger's coffee is stored as 4,75 here and must still be found as the
    // duplicate.
    ImportReviewViewController* screen = openImport(fixture("us-bank-debit-credit.csv"), "Importieren");
    ASSERT_TRUE(waitUntil([&] { return !screen->sections().empty(); }));
    expectGerman(shown(screen),
                 {"Prüfen", "Importieren", "Buchungen", "6 Zeilen, 5 zu importieren", "Main: 3.128,24" + euro,
                  "01.04.24 · Main · Neu", "03.04.24 · Main · Doppelt",
                  "Schon vorhanden: eine Buchung mit diesem Konto, Tag, Betrag und Empfänger.", "-4,75" + euro});
    tap(navigation().navigationBar()->leftButton()); // back home

    screen =
        openImport(written("daten.csv", "Datum;Betrag;Empfänger\n01.02.2024;-3,00;Laden\n03.04.2024;-4,00;Kiosk\n"),
                   "Importieren");
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    expectGerman(shown(screen),
                 {"Welches Datum ist 01.02.2024 in dieser Datei?", "1. Februar 2024", "2. Januar 2024", "Abbrechen"});
    tapSheetButton("1. Februar 2024");
    ASSERT_TRUE(waitUntil([&] { return !screen->sections().empty(); }));
    expectGerman(shown(screen), {"Buchungen", "01.02.24 · Main · Neu", "-3,00" + euro});
    // The translator was installed for the whole application, and the tests that run after this
    // one expect English.
    QCoreApplication::removeTranslator(&german);
}

// While a long import is written the bar follows it and there is no Cancel: taps wait until the
// one transaction is done.
TEST_F(ImportScreenTest, WhileRowsAreWrittenTheBarShowsAndNothingElseCanBeTapped) {
    launch();
    ImportReviewViewController* screen = openImport(writeLongFile());
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && !screen->sections().empty(); }));
    // Counts the timer's visits during the writing. Without it the checks in the lambda could pass
    // by never having run.
    int looks = 0;
    // The screen goes once the import is written, while the tap is still being handled.
    const QPointer<ImportReviewViewController> shown(screen);
    QTimer eye;
    QObject::connect(&eye, &QTimer::timeout, [&] {
        if (!shown || !shown->isBusy()) return;
        ++looks;
        EXPECT_TRUE(shown->progressBar->isVisible());
        EXPECT_EQ(navigation().navigationBar()->leftButton(), nullptr);
        EXPECT_EQ(shown->statusLabel->text(), "Importing 20000 entries…");
    });
    // An interval of 0 fires whenever events are processed. The whole import runs inside the tap
    // on the next line, so the checks happen only if the writing lets events through.
    eye.start(0);
    tap(navigation().navigationBar()->rightButton());
    eye.stop();
    EXPECT_GT(looks, 0);
    settle();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "20000");
}
