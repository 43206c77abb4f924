/*
 * Drives the transfer screen from the home screen's options sheet and checks the two ledger
 * entries a transfer leaves: one out of the From account, one into the To account. A test fills
 * the ledger, launches, opens the screen with openTransfer() and saves or cancels through the
 * navigation bar, then reads the result from the file and from the home screen. The date passes
 * from the application's temporary create date to both entries, and may be changed by a date
 * editor pushed on top. Refused input and failed writes must leave the file untouched and the
 * screen open.
 */
#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/accounts/EditingGetTransferAmountViewController.h"
#include "screens/home/AccountSwitchViewController.h"
#include "screens/home/EditingViewController.h"
#include "support/SqlFaults.h"

#include <QTest>

#include <iomanip>
#include <sstream>

using namespace brindlet;
using namespace brindlet::test;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// A date value as an SQL literal that reads back as the same double.
std::string sqlNumber(double value) {
    std::ostringstream text;
    // Streams print six significant digits by default, which would round the date so that an
    // equality test in SQL finds nothing. Seventeen digits are enough to restore any double
    // exactly.
    text << std::setprecision(17) << value;
    return text.str();
}

} // namespace

class TransferScreenTest : public ScreenTest {
protected:
    // The options sheet's Transfer, as a user chooses it.
    EditingGetTransferAmountViewController* openTransfer() {
        // The home screen must be on top here, since the same bar position is Cancel on the
        // transfer screen.
        tap(navigation().navigationBar()->leftButton());
        toolkit::ActionSheet* sheet = openSheet();
        EXPECT_NE(sheet, nullptr);
        if (!sheet) return nullptr;
        tap(sheet->button(1));
        auto* screen = dynamic_cast<EditingGetTransferAmountViewController*>(navigation().topViewController());
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    void typeAmount(EditingGetTransferAmountViewController* screen, const QString& amount) {
        // type() names no target, so the tap gives the field the focus first. Clearing it then
        // removes what an earlier round of a loop left.
        tap(screen->textField);
        screen->textField->clear();
        type(amount);
    }
    // Save and Cancel act on the top screen. While the date editor is open they answer that
    // editor, not the transfer.
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }
    EditingViewController* dateEditor() {
        return dynamic_cast<EditingViewController*>(navigation().topViewController());
    }
    // Ordered by ID, so the rows come in the order they were written: the outgoing leg first, then
    // the incoming one.
    Rows legs() {
        return ledger.rows("SELECT amount, income, payee, memo, AccountID FROM tblTransactions ORDER BY ID");
    }
    std::string dateRowText(EditingGetTransferAmountViewController* screen) {
        return screen->dateTableView->cellForRowAtIndexPath({0, 0})->textLabel()->text().toStdString();
    }
};

// The amount and the memo stand side by side, equally wide, together as wide as the date row.
TEST_F(TransferScreenTest, TheMemoFieldIsAsWideAsTheAmountField) {
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    const QRect amount = screen->textField->geometry();
    const QRect memo = screen->textMemoField->geometry();
    toolkit::TableViewCell* date = screen->dateTableView->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(date, nullptr);
    // The cell's own position is relative to the table, so it is mapped to the screen's view
    // before its edges are compared with those of the two fields.
    const QRect dateRow(date->mapTo(screen->view(), QPoint(0, 0)), date->size());
    EXPECT_EQ(memo.width(), amount.width());
    EXPECT_EQ(memo.top(), amount.top());
    EXPECT_LT(amount.right(), memo.left());
    EXPECT_EQ(amount.left(), dateRow.left());
    EXPECT_EQ(memo.right(), dateRow.right());
}

// Savings is added first but Card comes first by name, so the preselected To account shows that
// the list's order counts and not the age of the account.
TEST_F(TransferScreenTest, FromIsTheCurrentAccountAndToTheFirstOtherInListOrder) {
    const int64_t savings = ledger.addAccount("Savings");
    const int64_t card = ledger.addAccount("Card");
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigationTitle(), "Transfer");
    EXPECT_EQ(screen->textField->placeholderText(), "Amount");
    EXPECT_FALSE(screen->textPayeeField->isVisible());
    EXPECT_FALSE(screen->textCheckField->isVisible());
    toolkit::PickerView* picker = screen->datamodePickerView;
    ASSERT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->titleForRow(0, 0), "Card");
    // The row comes first and the column second: this is the third row of the To column. tapRow()
    // takes its arguments in the same order.
    EXPECT_EQ(picker->titleForRow(2, 1), "Savings");
    EXPECT_EQ(picker->selectedRowInComponent(0), 1); // Main, the current account
    EXPECT_EQ(picker->selectedRowInComponent(1), 0); // Card, first of the others
    EXPECT_EQ(screen->labelFrom->text(), "Main");
    EXPECT_EQ(screen->labelTo->text(), "Card");
    EXPECT_EQ(screen->fromAccountID(), 1);
    EXPECT_EQ(screen->toAccountID(), card);

    // Turning a column chooses its account.
    picker->tapRow(2, 1);
    EXPECT_EQ(screen->labelTo->text(), "Savings");
    EXPECT_EQ(screen->toAccountID(), savings);
}

// With no other account to offer, To falls back to the current account instead of staying empty.
TEST_F(TransferScreenTest, WithOneAccountBothSidesShowIt) {
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    EXPECT_EQ(screen->labelFrom->text(), "Main");
    EXPECT_EQ(screen->labelTo->text(), "Main");
    EXPECT_EQ(screen->fromAccountID(), 1);
    EXPECT_EQ(screen->toAccountID(), 1);
}

TEST_F(TransferScreenTest, SaveRecordsBothLegsAndGoesHomeWithEachBalanceMoved) {
    const int64_t savings = ledger.addAccount("Savings");
    ledger.addRow("Pay", "", "100.00", "1", day(1));
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    typeAmount(screen, "25");
    tap(screen->textMemoField);
    type("rainy day");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    // Both legs store the same positive amount, and the income flag tells the direction: "0"
    // leaves Main, "1" enters Savings. The payee names the account on the other side, and the memo
    // is copied to both.
    EXPECT_EQ(legs(), (Rows{{"100.00", "1", "", "", "1"},
                            {"25.00", "0", "To Savings", "rainy day", "1"},
                            {"25.00", "1", "From Main", "rainy day", std::to_string(savings)}}));
    // 100.00 received less the 25.00 sent leaves 75.00. The home screen shows it without a new
    // launch().
    EXPECT_EQ(navigationTitle(), "$75.00");
    // Three entries are in the file, but the history lists only those of the current account: the
    // pay and the outgoing leg.
    ASSERT_EQ(home().historyTableView->numberOfRowsInSection(0), 2);
    auto* leg = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(leg, nullptr);
    ASSERT_NE(leg->payeeLabel, nullptr);
    EXPECT_EQ(leg->payeeLabel->text(), "To Savings");

    tap(home().accountButton);
    auto* switcher = dynamic_cast<AccountSwitchViewController*>(navigation().topViewController());
    ASSERT_NE(switcher, nullptr);
    auto balanceOf = [&](int row) {
        return dynamic_cast<AccountSwitchCell*>(switcher->accounttableView->cellForRowAtIndexPath({0, row}))
            ->explainLabel->text();
    };
    // The switcher lists by name, so row 0 is Main and row 1 is Savings, whose balance is just the
    // 25.00 received.
    EXPECT_EQ(balanceOf(0), "$75.00");
    EXPECT_EQ(balanceOf(1), "$25.00");
}

TEST_F(TransferScreenTest, AmountsAreRecordedWithTwoDecimalsNegativeAndSameAccountIncluded) {
    struct Case {
        QString typed;
        std::string stored;
        bool sameAccount;
    };
    const int64_t savings = ledger.addAccount("Savings");
    launch();
    // Stored amounts are text with exactly two decimals: 3.456 is rounded to 3.46, and 0.5 loses
    // its leading zero and becomes .50. A minus sign is kept in both legs.
    for (const Case& c : {Case{"12.5", "12.50", false}, Case{"3.456", "3.46", false}, Case{"-5", "-5.00", false},
                          Case{"0.5", ".50", false}, Case{"7", "7.00", true}}) {
        // Each round starts from an empty table, so that the query below finds only the two legs
        // just saved.
        ledger.exec("DELETE FROM tblTransactions");
        EditingGetTransferAmountViewController* screen = openTransfer();
        ASSERT_NE(screen, nullptr);
        // To starts at Savings, the first other account, so a transfer within Main has to be
        // chosen by hand.
        if (c.sameAccount) screen->datamodePickerView->tapRow(0, 1); // Main to Main
        typeAmount(screen, c.typed);
        tapSave();
        EXPECT_EQ(navigation().topViewController(), &home()) << c.typed.toStdString();
        const std::string to = c.sameAccount ? "1" : std::to_string(savings);
        EXPECT_EQ(ledger.rows("SELECT amount, AccountID FROM tblTransactions ORDER BY ID"),
                  (Rows{{c.stored, "1"}, {c.stored, to}}))
            << c.typed.toStdString();
    }
}

TEST_F(TransferScreenTest, AnAmountThatIsNoNumberIsRefusedAndNothingIsStored) {
    ledger.addAccount("Savings");
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    tap(screen->textMemoField);
    type("kept");
    // Nothing typed, letters, a second decimal point and a thousands separator are refused alike;
    // 1,000 is not read as one thousand.
    for (const QString& typed : {QString(), QStringLiteral("abc"), QStringLiteral("1.2.3"), QStringLiteral("1,000")}) {
        typeAmount(screen, typed);
        tapSave();
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr) << typed.toStdString();
        EXPECT_EQ(alert->title(), "Transfer Amount");
        EXPECT_EQ(alert->message(), "Invalid Entry");
        EXPECT_EQ(alert->buttonTitles(), (QStringList{"OK"}));
        tap(alert->button(0));
        EXPECT_EQ(navigation().topViewController(), screen);
        EXPECT_EQ(screen->textField->text(), typed); // the entries stay
        // The memo was typed once before the loop, so it has to survive all the refusals.
        EXPECT_EQ(screen->textMemoField->text(), "kept");
    }
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
}

TEST_F(TransferScreenTest, CancelRecordsNothing) {
    ledger.addAccount("Savings");
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    typeAmount(screen, "25");
    tapCancel();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
}

TEST_F(TransferScreenTest, ReturnLetsGoOfTheKeyboardAndInsertsNothing) {
    ledger.addAccount("Savings");
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    EXPECT_EQ(focusedControl(), nullptr); // the picker is in view, no keyboard over it
    typeAmount(screen, "25");
    // Return only gives up the focus on this screen. It neither saves, as it does in the account
    // name editor, nor adds a character to the text.
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(screen->textField->hasFocus());
    EXPECT_EQ(screen->textField->text(), "25");
    tap(screen->textMemoField);
    type("note");
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(screen->textMemoField->hasFocus());
    EXPECT_EQ(screen->textMemoField->text(), "note");
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "0");
}

// The transfer carries the date of the screen's opening, unless the date row picked another.
TEST_F(TransferScreenTest, TheDateIsTheOpeningsUnlessTheDateRowChangesIt) {
    ledger.addAccount("Savings");
    launch();
    // A stale date is planted so that the test notices if the screen opens with it instead of
    // setting the current time.
    app().setTempCreateDate(day(1)); // what an earlier screen left
    const double before = currentDateValue();
    EditingGetTransferAmountViewController* screen = openTransfer();
    const double opened = app().tempCreateDate();
    EXPECT_GE(opened, before);
    // The opening time must lie between two clock readings, one taken before the screen opened and
    // one now.
    EXPECT_LE(opened, currentDateValue());
    EXPECT_EQ(dateRowText(screen), format::dateText(opened, format::DateStyle::Long, format::DateStyle::Short));
    EXPECT_EQ(screen->dateTableView->cellForRowAtIndexPath({0, 0})->shownAccessoryType(),
              toolkit::AccessoryType::DisclosureIndicator);

    // Opening the row and cancelling changes nothing.
    tapRow(screen->dateTableView, {0, 0});
    ASSERT_NE(dateEditor(), nullptr);
    EXPECT_EQ(navigationTitle(), "Create Date");
    tapCancel();
    EXPECT_EQ(navigation().topViewController(), screen);
    typeAmount(screen, "5");
    // Lets the clock move on, so that a save which took the current time instead of the opening's
    // would store a different value and the count below would be 0.
    QTest::qWait(20);
    tapSave();
    // Two, because both legs carry the same date.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE date=" + sqlNumber(opened)), "2");
}

TEST_F(TransferScreenTest, ADatePickedOnTheRowIsShownAndRecorded) {
    ledger.addAccount("Savings");
    launch();
    EditingGetTransferAmountViewController* screen = openTransfer();
    tapRow(screen->dateTableView, {0, 0});
    ASSERT_NE(dateEditor(), nullptr);
    toolkit::PickerView* wheels = dateEditor()->datePicker->wheels();
    EXPECT_EQ(wheels->titleForRow(wheels->selectedRowInComponent(0), 0), "Today");
    wheels->tapRow(wheels->selectedRowInComponent(0) - 3, 0);
    // Read before saving, because dateEditor() returns null once the editor has closed.
    const double picked = dateEditor()->datePicker->date();
    // Saves the date editor and returns to the transfer screen; nothing is recorded until the
    // second tapSave() below.
    tapSave();
    EXPECT_EQ(navigation().topViewController(), screen);
    EXPECT_EQ(dateRowText(screen), format::dateText(picked, format::DateStyle::Long, format::DateStyle::Short));

    // The row opens at now again, not at the date picked before.
    tapRow(screen->dateTableView, {0, 0});
    EXPECT_EQ(dateEditor()->datePicker->wheels()->titleForRow(
                  dateEditor()->datePicker->wheels()->selectedRowInComponent(0), 0),
              "Today");
    // Cancelling this second visit must leave the date picked on the first one in force, as the
    // count at the end confirms.
    tapCancel();

    typeAmount(screen, "5");
    tapSave();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions WHERE date=" + sqlNumber(picked)), "2");
}

// Both legs are one unit: when the second cannot be written the file stays as it was and the
// screen stays with what was typed.
TEST_F(TransferScreenTest, ATransferWhoseSecondLegFailsLeavesTheFileAsItWas) {
    ledger.addAccount("Savings");
    ledger.addRow("Pay", "", "100.00", "1", day(1));
    // Only the incoming leg has a payee starting with "From ", so the outgoing one is already
    // inserted when the trigger fires and has to be rolled back.
    ledger.exec("CREATE TRIGGER refuse_second_leg BEFORE INSERT ON tblTransactions WHEN NEW.payee LIKE 'From %' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    launch();
    const Rows before = ledger.snapshot();
    EditingGetTransferAmountViewController* screen = openTransfer();
    typeAmount(screen, "25");
    tapSave();
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Could Not Save Transfer");
    tap(openAlert()->button(0));
    EXPECT_EQ(navigation().topViewController(), screen);
    // The typed amount must survive the failure, since the retry below saves without typing it
    // again.
    EXPECT_EQ(screen->textField->text(), "25");
    EXPECT_EQ(ledger.snapshot(), before);

    // With the trigger gone the same screen can save, which also shows that the failed attempt
    // left no transaction open in its way.
    ledger.exec("DROP TRIGGER refuse_second_leg");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    // The pay entry and the two legs; a leg left over from the failed attempt would make it four.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), "3");
}
