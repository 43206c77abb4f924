/*
 * Starts the app with the German translator and the de_DE locale in place and compares what the
 * user would read with the expected German wording, money and dates. The fixture's constructor
 * sets the language before a test body runs, so launch() already finds it. One test walks a table
 * of screens: an open method brings the screen up, visibleTexts() collects its texts, and two
 * checks look for the expected German and for leftover English. The other tests cover places where
 * German meets data: stored export choices, messages of failed writes, and file problems with
 * paths in them.
 */
#include "core/WorkingFile.h"
#include "format/Formatters.h"
#include "screens/ScreenTour.h"
#include "screens/accounts/AccountCatViewController.h"
#include "screens/export/ExportDetailViewController.h"
#include "screens/home/DetailViewController.h"
#include "screens/home/EditingViewController.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TextField.h"
#include "toolkit/UndoBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <memory>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

namespace {

// A German start: the German texts on top of the English base, as loadTranslations() installs
// them for a German user, and German money and dates.
class GermanScreens : public ScreenTour {
public:
    GermanScreens() {
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load
        // is recorded here and the test body still runs.
        EXPECT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
        // Qt asks the translator installed last first, so German wins, and a text it lacks falls
        // through to those installed before.
        QCoreApplication::installTranslator(&german);
        format::setDeviceLocale("de_DE");
    }
    // The translator is a member and dies with the fixture, so it leaves the application here,
    // before the member is destroyed.
    ~GermanScreens() override { QCoreApplication::removeTranslator(&german); }

    // Every text the user can read now: the bar, the labels, buttons and fields in view, and the
    // open question.
    QStringList visibleTexts() {
        QStringList texts{navigationTitle()};
        for (QWidget* widget : window->window().phone()->findChildren<QWidget*>()) {
            // isVisible() is also false for a widget inside a hidden parent, so this one check
            // drops the whole content of a hidden screen.
            if (!widget->isVisible()) continue;
            if (auto* label = qobject_cast<toolkit::Label*>(widget)) texts << label->text();
            // The toolkit's button is tried first and gives its current title; only other Qt
            // buttons go on to text(), so no button is listed twice.
            if (auto* button = dynamic_cast<toolkit::Button*>(widget))
                texts << button->currentTitle();
            else if (auto* other = qobject_cast<QAbstractButton*>(widget))
                texts << other->text();
            // The placeholder is added even when the field holds text, so its language is checked
            // as well.
            if (auto* field = qobject_cast<toolkit::TextField*>(widget))
                texts << field->text() << field->placeholderText();
        }
        // The question is asked for its texts directly, whether or not the loop met its widgets. A
        // text listed twice does no harm, as the checks only ask whether a text is present.
        if (toolkit::AlertView* alert = openAlert())
            texts << alert->title() << alert->message() << alert->buttonTitles();
        if (toolkit::ActionSheet* sheet = openSheet()) texts << sheet->title() << sheet->buttonTitles();
        // An empty QString equals a null one, so this drops the texts of blank labels and fields
        // too.
        texts.removeAll(QString());
        return texts;
    }

    QTranslator german;
};

// An amount as a German user reads it: a non-breaking space before the euro sign.
QString euro(const char* figure) { return QString::fromUtf8(figure) + QChar(0x00A0) + QStringLiteral("€"); }

// One row of the screen table. The member pointer lets the table name an open method that runs
// later on the fixture, once the app is launched; the name marks a failure in the trace.
struct ScreenCase {
    const char* name;
    void (GermanScreens::*open)();
    QStringList texts; // each of them in view
};

} // namespace

TEST_F(GermanScreens, EachMainScreenSpeaksGermanWithGermanMoneyAndDates) {
    // The figures expected below follow from these two rows: 2000.00 earned less 1234.50 spent
    // leaves 765.50, read as "765,50 €". The last argument marks both rows as reconciled, which
    // the "all cleared" case needs.
    ledger.addRow("Lebensmittel", "Markt", "1234.50", "0", day(40), "1", "1");
    ledger.addRow("Gehalt", "", "2000.00", "1", day(38), "1", "1");
    // The budget starts on day(30), shown as 30.01.26, before both rows. The expense row of
    // day(40) is ten days later, 09.02.26.
    ledger.exec("INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (" + std::to_string(day(30)) + ", 1)");
    ledger.addCategory("Lebensmittel", "0", "300.00");
    ledger.addCategory("Gehalt", "1", "0");
    // A text must match a shown one in full, not as a part of it, so a label such as "Summe:
    // 765,50 €" is spelled out with its prefix. The lists need not be complete: a screen may show
    // more.
    const std::vector<ScreenCase> cases{
        {"home",
         &GermanScreens::openHome,
         {euro("765,50"), "Konto: Main", "Einnahme", "Ausgabe", euro("1.234,50"), "09.02.26, 12:00"}},
        {"options", &GermanScreens::openOptions, {"Buchungsoptionen", "Abgleichmodus", "Umbuchung", "Abbrechen"}},
        {"reconcile, all cleared",
         &GermanScreens::openReconcile,
         {"Alle Buchungen sind abgeglichen. (Bei Bedarf „Automatisch abgleichen“ in den Einstellungen umschalten.)",
          "Abgeglichen: " + euro("765,50"), "Alle abgleichen"}},
        {"clear all",
         &GermanScreens::openClearAll,
         {"Alle als abgeglichen markieren", "Sind Sie sicher?", "Abbrechen", "OK"}},
        {"menu",
         &GermanScreens::openMenu,
         {"Fertig", "Konten verwalten", "Neues Budget", "Budgetbeginn", "30.01.26, 12:00", "Exportieren",
          "PIN festlegen", "AUS"}},
        {"budget start", &GermanScreens::openBudgetStart, {"Budgetbeginn", "Abbrechen", "Speichern"}},
        {"PIN",
         &GermanScreens::openPinWithoutPin,
         {"PIN", "Start", "Speichern", "PIN eingeben", "PIN wiederholen", "PIN fehlt", "OK"}},
        {"detail",
         &GermanScreens::openDetailEditing,
         {"Buchungsdetails", "Fertig", "Kategorie", "Unterkategorie", "Betrag", "Datum", "09.02.2026", "Empfänger/Von",
          "Notiz", "Scheck-Nr."}},
        {"field editor",
         &GermanScreens::openInvalidAmount,
         {"Betrag", "Abbrechen", "Speichern", "Ungültiger Betrag", "OK"}},
        {"account switcher",
         &GermanScreens::openSwitcher,
         {"Konto wechseln", "Start", "Main", euro("765,50"), "Summe: " + euro("765,50")}},
        {"accounts", &GermanScreens::openAccountsSwipe, {"Konten", "Start", "Löschen"}},
        {"history swipe", &GermanScreens::openHistorySwipe, {"Löschen"}},
        {"transfer",
         &GermanScreens::openTransfer,
         {"Umbuchung", "Abbrechen", "Speichern", "VON:", "NACH:", "Betrag", "Notiz"}},
        {"spend",
         &GermanScreens::openSpend,
         {"Ausgaben", "Start", "Kategorie / Budget",
          "Budgetbeginn:", "Gesamtbudget:", "Ausgegeben:", "Übrig:", euro("300,00")}},
        {"earn", &GermanScreens::openEarn, {"Einnahmen", "Kategorie", euro("2.000,00")}},
        {"export",
         &GermanScreens::openExport,
         {"Exportoptionen", "Zeitraum", "Daten", "Konto", "Buchungen", "Aktuelles Konto", "Exportieren"}},
        {"undo bar",
         &GermanScreens::openDeletedEntry,
         {"Buchung Gifts −" + euro("5,00") + " löschen", "Rückgängig", euro("2.000,00")}},
        {"undone", &GermanScreens::openUndone, {"Rückgängig gemacht: Buchung Gifts −" + euro("5,00") + " löschen",
                                                "Wiederholen"}},
        {"recently deleted", &GermanScreens::openRecentlyDeleted, {"Zuletzt gelöscht", "Gifts −" + euro("5,00")}},
    };
    // An English text of ours that has a German one must not show.
    QTranslator english;
    // This translator is never installed and serves only as a list of the app's own English texts.
    // It must load: an empty one would know no text, and the check for leftover English would pass
    // without testing anything.
    ASSERT_TRUE(english.load(QStringLiteral("brindlet_en"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(screen.name);
        launch();
        (this->*screen.open)();
        const QStringList shown = visibleTexts();
        for (const QString& text : screen.texts)
            EXPECT_TRUE(shown.contains(text))
                << "\"" << text.toStdString() << "\" is not in view; in view: " << shown.join(" | ").toStdString();
        for (const QString& text : shown) {
            const QByteArray key = text.toUtf8();
            // translate() returns an empty string for a key it does not know, so names, figures
            // and texts already in German are passed over here.
            const bool englishText = !english.translate("Brindlet", key).isEmpty();
            // A known English text passes only when its German is spelled the same, as with "OK".
            // With no German entry the lookup is empty, differs from the text, and the check fails
            // too.
            EXPECT_FALSE(englishText && german.translate("Brindlet", key) != text)
                << "\"" << text.toStdString() << "\" shows in English";
        }
        // A question left open would lend its texts to the next case through openAlert() or
        // openSheet(). Button indexes start at 0, so -1 picks none of them.
        for (auto* alert : toolkit::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1);
        for (auto* sheet : toolkit::ActionSheet::visibleSheets()) sheet->dismissWithClickedButtonIndex(-1);
    }
}

// The field editor shows the export's choices in German, and still hands the export the English
// value it compares.
TEST_F(GermanScreens, TheChoicesReadGermanAndStoreTheEnglishValue) {
    // The section is the row group of the export table, the rows are the German titles in picker
    // order, and the stored value is the English one expected after the second row is picked.
    struct Choice {
        int section;
        QStringList rows;
        std::string stored;
        std::function<std::string(const ExportOptions&)> field;
    };
    const std::vector<Choice> choices{
        {1, {"Buchungen", "Budgetsummen"}, "Budget Totals", [](const ExportOptions& o) { return o.dataMode(); }},
        {2, {"Aktuelles Konto", "Alle Konten"}, "All Accounts", [](const ExportOptions& o) { return o.accountMode(); }},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.stored);
        launch();
        openExport();
        auto* screen = top<ExportDetailViewController>();
        ASSERT_NE(screen, nullptr);
        tapRow(screen->tableView, {choice.section, 0});
        auto* editor = top<EditingViewController>();
        ASSERT_NE(editor, nullptr);
        // The first title must be the current choice after a launch, so that picking the second
        // one is a real change: section 1 goes from "Buchungen" to "Budgetsummen" and stores
        // "Budget Totals".
        EXPECT_EQ(editor->textField->text(), choice.rows[0]);
        EXPECT_EQ(editor->datamodePickerView->titleForRow(0, 0), choice.rows[0]);
        EXPECT_EQ(editor->datamodePickerView->titleForRow(1, 0), choice.rows[1]);

        editor->datamodePickerView->tapRow(1, 0);
        settle();
        EXPECT_EQ(editor->textField->text(), choice.rows[1]);
        tapRight(); // Save
        EXPECT_EQ(choice.field(*screen->exportoption), choice.stored);
        EXPECT_EQ(screen->tableView->cellForRowAtIndexPath({choice.section, 0})->textLabel()->text(), choice.rows[1]);

        // Saved untouched, the stored value stays what it was, still in English.
        tapRow(screen->tableView, {choice.section, 0});
        EXPECT_EQ(top<EditingViewController>()->textField->text(), choice.rows[1]);
        // The editor holds the German title while the option holds the English value. Saving the
        // shown text as it stands would turn "Budget Totals" into "Budgetsummen" here.
        tapRight();
        EXPECT_EQ(choice.field(*screen->exportoption), choice.stored);
    }
}

// A failed write shows its title and the fixed words of its message in German, and the engine's
// own words as the engine gave them.
TEST_F(GermanScreens, AFailedWriteIsReportedInGerman) {
    ledger.addRow("Lebensmittel", "", "12.00", "0", day(3));
    launch();
    openDetailEditing();
    tapRow(top<DetailViewController>()->tableView, {5, 0}); // Memo
    top<EditingViewController>()->textField->setText("geändert");
    tapRight(); // Save into the entry
    // The row goes only after the edit has reached the entry in memory, so the next tap has a
    // change to write and no row to take it.
    ledger.exec("DELETE FROM tblTransactions");
    tapRight(); // Done writes the entry back, but its row is gone
    toolkit::AlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Buchung konnte nicht gespeichert werden");
    EXPECT_EQ(alert->message(), "Der Datensatz ist nicht mehr in der Datendatei.");
    EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
    alert->dismissWithClickedButtonIndex(0);

    struct Case {
        std::string title, why;
        QString shownTitle, shownMessage;
    };
    // The reasons differ in how much of them is the app's own: engine words alone stay as they
    // are, a fixed sentence is translated around the engine's part, and a reason wholly of the
    // app's own turns German. In the last one the inserted part is itself "%1 and %2" and must
    // come out unchanged, not be filled in as a placeholder.
    const std::vector<Case> cases{
        {"Could Not Save Transfer", "database or disk is full", "Umbuchung konnte nicht gespeichert werden",
         "database or disk is full"},
        {"Could Not Save Entry",
         "It could not be read from the data file: disk I/O error. The change was not saved; it is shown as the file "
         "holds it.",
         "Buchung konnte nicht gespeichert werden",
         "Der Datensatz ließ sich nicht aus der Datendatei lesen: disk I/O error. Die Änderung wurde nicht "
         "gespeichert; angezeigt wird, was die Datei enthält."},
        {"Could Not Delete Account", "the data file is not open", "Konto konnte nicht gelöscht werden",
         "die Datendatei ist nicht geöffnet"},
        {"Could Not Reset Budget", "It could not be read from the data file: %1 and %2.",
         "Neues Budget konnte nicht begonnen werden",
         "Der Datensatz ließ sich nicht aus der Datendatei lesen: %1 and %2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Reported directly, so the wording is tested without having to bring about a full disk or
        // a read error.
        app().reportWriteFailure(c.title, c.why);
        settle();
        alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), c.shownTitle);
        EXPECT_EQ(alert->message(), c.shownMessage);
        // The alert is closed before the next case, whose openAlert() must find the new one.
        alert->dismissWithClickedButtonIndex(0);
        settle();
    }
}

// Why a file cannot be used reads in German, with its parts (paths, figures, the system's words)
// put in exactly as they are, even a path that holds a placeholder of its own.
TEST_F(GermanScreens, AFileProblemReadsInGermanWithItsPartsAsTheyAre) {
    QTemporaryDir folder;
    const std::string text = folder.filePath("text.sql").toStdString();
    {
        // The inner block destroys the file object, which flushes and closes it, before the check
        // reads the path.
        QFile file(QString::fromStdString(text));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some words\n");
    }
    const auto textProblem = checkWorkingFile(text);
    ASSERT_TRUE(textProblem);
    EXPECT_EQ(textProblem->problem, "Diese Datei enthält Text, keine Brindlet-Datenbank.");

    // The seed is never created, so the copy fails with ENOENT. The "%2" in its name would be
    // replaced by the system's words if the parts were filled in one after the other; the message
    // must show the path with "%2" intact.
    const std::string seed = folder.filePath("%2 missing seed").toStdString();
    const auto seedProblem = copySeedFile(seed, folder.filePath("working.sql").toStdString());
    ASSERT_TRUE(seedProblem);
    EXPECT_EQ(seedProblem->problem,
              "Brindlet konnte seine Startdatei " + seed + " nicht lesen (" + std::strerror(ENOENT) + ").");
}
