/*
 * Runs AppDelegate from start to shutdown on a TestLedger and checks what it takes from the
 * settings file, the credential store and the database, and what it shows in the window. Settings
 * and secrets are put in place before the start under test, while rows changed afterwards need an
 * explicit reload to be seen. The credential store can hold its answers until answerHeld releases
 * them, which lets the password tests step through lookup and write one at a time. Where a test
 * needs its own store or window from construction on, it builds an AppDelegate on the ledger's
 * files instead of using the ledger's.
 */
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

using namespace brindlet;
using namespace brindlet::test;

TEST(Startup, WithoutSettingsTheDefaultsApply) {
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    EXPECT_EQ(app.catScopeMode(), "1");
    EXPECT_TRUE(app.autoClear());
    EXPECT_TRUE(app.showDetail());
    // Absent, which is different from an empty text.
    EXPECT_FALSE(app.googleUserID().has_value());
    EXPECT_FALSE(app.googlePassword().has_value());
}

TEST(Startup, StoredSettingsAreReadWithTheStoresBooleanReading) {
    struct Case {
        const char* stored;
        bool reading;
    };
    for (const Case& c : {Case{"false", false}, Case{"true", true}, Case{"0", false}, Case{"1", true}}) {
        // Each spelling gets a ledger of its own, because the settings are written before the
        // start that reads them.
        TestLedger ledger;
        // The same text goes to both keys, which shows that the two settings share one reading.
        ledger.writeSetting(kautoClear, c.stored);
        ledger.writeSetting(kshowDetail, c.stored);
        AppDelegate& app = ledger.start();
        EXPECT_EQ(app.autoClear(), c.reading) << c.stored;
        EXPECT_EQ(app.showDetail(), c.reading) << c.stored;
    }
    TestLedger ledger;
    ledger.writeSetting(kcatScope, "2");
    ledger.writeSetting(kGoogleUserIDKey, "someone@example.com");
    AppDelegate& app = ledger.start();
    EXPECT_EQ(app.catScopeMode(), "2");
    EXPECT_EQ(app.googleUserID(), "someone@example.com");
}

TEST(Startup, AnyScopeOtherThanTwoKeepsCategoriesPerAccount) {
    TestLedger ledger;
    ledger.writeSetting(kcatScope, "3");
    AppDelegate& app = ledger.start();
    // Clears whatever categories the new ledger came with, so that the count below concerns only
    // the two rows added here.
    ledger.exec("DELETE FROM tblCategories");
    const int64_t other = ledger.addAccount("Savings");
    ledger.addCategory("Food", "0", "10.00", "1");
    ledger.addCategory("Rent", "0", "10.00", std::to_string(other));
    // The rows were added straight to the database, so the app's list has to be loaded again.
    app.loadSpendCategories();
    // Rent belongs to Savings while Main is current, so it must be filtered out. The assertion
    // also guards the index on the next line.
    ASSERT_EQ(app.spendcategories().size(), 1u);
    EXPECT_EQ(app.spendcategories()[0]->category(), "Food");
}

TEST(Startup, AutomaticClearingSettingDecidesTheClearingOfNewEntries) {
    for (const bool autoClear : {true, false}) {
        TestLedger ledger;
        // For true no key is written at all, so that pass checks the default.
        if (!autoClear) ledger.writeSetting(kautoClear, "false");
        AppDelegate& app = ledger.start();
        app.addTransaction(SpendSubCategory("Food", ""), "1.00", "", "", "");
        app.addTransactionIncome(IncomeSubCategory("Salary", ""), "2.00", "", "", "");
        // One spending and one income were added, so two rows of one column are expected: "1"
        // twice with automatic clearing, "0" twice without.
        EXPECT_EQ(ledger.rows("SELECT reconcile FROM tblTransactions"),
                  (std::vector<std::vector<std::string>>(2, {autoClear ? "1" : "0"})));
    }
}

TEST(Startup, TheGooglePasswordComesFromTheCredentialStore) {
    TestLedger ledger;
    ledger.credentials().secrets[kGooglePasswordKey] = "s3cret";
    // Both places hold a password with different texts, so the result tells which one wins.
    ledger.writeSetting(kGooglePasswordKey, "older");
    EXPECT_EQ(ledger.start().googlePassword(), "s3cret");
    // Once the store answers with the password, the copy in the clear leaves the settings file.
    QSettings store(QString::fromStdString(ledger.settingsFile()), QSettings::IniFormat);
    EXPECT_FALSE(store.contains(kGooglePasswordKey));
}

TEST(Startup, AnOlderPasswordInTheSettingsMovesIntoTheCredentialStore) {
    TestLedger ledger;
    ledger.writeSetting(kGooglePasswordKey, "older");
    EXPECT_EQ(ledger.start().googlePassword(), "older");
    // The store began without a password, so the text found here can only have come from the
    // settings file.
    EXPECT_EQ(ledger.credentials().secrets[kGooglePasswordKey], "older");
    QSettings store(QString::fromStdString(ledger.settingsFile()), QSettings::IniFormat);
    EXPECT_FALSE(store.contains(kGooglePasswordKey));
    // Qt reports the current user's rights beside the owner's, so a file of mode 0600 that one
    // owns shows all four flags and no group or other flag.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(ledger.settingsFile())),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(Startup, AnOlderPasswordLeavesTheSettingsFileOnlyWhenAStoreAnswers) {
    TestLedger ledger;
    ledger.credentials().holdAnswers = true;
    ledger.writeSetting(kGooglePasswordKey, "older");
    // A key that merely begins with the password's key, to show that the removal takes the exact
    // key and not every key with that beginning.
    ledger.writeSetting(kGooglePasswordKey + std::string("2"), "unrelated");
    AppDelegate& app = ledger.start();
    QSettings store(QString::fromStdString(ledger.settingsFile()), QSettings::IniFormat);
    EXPECT_TRUE(store.contains(kGooglePasswordKey)); // no answer yet: kept, and read
    // The exchange has two held answers: this one ends the lookup, and the app then offers the
    // older password, whose write is held in turn.
    ledger.credentials().answerHeld();               // no password in the store: the older one is offered
    EXPECT_EQ(app.googlePassword(), "older");
    // Takes in what has changed in the file since this object loaded it; without it the check
    // could look at stale keys.
    store.sync();
    EXPECT_TRUE(store.contains(kGooglePasswordKey));
    // Only now may the key leave the file. Removing it at the offer would lose the password if the
    // store then refused it.
    ledger.credentials().answerHeld(); // the store took it
    store.sync();
    EXPECT_FALSE(store.contains(kGooglePasswordKey));
    EXPECT_EQ(store.value(kGooglePasswordKey + std::string("2")).toString(), "unrelated");
    EXPECT_EQ(ledger.credentials().secrets[kGooglePasswordKey], "older");
}

TEST(Startup, AStartDoesNotWaitForTheCredentialStore) {
    TestLedger ledger;
    ledger.credentials().holdAnswers = true;
    ledger.credentials().secrets[kGooglePasswordKey] = "s3cret";
    AppDelegate& app = ledger.start();
    // The lookup is still held, so there is no password yet, and start has returned all the same.
    EXPECT_FALSE(app.googlePassword().has_value());
    EXPECT_EQ(app.currentAccountName(), "Main"); // start-up went on
    ledger.credentials().answerHeld();
    EXPECT_EQ(app.googlePassword(), "s3cret");
}

TEST(Startup, AnAnswerAfterTheApplicationObjectIsGoneIsDropped) {
    // Made outside the block and shared with the app, so the store and its held answers outlive
    // the application object.
    auto store = std::make_shared<MemoryCredentialStore>();
    store->holdAnswers = true;
    {
        TestLedger ledger;
        ledger.writeSetting(kGooglePasswordKey, "older");
        // Declared after the ledger, so it is destroyed first, while the ledger's files are still
        // there.
        AppDelegate app(AppEnvironment{ledger.documentsFolder(), BRINDLET_SEED_DIR, ledger.settingsFile(), store});
        app.applicationDidFinishLaunching();
        app.applicationWillTerminate();
    }
    // Taken up, the empty answer would move the older password into the store.
    store->answerHeld();
    // A write set off by the first answer would be held as well; this second release would let it
    // through, so the empty store below really shows that none was made.
    store->answerHeld();
    EXPECT_TRUE(store->secrets.empty());
}

TEST(Startup, AnOlderPasswordStaysWhereItIsWhenTheCredentialStoreRefusesIt) {
    TestLedger ledger;
    // The lookup still answers, with no password; only the write that would move the older one
    // fails. The password must remain usable and its key stay in the file.
    ledger.credentials().refuseWrites = true;
    ledger.writeSetting(kGooglePasswordKey, "older");
    EXPECT_EQ(ledger.start().googlePassword(), "older");
    QSettings store(QString::fromStdString(ledger.settingsFile()), QSettings::IniFormat);
    EXPECT_EQ(store.value(kGooglePasswordKey).toString(), "older");
}

TEST(Startup, WithAPinTheLoginIsShownAfterTheHomeScreen) {
    TestLedger ledger;
    ledger.start().savePIN("1234");
    // Ends the first application, so the one below starts afresh on the same files and finds the
    // PIN there.
    ledger.stop();

    RecordingWindow window;
    // No credential store is given, and the start must still get as far as the login. The window
    // is declared first so that it outlives the app holding its pointer.
    AppDelegate app(AppEnvironment{ledger.documentsFolder(), BRINDLET_SEED_DIR, ledger.settingsFile(), nullptr},
                    &window);
    app.applicationDidFinishLaunching();
    // The whole list is compared, so the order counts and a further call would fail the test.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"home", "login"}));
    app.applicationWillTerminate();
}

TEST(Startup, WithoutAPinNoLoginIsShown) {
    TestLedger ledger;
    RecordingWindow window;
    // Set before the start, since the home screen is shown during it.
    ledger.app().setWindowHost(&window);
    ledger.start();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"home"}));
}

TEST(Startup, WithoutADefaultAccountTheFirstAccountBecomesCurrent) {
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    ledger.addAccount("Savings");
    // Takes the default mark from all accounts, leaving getCurrentAccount only the order of the
    // rows to go by.
    ledger.exec("UPDATE tblAccounts SET SetDefault='0'");
    app.getCurrentAccount();
    EXPECT_EQ(app.currentAccountName(), "Main");
    EXPECT_EQ(app.currentAccountID(), "1");

    // This account is added as the default, so it must win over Main although Main comes first.
    // savings is the key of this new row.
    const int64_t savings = ledger.addAccount("Checking", "1");
    app.getCurrentAccount();
    EXPECT_EQ(app.currentAccountName(), "Checking");
    EXPECT_EQ(app.currentAccountID(), std::to_string(savings));
}

TEST(Startup, WithoutAnyAccountRowTheCurrentAccountKeepsItsTexts) {
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    ledger.exec("DELETE FROM tblAccounts");
    // With no row to take from, the name and key of the earlier load must stay instead of turning
    // empty.
    app.getCurrentAccount();
    EXPECT_EQ(app.currentAccountName(), "Main");
    EXPECT_EQ(app.currentAccountID(), "1");
}

TEST(Startup, AccountNamesByKey) {
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    EXPECT_EQ(app.getAccountName("1"), "Main");
    // An unknown key gives an empty text, not an error.
    EXPECT_EQ(app.getAccountName("42"), "");
}

TEST(Startup, ShutdownWritesBackChangedRecords) {
    TestLedger ledger;
    AppDelegate& app = ledger.start();
    app.addTransaction(SpendSubCategory("Food", "Lunch"), "4.50", "Cafe", "", "");
    // The setters below work on loaded records, so both lists are filled first.
    app.loadTransactions();
    app.loadAccounts();
    app.transactions()[0]->setMemo("with Ann");
    app.accounts()[0]->setName("Everyday");
    // No save is called after the two changes; the stop within the restart has to write them back
    // before the new start reads them.
    ledger.restart();
    EXPECT_EQ(ledger.scalar("SELECT MEMO FROM tblTransactions"), "with Ann");
    EXPECT_EQ(ledger.app().currentAccountName(), "Everyday");
}

TEST(Startup, AUrlRequestIsShownAndAnsweredByWhetherTheUrlHasText) {
    TestLedger ledger;
    RecordingWindow window;
    ledger.app().setWindowHost(&window);
    ledger.start();
    // Drops the home call of the start, so the comparison below sees only what the URL requests
    // cause.
    window.calls.clear();
    EXPECT_TRUE(ledger.app().applicationHandleOpenURL("brindlet://export?x=1"));
    // Without a URL the answer is false and no alert is shown, which is why the list below has a
    // single entry.
    EXPECT_FALSE(ledger.app().applicationHandleOpenURL(std::nullopt));
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"alert handleOpenURL: The application received a request to open this URL: "
                                        "brindlet://export?x=1. Be careful when servicing handleOpenURL requests!"}));
    // A memory warning must reach the window as a request to release the editor.
    ledger.app().applicationDidReceiveMemoryWarning();
    EXPECT_EQ(window.calls.back(), "release editor");
}
