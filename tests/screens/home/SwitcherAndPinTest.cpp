/*
 * Drives the account switcher and the PIN screen of a launched app with simulated taps and keys,
 * then checks labels, focus, navigation and what the ledger holds. Data or a PIN that has to be
 * there at the start is written before launch(), and a second launch() in a test stands for a
 * restart on the same data. The switcher tests follow ledger entries into row balances, the footer
 * total and the chosen account. The PIN tests cover both the locked start and the form opened from
 * the menu. PIN checks run on the global thread pool, so a test has to wait with finishChecks() or
 * unlocked() before it judges an answer.
 */
#include "screens/ScreenTest.h"
#include "screens/home/AccountSwitchViewController.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/Switch.h"
#include "toolkit/TextField.h"

#include <QFontMetrics>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

using namespace brindlet;
using namespace brindlet::test;
using toolkit::IndexPath;

// Account "1" is Main, which is in the ledger without a test adding it, so the accounts added here
// come on top of it.
class AccountSwitcherTest : public ScreenTest {
protected:
    // Works from the home screen, since it taps the button there. EXPECT_NE records a failure but
    // does not stop, so on a wrong screen the caller still gets null.
    AccountSwitchViewController* openSwitcher() {
        tap(home().accountButton);
        auto* switcher = dynamic_cast<AccountSwitchViewController*>(navigation().topViewController());
        EXPECT_NE(switcher, nullptr);
        return switcher;
    }
    // Gives null when the row has no cell or one of another type; the tests dereference the result
    // directly, so the row has to exist.
    AccountSwitchCell* rowOf(AccountSwitchViewController* switcher, int row) {
        return dynamic_cast<AccountSwitchCell*>(switcher->accounttableView->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(AccountSwitcherTest, EveryAccountWithItsBalanceTheCurrentOneCheckedAndTheTotalBelow) {
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    const std::string card = std::to_string(ledger.addAccount("Card"));
    ledger.addRow("Pay", "", "100.00", "1", day(1), "1");
    ledger.addRow("Rent", "", "250.00", "0", day(1), card);
    launch();
    // Moves 40.00 from account 1 to Savings: Main shows 100.00 - 40.00 = 60.00 and Savings 0 +
    // 40.00 = 40.00. With Card at -250.00 the total is -150.00, the same as 100.00 - 250.00
    // without the transfer.
    Transaction::insertNewTransferIntoDatabase(ledger.db(), "40.00", "", "", "", 1, std::stoi(savings));

    AccountSwitchViewController* switcher = openSwitcher();
    EXPECT_EQ(navigationTitle(), "Switch Account");
    ASSERT_EQ(visibleRowCount(switcher->accounttableView), 3);
    int checks = 0;
    // Counts the checkmarks over all three rows, so a second checked row fails the test as surely
    // as a missing one.
    for (int row = 0; row < 3; ++row)
        checks += rowOf(switcher, row)->shownAccessoryType() == toolkit::AccessoryType::Checkmark ? 1 : 0;
    EXPECT_EQ(checks, 1);

    // Binary name order: Card, Main, Savings.
    EXPECT_EQ(rowOf(switcher, 0)->nameLabel->text(), "Card");
    EXPECT_EQ(rowOf(switcher, 0)->explainLabel->text(), "-$250.00");
    EXPECT_EQ(rowOf(switcher, 0)->explainLabel->textColor(), toolkit::rgba(1, 0, 0));
    EXPECT_EQ(rowOf(switcher, 1)->nameLabel->text(), "Main");
    EXPECT_EQ(rowOf(switcher, 1)->shownAccessoryType(), toolkit::AccessoryType::Checkmark);
    EXPECT_EQ(rowOf(switcher, 1)->explainLabel->text(), "$60.00");
    EXPECT_EQ(rowOf(switcher, 1)->explainLabel->textColor(), QColor(Qt::black));
    EXPECT_EQ(rowOf(switcher, 2)->explainLabel->text(), "$40.00");

    auto* footer = dynamic_cast<toolkit::Label*>(switcher->accounttableView->footerView(0));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), "Total: -$150.00"); // the transfer left it as it was
}

namespace {

// Filled by traceStatement, a plain function that can capture nothing; the test registers it with
// a null context, so the list has to live outside the test.
std::vector<std::string> tracedSql;
// SQLite calls this as a statement starts to run. sqlite3_sql() gives the statement's text with
// its parameters unexpanded, and can give null, which is skipped.
int traceStatement(unsigned, void*, void* statement, void*) {
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) tracedSql.emplace_back(sql);
    return 0;
}

} // namespace

// The rows' balances and the footer's total come from one pass over the ledger each showing.
TEST_F(AccountSwitcherTest, OneStatementSumsTheBalancesAndTheTotalEachTimeItShows) {
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    // The comma counts as a decimal separator: 100.10 - 20.05 = 80.05. The fee of 1.00 added at
    // the end of the first round makes the second total 79.05.
    ledger.addRow("Pay", "", "100,10", "1", day(1), "1");
    ledger.addRow("Rent", "", "20.05", "0", day(1), savings);
    launch();
    sqlite3* db = ledger.db()->handle();
    for (const char* expectedTotal : {"Total: $80.05", "Total: $79.05"}) {
        // Without this the second round would count the first round's statements too.
        tracedSql.clear();
        // Tracing covers opening the screen and asking for its footer, so a total computed as late
        // as footerView() is counted as well. It is switched off before the fee is added, which
        // keeps the test's own insert out of the list.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
        AccountSwitchViewController* switcher = openSwitcher();
        auto* footer = dynamic_cast<toolkit::Label*>(switcher->accounttableView->footerView(0));
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text(), expectedTotal);
        EXPECT_EQ(std::count_if(tracedSql.begin(), tracedSql.end(),
                                [](const std::string& sql) { return sql.find("tblTransactions") != std::string::npos; }),
                  1);
        // The next round taps the account button on the home screen, so the switcher has to be
        // gone first.
        navigation().popViewControllerAnimated(false);
        ledger.addRow("Fee", "", "1.00", "0", day(2), savings);
    }
}

TEST_F(AccountSwitcherTest, ChoosingAnAccountReturnsHomeWithItsNameBalanceAndHistory) {
    const std::string savings = std::to_string(ledger.addAccount("Savings"));
    ledger.addRow("Pay", "", "100.00", "1", day(1), "1");
    ledger.addRow("Interest", "", "7.25", "1", day(2), savings);
    launch();
    AccountSwitchViewController* switcher = openSwitcher();
    // Rows are in name order, so with Main and Savings the added account is row 1.
    tapRow(switcher->accounttableView, {0, 1}); // Savings
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(home().accountButton->currentTitle(), "Savings Account");
    EXPECT_EQ(navigationTitle(), "$7.25");
    // Main's "Pay" entry must not show: the history holds the chosen account's entries alone.
    ASSERT_EQ(visibleRowCount(home().historyTableView), 1);
    auto* entry = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(entry->nameLabel->text(), "Interest");
    // The choice is stored in the SetDefault column, which is how it can outlast the launch()
    // below.
    EXPECT_EQ(ledger.scalar("SELECT Name FROM tblAccounts WHERE SetDefault='1'"), "Savings");

    // The current account stays chosen on the next start.
    launch();
    EXPECT_EQ(home().accountButton->currentTitle(), "Savings Account");
}

class PinScreenTest : public ScreenTest {
protected:
    // The PIN row is section 3 of the menu, and the menu has to be flipped into view before it can
    // be tapped. As in openSwitcher(), a wrong screen gives null after a recorded failure.
    LoginViewController* openPinFromMenu() {
        home().flipAction();
        tapRow(home().menuTableView, {3, 0});
        auto* pin = dynamic_cast<LoginViewController*>(navigation().topViewController());
        EXPECT_NE(pin, nullptr);
        return pin;
    }
    PINCustomCell* pinRow() {
        return dynamic_cast<PINCustomCell*>(home().menuTableView->cellForRowAtIndexPath({3, 0}));
    }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    // Lets every PIN check under way answer.
    void finishChecks() {
        // waitForDone() blocks this thread until the pool is idle, so the UI side can take up the
        // answers only afterwards, in settle(). In the other order a check still running would be
        // missed.
        QThreadPool::globalInstance()->waitForDone();
        settle();
    }
    // Asks for the visible controller, which is the PIN screen as long as it covers the home
    // screen. It waits for the condition because the check answers at some later moment.
    bool unlocked() {
        return waitUntil([this] { return navigation().visibleViewController() == &home(); });
    }
    // Types the PIN at the locked start, as a user does, and waits for the screen to go.
    void unlockWith(const QString& pin) {
        type(pin);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(unlocked());
    }
};

TEST_F(PinScreenTest, WithAPinSetOnlyThePinScreenShowsUntilThePinIsTyped) {
    // The PIN has to be stored before launch(), as the start decides whether to show the PIN
    // screen.
    app().savePIN("2468");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(navigation().visibleViewController(), pin);
    EXPECT_TRUE(pin->view()->isVisible());
    EXPECT_EQ(pin->view()->geometry(), navigation().view()->rect()); // over the bar too
    EXPECT_FALSE(pin->switchCtl->isVisible());
    EXPECT_FALSE(pin->textPassword2->isVisible());
    EXPECT_TRUE(pin->textPassword1->hasFocus());
    EXPECT_EQ(pin->textPassword1->echoMode(), QLineEdit::Password);
    // Nothing under it can be reached.
    EXPECT_FALSE(home().earnButton->isEnabled());
    EXPECT_FALSE(navigation().navigationBar()->isEnabled());

    type("1357");
    finishChecks();
    EXPECT_EQ(navigation().visibleViewController(), pin);
    EXPECT_EQ(openAlert(), nullptr); // a wrong PIN says nothing
    // A wrong PIN stays in the field, and typing would add to it: without the clear the next
    // digits would make "1357246".
    pin->textPassword1->clear();
    // The first three digits of the right PIN must not open the app. The "8" then completes
    // "2468", and no button is needed to submit it.
    type("246");
    finishChecks();
    EXPECT_EQ(navigation().visibleViewController(), pin);
    type("8");
    EXPECT_TRUE(unlocked());
    EXPECT_FALSE(pin->view()->isVisible());
    EXPECT_TRUE(home().earnButton->isEnabled());
}

TEST_F(PinScreenTest, WithoutAPinTheAppStartsOnTheHomeScreen) {
    launch();
    EXPECT_EQ(window->loginViewController(), nullptr);
    EXPECT_EQ(navigation().visibleViewController(), &home());
}

TEST_F(PinScreenTest, TheNumberPadOnlyTakesDigits) {
    app().savePIN("12");
    launch();
    LoginViewController* pin = window->loginViewController();
    // The letters are dropped one by one and the digit between them is kept.
    type("a1b");
    EXPECT_EQ(pin->textPassword1->text(), "1");
}

TEST_F(PinScreenTest, SettingAPinFromTheMenu) {
    launch();
    LoginViewController* pin = openPinFromMenu();
    EXPECT_EQ(navigationTitle(), "PIN");
    EXPECT_FALSE(pin->switchCtl->isOn());
    EXPECT_FALSE(pin->textPassword1->isVisible());
    EXPECT_FALSE(pin->textPassword2->isVisible());

    tap(pin->switchCtl);
    EXPECT_TRUE(pin->switchCtl->isOn());
    EXPECT_TRUE(pin->textPassword1->isVisible());
    EXPECT_TRUE(pin->textPassword2->isVisible());
    EXPECT_TRUE(pin->textPassword1->hasFocus());
    EXPECT_EQ(pin->textPassword1->placeholderText(), "Enter PIN");
    EXPECT_EQ(pin->textPassword2->placeholderText(), "Re-enter PIN");

    // Both fields are empty here. The loop below shows that an empty second field alone counts as
    // a mismatch, so this message depends on the first field.
    tapSave();
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "PIN");
    EXPECT_EQ(openAlert()->message(), "Missing PIN");
    // The alert has to be closed before the next one can be told apart from it.
    tap(openAlert()->button(0));

    // Covers a repeat left out and a repeat that differs. setText() replaces what the round before
    // left, so each round starts from the same first field.
    for (const char* second : {"", "4321"}) {
        pin->textPassword1->setText("1234");
        pin->textPassword2->setText(second);
        tapSave();
        ASSERT_NE(openAlert(), nullptr) << second;
        EXPECT_EQ(openAlert()->message(), "PIN's don't match");
        tap(openAlert()->button(0));
        EXPECT_EQ(navigation().topViewController(), pin);
        EXPECT_EQ(pin->textPassword1->text(), "1234");
    }
    // None of the three refused saves may have stored anything.
    EXPECT_EQ(app().getPIN(), "");

    pin->textPassword2->setText("1234");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    // Checked through verifyPIN() because the stored value is a hash and cannot be compared with
    // "1234".
    EXPECT_TRUE(app().verifyPIN("1234"));
    ASSERT_NE(pinRow(), nullptr);
    EXPECT_EQ(pinRow()->explainLabel->text(), "ON");
    EXPECT_EQ(pinRow()->explainLabel->textColor(), toolkit::rgba(0, 0, 1));
}

TEST_F(PinScreenTest, RemovingThePinFromTheMenu) {
    app().savePIN("1234");
    launch();
    unlockWith("1234");
    LoginViewController* pin = openPinFromMenu();
    EXPECT_TRUE(pin->switchCtl->isOn());
    EXPECT_TRUE(pin->textPassword1->isVisible());
    // The fields start empty even though a PIN is set; the stored one is not shown.
    EXPECT_EQ(pin->textPassword1->text(), "");
    EXPECT_EQ(pin->textPassword2->text(), "");

    tap(pin->switchCtl);
    EXPECT_FALSE(pin->textPassword1->isVisible());
    // Saving with the switch off removes the PIN, without asking for the old one or for text in
    // the hidden fields.
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(app().getPIN(), "");
    EXPECT_EQ(pinRow()->explainLabel->text(), "OFF");
    EXPECT_EQ(pinRow()->explainLabel->textColor(), QColor(Qt::black));

    launch();
    EXPECT_EQ(window->loginViewController(), nullptr);
}

TEST_F(PinScreenTest, APinKeptInPlainByAnOlderFileStillLetsTheUserIn) {
    // Writes the row directly, because savePIN() would not leave the digits in plain form.
    ledger.exec("INSERT INTO tblPIN (PIN) VALUES ('9090')");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    unlockWith("9090");
    home().flipAction();
    EXPECT_EQ(pinRow()->explainLabel->text(), "ON");
    EXPECT_NE(app().getPIN(), "9090"); // kept hashed from now on
}

TEST_F(PinScreenTest, EachOpeningFromTheMenuStartsFresh) {
    launch();
    LoginViewController* pin = openPinFromMenu();
    tap(pin->switchCtl);
    // Leaves the switch on and digits in the field, so that anything carried over to the next
    // opening would show.
    type("55");
    EXPECT_EQ(pin->textPassword1->text(), "55");
    tap(navigation().navigationBar()->leftButton()); // back, without saving
    settle();
    EXPECT_EQ(app().getPIN(), "");
    LoginViewController* again = openPinFromMenu();
    EXPECT_FALSE(again->switchCtl->isOn());
    EXPECT_EQ(again->textPassword1->text(), "");
}

TEST_F(PinScreenTest, ChangingThePinFromTheMenu) {
    app().savePIN("1111");
    launch();
    unlockWith("1111");
    LoginViewController* pin = openPinFromMenu();
    type("2222"); // the first field has the keyboard at once
    EXPECT_EQ(pin->textPassword1->text(), "2222");
    // Tab is what moves the keyboard to the second field; the digits typed next have to land
    // there.
    pressKey(Qt::Key_Tab);
    type("2222");
    EXPECT_EQ(pin->textPassword2->text(), "2222");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_TRUE(app().verifyPIN("2222"));
    EXPECT_FALSE(app().verifyPIN("1111"));

    launch();
    LoginViewController* entry = window->loginViewController();
    ASSERT_NE(entry, nullptr);
    // The replaced PIN must no longer open the app after a restart, and finishChecks() makes sure
    // its check has answered before the screen is judged.
    type("1111");
    finishChecks();
    EXPECT_EQ(navigation().visibleViewController(), entry);
    entry->textPassword1->clear();
    unlockWith("2222");
}

TEST_F(PinScreenTest, OpenedFromTheMenuTheFirstFieldTakesDigitsAtOnceEveryTime) {
    app().savePIN("1111");
    launch();
    unlockWith("1111");
    // Opens the form twice, since focus that works at the first opening can be lost at the second.
    // Different digits show that the second round's text is its own.
    for (const QString& digits : {QString("12"), QString("34")}) {
        LoginViewController* pin = openPinFromMenu();
        EXPECT_EQ(focusedControl(), pin->textPassword1);
        type(digits);
        EXPECT_EQ(pin->textPassword1->text(), digits);
        tap(navigation().navigationBar()->leftButton()); // back, without saving
    }
    EXPECT_TRUE(app().verifyPIN("1111"));
}

TEST_F(PinScreenTest, ThePlaceholderStaysInViewUntilTheFirstDigit) {
    app().savePIN("2468");
    launch();
    toolkit::TextField* field = window->loginViewController()->textPassword1;
    ASSERT_TRUE(field->hasFocus());
    // The columns of the field with anything drawn in its middle: text, or only the caret.
    auto inkedColumns = [field] {
        // Renders the field as it looks now. The margins in the loops keep its edges out of the
        // count.
        const QImage face = field->grab().toImage();
        int columns = 0;
        for (int x = 10; x < face.width() - 40; ++x) {
            bool inked = false;
            // Stops at the first dark pixel, so a column counts once however much is drawn in it.
            // Lightness runs from 0 to 255, and below 200 counts as drawn.
            for (int y = 8; y < face.height() - 8 && !inked; ++y) inked = face.pixelColor(x, y).lightness() < 200;
            columns += inked ? 1 : 0;
        }
        return columns;
    };
    EXPECT_TRUE(field->isShowingPlaceholder());
    EXPECT_GT(inkedColumns(), 60); // "Enter PIN", not a blank white box
    type("2");
    EXPECT_FALSE(field->isShowingPlaceholder());
    EXPECT_LT(inkedColumns(), 30); // one masked digit and the caret
}

// The caret of the empty centred field stands where the placeholder starts, not inside it.
TEST_F(PinScreenTest, TheCaretStandsAtTheStartOfThePlaceholder) {
    app().savePIN("2468");
    launch();
    toolkit::TextField* field = window->loginViewController()->textPassword1;
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(field->isShowingPlaceholder());
    const int placeholder = QFontMetrics(field->font()).horizontalAdvance(field->placeholderText());
    // Centred text leaves half of the spare width on each side: a field 300 wide with a
    // placeholder 80 wide starts it at 110.
    const int start = (field->width() - placeholder) / 2;
    const std::optional<int> caret = caretColumn(field);
    ASSERT_TRUE(caret.has_value()) << "a field with the keyboard shows its caret";
    EXPECT_NEAR(*caret, start, 4) << "the placeholder spans " << start << " to " << start + placeholder;
    type("2");
    const std::optional<int> typed = caretColumn(field);
    ASSERT_TRUE(typed.has_value());
    // A single centred digit reaches half its width past the middle, and the caret stands behind
    // it.
    EXPECT_GT(*typed, field->width() / 2) << "after the digit, centred";
}

TEST_F(PinScreenTest, TypingNeverWaitsForThePinCheck) {
    app().savePIN("2468");
    launch();
    LoginViewController* pin = window->loginViewController();
    // Keys as they arrive, with no time for the event loop in between.
    qsizetype typed = 0;
    for (const char* digit : {"2", "4", "6", "8"}) {
        QTest::keyClicks(&window->window(), digit);
        // The expected length grows with each key, from 1 to 4, so one late digit fails at the key
        // that caused it.
        EXPECT_EQ(pin->textPassword1->text().size(), ++typed);
    }
    EXPECT_EQ(pin->textPassword1->text(), "2468"); // every keystroke is in the field at once
    // The checks run beside the UI thread; the screen is still up until one answers.
    EXPECT_GE(QThreadPool::globalInstance()->activeThreadCount(), 1);
    EXPECT_EQ(navigation().visibleViewController(), pin);
    EXPECT_TRUE(unlocked()); // and it goes the moment the right PIN's check answers
    // The PIN does not stay in the field once the screen has gone.
    EXPECT_EQ(pin->textPassword1->text(), "");
}
