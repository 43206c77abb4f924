/*
 * Types and clicks through the settings window on a test ledger, then checks the outcome in the
 * settings file, in the secret store, in the texts shown and through the app started on the same
 * ledger. The window borrows the ledger's store, so a test that replaces the ledger destroys the
 * window first. Files and store flags that the window has to meet as it starts are set before
 * open(). A separate table checks which hosts and mail domains DocsSettings accepts, and main()
 * sets up the platform and resources the tests run on.
 */
#include "export/DocsService.h"
#include "settings/SettingsWindow.h"
#include "settings/ToggleSwitch.h"
#include "support/PipeUnblocker.h"
#include "support/TestLedger.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// The settings program's window on a test ledger's settings file and secret store, driven with
// the mouse and the keyboard.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Builds a new window on the current ledger. The aliasing shared_ptr made from an empty one
    // has no owner behind it, so destroying the window does not delete the store, and the ledger
    // has to outlive the window.
    void open() {
        AppEnvironment environment;
        environment.settingsFile = ledger->settingsFile();
        // The ledger owns its store; the window only borrows it.
        environment.credentials = std::shared_ptr<CredentialStore>(std::shared_ptr<void>(), &ledger->credentials());
        window = std::make_unique<SettingsWindow>(environment);
        // Kept short so that the silent keyring case sees the window give up well within the 2000
        // ms it waits for the message.
        window->setAnswerTimeout(50);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // ASSERT_NE cannot be used in a function that returns a value, so a missing widget is reported
    // by its name and null still goes back to the caller.
    template <class T> T* find(const char* name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    ToggleSwitch* toggle(const char* name) { return find<ToggleSwitch>(name); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    // Select all and Backspace empty the field first, so an empty text leaves it empty and any
    // other text replaces what was there instead of adding to it.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = field(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Moves one item for each key press until the index matches. The index must be one the box
    // has, as the loops end only when it is reached.
    void chooseScope(int index) {
        auto* scope = find<QComboBox>("catScope");
        scope->setFocus();
        while (scope->currentIndex() < index) QTest::keyClick(scope, Qt::Key_Down);
        while (scope->currentIndex() > index) QTest::keyClick(scope, Qt::Key_Up);
    }
    void save() { QTest::mouseClick(find<QPushButton>("save"), Qt::LeftButton); }
    QString status() { return find<QLabel>("status")->text(); }
    QString passwordNote() { return find<QLabel>("passwordNote")->text(); }
    // Gives an empty array for a file that is missing or cannot be opened as well as for an empty
    // one, so isEmpty() also holds where no file was ever made.
    QByteArray settingsBytes() {
        QFile file(QString::fromStdString(ledger->settingsFile()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A key that is not in the file gives an invalid QVariant, which lets tests tell "not stored"
    // from "stored empty" with isValid().
    QVariant stored(const char* key) {
        return QSettings(QString::fromStdString(ledger->settingsFile()), QSettings::IniFormat).value(key);
    }

    // Declared before the window, so it is destroyed after it and the borrowed store stays alive
    // as long as the window does.
    std::unique_ptr<TestLedger> ledger = std::make_unique<TestLedger>();
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, WhatTheWindowSavesIsWhatTheAppReadsAtItsNextStart) {
    struct Case {
        bool showDetails, autoClear, shared;
        const char *userID, *password, *accountsHost, *docsHost, *mailDomain;
    };
    // Between them the rows set both toggles on and off, choose both scopes, and leave each text
    // field once filled and once empty.
    const Case cases[] = {
        {false, false, true, "someone@example.com", "hunter2", "https://login.example.org", "http://127.0.0.1:8080",
         "example.org"},
        {true, false, false, "someone", "", "", "", ""},
        {false, true, true, "", "", "http://localhost:9000", "https://docs.example.org/base", "mail.example.net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userID);
        // The window goes before the ledger is replaced, because it points into the old ledger's
        // store.
        window.reset();
        ledger = std::make_unique<TestLedger>();
        open();
        // A click flips the switch, so it is made only where the state the window opened with
        // differs from the wanted one.
        if (toggle("showDetails")->isChecked() != c.showDetails)
            QTest::mouseClick(toggle("showDetails"), Qt::LeftButton);
        if (toggle("autoClear")->isChecked() != c.autoClear) QTest::mouseClick(toggle("autoClear"), Qt::LeftButton);
        // Index 1 is the shared scope, which the app reads back as "2"; index 0 comes back as "1".
        chooseScope(c.shared ? 1 : 0);
        type("googleUserID", c.userID);
        type("googlePassword", c.password);
        type("googleAccountsBaseURL", c.accountsHost);
        type("googleDocsBaseURL", c.docsHost);
        type("googleMailDomain", c.mailDomain);
        save();
        EXPECT_TRUE(status().startsWith("Settings saved")) << status().toStdString();
        // With the window gone, what the app reports below comes from what was stored and not from
        // a widget still open.
        window.reset();

        AppDelegate& app = ledger->start();
        EXPECT_EQ(app.showDetail(), c.showDetails);
        EXPECT_EQ(app.autoClear(), c.autoClear);
        EXPECT_EQ(app.catScopeMode(), c.shared ? "2" : "1");
        // An empty field counts as not set: the third row types no user and no password, so the
        // app has to report nullopt for both and not an empty string.
        const auto given = [](const char* text) { return *text ? std::optional<std::string>(text) : std::nullopt; };
        EXPECT_EQ(app.googleUserID(), given(c.userID));
        EXPECT_EQ(app.googlePassword(), given(c.password));
        // The Google delivery reads the hosts; an empty field means the service's own.
        const DocsSettings hosts = DocsSettings::of(Settings::read(ledger->settingsFile()));
        const DocsSettings defaults;
        EXPECT_EQ(hosts.accountsBaseURL, *c.accountsHost ? c.accountsHost : defaults.accountsBaseURL);
        EXPECT_EQ(hosts.docsBaseURL, *c.docsHost ? c.docsHost : defaults.docsBaseURL);
        EXPECT_EQ(hosts.mailDomain, *c.mailDomain ? c.mailDomain : defaults.mailDomain);
        // The file keeps the host as it was typed. For the second row that is empty, although the
        // delivery then works with its default.
        EXPECT_EQ(stored(kGoogleDocsBaseURLKey).toString(), c.docsHost);
    }
}

TEST_F(SettingsWindowTest, ShowsWhatIsStoredAndKeepsAnUnchangedScopeAsItWas) {
    ledger->writeSetting(kshowDetail, "false");
    ledger->writeSetting(kautoClear, "true");
    // The window stores its two choices as "1" and "2". This value is neither, so a save that
    // wrote the scope back from the box would lose it, while the check after save() expects "3".
    ledger->writeSetting(kcatScope, "3");
    ledger->writeSetting(kGoogleUserIDKey, "someone@example.com");
    ledger->writeSetting(kGoogleMailDomainKey, "example.org");
    ledger->credentials().secrets[kGooglePasswordKey] = "hunter2";
    open();
    EXPECT_FALSE(toggle("showDetails")->isChecked());
    EXPECT_TRUE(toggle("autoClear")->isChecked());
    EXPECT_EQ(find<QComboBox>("catScope")->currentText(), "Separate for each account");
    EXPECT_EQ(field("googleUserID")->text(), "someone@example.com");
    EXPECT_EQ(field("googleMailDomain")->text(), "example.org");
    EXPECT_EQ(field("googleDocsBaseURL")->text(), "");
    // The default appears only as a placeholder while the text stays empty, so a save does not
    // turn it into a host the user has chosen.
    EXPECT_EQ(field("googleDocsBaseURL")->placeholderText(), "https://docs.google.com");
    // The stored password is never shown, not even masked.
    EXPECT_EQ(field("googlePassword")->text(), "");
    EXPECT_EQ(passwordNote(), "A password is saved in the keyring.");

    // Only this one setting is changed, from false to true; the save has to write it and leave the
    // scope and the password alone.
    QTest::mouseClick(toggle("showDetails"), Qt::LeftButton);
    save();
    EXPECT_EQ(stored(kcatScope).toString(), "3");
    EXPECT_EQ(stored(kshowDetail).toBool(), true);
    // An empty password field on saving means "keep the stored one", not "remove it".
    EXPECT_EQ(ledger->credentials().secrets[kGooglePasswordKey], "hunter2");
}

// Runs the same save against a store that takes the password, one that refuses it and one that
// does not answer. The settings file is written only in the first case, so the user ID tells
// whether anything was saved.
TEST_F(SettingsWindowTest, ThePasswordNeverReachesTheSettingsFile) {
    enum class Keyring { Keeps, Refuses, Silent };
    for (const Keyring keyring : {Keyring::Keeps, Keyring::Refuses, Keyring::Silent}) {
        SCOPED_TRACE(static_cast<int>(keyring));
        window.reset();
        ledger = std::make_unique<TestLedger>();
        ledger->credentials().refuseWrites = keyring == Keyring::Refuses;
        ledger->credentials().holdAnswers = keyring == Keyring::Silent;
        open();
        type("googleUserID", "someone");
        type("googlePassword", "Pa55-word-in-the-clear");
        save();
        if (keyring == Keyring::Silent) {
            // The save is still waiting for the store here, and the button stays disabled
            // meanwhile so that a second save cannot start on top of it.
            EXPECT_EQ(status(), "Saving the password in the keyring…");
            EXPECT_FALSE(find<QPushButton>("save")->isEnabled());
            // Runs the event loop until the timeout set in open() has passed and the window gives
            // up; the button must then be usable again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return status().startsWith("No keyring answered"); }, 2000));
            EXPECT_TRUE(find<QPushButton>("save")->isEnabled());
            // A late answer keeps the password, and says so, but saves nothing else.
            ledger->credentials().holdAnswers = false;
            ledger->credentials().answerHeld();
            EXPECT_EQ(passwordNote(), "A password is saved in the keyring.");
        }
        // Looking through the raw bytes finds the password under whatever key it was written; the
        // next check asks for its own key.
        EXPECT_FALSE(settingsBytes().contains("Pa55-word-in-the-clear"));
        EXPECT_FALSE(stored(kGooglePasswordKey).isValid());
        if (keyring == Keyring::Keeps) {
            EXPECT_EQ(status(), "Settings saved, the password in the keyring.");
            EXPECT_EQ(ledger->credentials().secrets[kGooglePasswordKey], "Pa55-word-in-the-clear");
            // The field is cleared once the store has the password, so the next save does not send
            // it again.
            EXPECT_EQ(field("googlePassword")->text(), "");
        } else {
            // Nothing was saved: the password stays typed for another try.
            EXPECT_FALSE(stored(kGoogleUserIDKey).isValid());
            EXPECT_EQ(field("googlePassword")->text(), "Pa55-word-in-the-clear");
        }
        if (keyring == Keyring::Refuses) {
            EXPECT_TRUE(status().startsWith("The keyring did not keep the password"));
        }
    }
}

TEST_F(SettingsWindowTest, AnOlderPasswordLeavesTheFileWhenTheKeyringTakesANewOne) {
    ledger->writeSetting(kGooglePasswordKey, "older");
    open();
    EXPECT_EQ(passwordNote(),
              "A password is kept in the settings file; Brindlet moves it to the keyring at its next start.");
    // Nothing is typed in the password field, so the copy in the file is the only one there is and
    // must survive this save.
    save();
    EXPECT_EQ(stored(kGooglePasswordKey).toString(), "older") << "saved without a new password";
    type("googlePassword", "newer");
    save();
    // The older copy goes from the file only now that the keyring holds a newer password.
    EXPECT_FALSE(stored(kGooglePasswordKey).isValid());
    EXPECT_EQ(ledger->credentials().secrets[kGooglePasswordKey], "newer");
}

TEST_F(SettingsWindowTest, AHostTheDeliveryCannotUseIsRefusedAndNothingIsSaved) {
    open();
    // A valid change made beside the bad host: the settings file has to stay empty, so this toggle
    // must not be saved on its own either.
    QTest::mouseClick(toggle("autoClear"), Qt::LeftButton);
    // Plain http is accepted only for this computer, and this host is another one.
    type("googleDocsBaseURL", "http://docs.example.org");
    save();
    EXPECT_EQ(status(), "The documents host must be an https:// address (http:// only for this computer).");
    // The focus moves to the refused field, so the user can correct it at once.
    EXPECT_TRUE(field("googleDocsBaseURL")->hasFocus());
    EXPECT_TRUE(settingsBytes().isEmpty());
}

TEST_F(SettingsWindowTest, ADamagedOrUnwritableSettingsFileIsToldAndNotOverwritten) {
    const QString file = QString::fromStdString(ledger->settingsFile());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The section header lacks its closing bracket, which makes the file malformed for an INI
        // reader.
        damaged.write("[General\nshowDetails=false\n");
    }
    open();
    const QString damaged = QString("The settings file %1 is damaged. Repair or remove it, then save again.").arg(file);
    EXPECT_EQ(status(), damaged) << "told when the window opens";
    type("googlePassword", "hunter2");
    save();
    EXPECT_EQ(status(), damaged);
    EXPECT_EQ(settingsBytes(), "[General\nshowDetails=false\n");
    // The password typed above must not reach the store when the file cannot take the rest of the
    // settings.
    EXPECT_TRUE(ledger->credentials().secrets.empty());

    // A folder where the file should be cannot be written over, whoever runs the test.
    window.reset();
    ledger = std::make_unique<TestLedger>();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ledger->settingsFile())));
    open();
    save();
    EXPECT_EQ(status(), QString("The settings file %1 cannot be written, so the settings were not saved.")
                            .arg(QString::fromStdString(ledger->settingsFile())));
}

// A pipe where the settings file belongs: the window opens at once with the defaults and says
// what is there, and a save writes nothing, the password included.
TEST_F(SettingsWindowTest, APipeWhereTheSettingsFileBelongsIsToldAndNeverOpened) {
    const QString file = QString::fromStdString(ledger->settingsFile());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_EQ(::mkfifo(file.toLocal8Bit(), 0600), 0);
    // Has to exist before open(): if the window did open the pipe for reading, its thread would
    // block there. After five seconds this object opens the other end to release it and sets the
    // flag checked below, so the test fails instead of hanging.
    PipeUnblocker unblocker(file.toStdString());
    open();
    const QString told = QString("The settings file %1 is not an ordinary file. Remove it, then save again.").arg(file);
    EXPECT_EQ(status(), told);
    type("googlePassword", "hunter2");
    save();
    EXPECT_EQ(status(), told);
    EXPECT_TRUE(ledger->credentials().secrets.empty());
    EXPECT_FALSE(unblocker.unblocked) << "the window waited on the pipe";
    // The pipe is still there and still not an ordinary file, so the save neither removed nor
    // replaced it.
    EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile());
}

// With no keyring running, the window says so, not that no password is saved.
TEST_F(SettingsWindowTest, WithoutAKeyringTheWindowSaysNoneAnswers) {
    // A password is there, but with no keyring answering the window cannot know that, so its note
    // must not claim that none is saved.
    ledger->credentials().secrets[kGooglePasswordKey] = "kept where no keyring answers";
    ledger->credentials().noKeyring = true;
    open();
    EXPECT_EQ(passwordNote(), "No keyring answers, so a password cannot be saved now.");

    // The second half keeps the ledger and builds a new window on a keyring that answers and holds
    // nothing, which gets the other note.
    window.reset();
    ledger->credentials().noKeyring = false;
    ledger->credentials().secrets.clear();
    open();
    EXPECT_EQ(passwordNote(), "No password is saved.");
}

TEST(SettingsValues, HostsAndMailDomainsTheDeliveryCanUse) {
    struct Case {
        const char* host;
        bool usable;
    };
    // A usable host is https, or http to this computer by name or loopback address. A path and a
    // port are allowed; a missing scheme or host, a user and password, a query or a space is not.
    const Case hosts[] = {{"https://www.google.com", true},
                          {"https://docs.example.org/base", true},
                          {"http://127.0.0.1:8080", true},
                          {"http://[::1]:8080", true},
                          {"http://localhost", true},
                          {"http://docs.example.org", false},
                          {"ftp://docs.example.org", false},
                          {"docs.example.org", false},
                          {"https://", false},
                          {"https://user:pw@docs.example.org", false},
                          {"https://docs.example.org/?q=1", false},
                          {"https://docs example.org", false}};
    for (const Case& c : hosts) {
        Settings values;
        values.googleAccountsBaseURL = c.host;
        EXPECT_EQ(DocsSettings::of(values).problem() == DocsSettings::Problem::None, c.usable) << c.host;
        // Starts again from defaults, so the host is tried in one field at a time and a problem
        // can only come from that field.
        values = Settings();
        values.googleDocsBaseURL = c.host;
        EXPECT_EQ(DocsSettings::of(values).problem() == DocsSettings::Problem::None, c.usable) << c.host;
    }
    // The host member carries a mail domain here. Names beyond ASCII and names without a dot pass;
    // spaces, an @, a leading hyphen, an empty label or a slash do not.
    const Case domains[] = {{"gmail.com", true},     {"mail.example.org", true}, {"bücher.example", true},
                            {"localhost", true},     {"gmail .com", false},      {"someone@gmail.com", false},
                            {"-bad.example", false}, {"example..org", false},    {"example.org/", false}};
    for (const Case& c : domains) {
        Settings values;
        values.googleMailDomain = c.host;
        EXPECT_EQ(DocsSettings::of(values).problem() == DocsSettings::Problem::None, c.usable) << c.host;
    }
}

TEST_F(SettingsWindowTest, SpeaksTheUsersLanguage) {
    // The locale is set before the translations are loaded, and both before the window is built,
    // so its texts are German from the start.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    toolkit::loadTranslations();
    open();
    EXPECT_EQ(window->windowTitle(), "Brindlet-Einstellungen");
    EXPECT_EQ(find<QPushButton>("save")->text(), "Speichern");
    EXPECT_EQ(find<QLabel>("nextStartNote")->text(), "Änderungen gelten ab dem nächsten Start von Brindlet.");
    // The German translator stays installed; CTest runs every test in a process of its own.
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed;
    // offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set ahead of loadTranslations(), so the folder is known by the time the translations are
    // loaded.
    toolkit::setResourceFolder(BRINDLET_SEED_DIR);
    toolkit::loadTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
