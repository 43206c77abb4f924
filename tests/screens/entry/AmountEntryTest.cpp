/*
 * Drives the amount screens for spendings and earnings with taps and key presses, then reads the
 * saved row back from the database. The seeded categories cover both routes to these screens: Food
 * leads through its subcategory list, while Groceries and Salary go straight to the amount. An
 * entry's date lives in the application object from the moment the screen opens, and the date
 * editor works on that same value. Locale changes reach beyond a single screen, so the tests that
 * switch to de_DE set en_US again at their end.
 */
#include "screens/entry/EntryScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "screens/home/EditingViewController.h"
#include "toolkit/Pickers.h"

#include <cmath>

using namespace brindlet;
using namespace brindlet::test;

class AmountEntryTest : public EntryScreenTest {
protected:
    void SetUp() override {
        // The second argument tells a spending category ("0") from an earning one ("1"), and the
        // last one turns subcategories on or off. The two spending budgets add up to 150.00, on
        // which the totals checked below depend.
        ledger.addCategory("Food", "0", "100.00");
        ledger.addSubCategory("Food", "Lunch", "0");
        ledger.addCategory("Groceries", "0", "50.00", "1", "1", "0");
        ledger.addCategory("Salary", "1", "", "1", "1", "0");
        ledger.addCategory("Other", "1", "", "1", "1", "1");
        ledger.addSubCategory("Other", "Sales", "1");
    }
    // Spend, Food, Lunch: the amount screen of a spending with a subcategory.
    EditingGetAmountViewController* openLunch() {
        // Row 0 is Food and row 1 is Groceries. The tests come here from the home screen, reached
        // either by a save or by popping to the root.
        tapRow(openSpend()->categorytableView(), {0, 0});
        tapRow(top<SpendSubCatViewController>()->subcategorytableView(), {0, 0});
        return top<EditingGetAmountViewController>();
    }
    EditingViewController* dateEditor() { return top<EditingViewController>(); }
    // Reads an SQL expression from the row with the highest ID, taken as the newest entry whatever
    // its date. Several columns can be joined into one string; a NULL among them would make the
    // whole result NULL, so such a comparison also shows that each part is set.
    std::string stored(const std::string& columns) {
        return column(columns, "tblTransactions", "ID = (SELECT max(ID) FROM tblTransactions)");
    }
};

TEST_F(AmountEntryTest, ASpendFromTapToDisplay) {
    launch();
    EditingGetAmountViewController* amount = openLunch();
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(navigationTitle(), "Amount");
    EXPECT_TRUE(amount->textField->hasFocus());
    EXPECT_EQ(amount->textField->placeholderText(), "Amount");
    EXPECT_EQ(amount->textPayeeField->placeholderText(), "Payee/From");
    EXPECT_EQ(amount->textMemoField->placeholderText(), "Memo");
    EXPECT_EQ(amount->textCheckField->placeholderText(), "Check #");

    // Return walks amount, check number, payee, memo, and saves in the memo.
    type("12.5");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(amount->textCheckField->hasFocus());
    type("104");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(amount->textPayeeField->hasFocus());
    type("Deli");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(amount->textMemoField->hasFocus());
    type("with Ann");
    pressKey(Qt::Key_Return);

    // Comparing with the home controller itself shows that the save unwound the whole stack, not
    // just one screen.
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(stored("category || '|' || subcategory || '|' || amount || '|' || payee || '|' || memo || '|' || "
                     "checknum || '|' || income || '|' || accountid"),
              "Food|Lunch|12.50|Deli|with Ann|104|0|1");
    // No transactions were seeded, so the balance in the title is this one spending.
    EXPECT_EQ(navigationTitle(), "-$12.50");
    ASSERT_EQ(visibleRowCount(home().historyTableView), 1);
    auto* row = dynamic_cast<HistoryCustomCell*>(home().historyTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLabel->text(), "Food  (Lunch)");

    // The spend categories screen shows it next time.
    SpendCatViewController* spend = openSpend();
    EXPECT_EQ(spend->spendamountLabel->text(), "$12.50");
    // Budgets of 100.00 and 50.00 less the 12.50 just spent.
    EXPECT_EQ(spend->leftoveramountLabel->text(), "$137.50");
}

// Each case ends either in a stored text or in the alert. Normalising gives two decimals and drops
// a lone zero before the separator, so "0.5" becomes ".50" and "0" becomes ".00". The separator is
// the locale's own: "12,5" is a number in de_DE and "12.5" is not. Grouped digits and currency
// signs are refused too.
TEST_F(AmountEntryTest, AmountsAreNormalisedAndAnythingButANumberIsRefused) {
    launch();
    struct Case {
        const char* locale;
        const char* typed;
        const char* stored; // nullptr: refused with the alert
    };
    const Case cases[] = {
        {"en_US", "12.5", "12.50"}, {"en_US", "0", ".00"},      {"en_US", "0.5", ".50"},     {"en_US", "-3", "-3.00"},
        {"en_US", "abc", nullptr},  {"en_US", "", nullptr},     {"en_US", "1,000", nullptr}, {"en_US", "$5", nullptr},
        {"de_DE", "12,5", "12,50"}, {"de_DE", "12.5", nullptr}, {"de_DE", "0", ",00"},
    };
    for (const Case& c : cases) {
        // All cases share the same lines, so the trace tells which one failed.
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        format::setDeviceLocale(c.locale);
        EditingGetAmountViewController* amount = openLunch();
        ASSERT_NE(amount, nullptr);
        type(c.typed);
        typeInto(amount->textMemoField, "kept");
        // Accepted cases leave their rows behind, four of them by the time "abc" is tried, so a
        // refusal is checked against the count just before it.
        const std::string before = ledger.scalar("SELECT count(*) FROM tblTransactions");
        tapSave();
        if (c.stored) {
            EXPECT_EQ(openAlert(), nullptr);
            EXPECT_EQ(stored("amount"), c.stored);
            // An accepted entry has already led back to the home screen; only a refused one needs
            // the pop at the end of the loop.
            continue;
        }
        toolkit::AlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Spend Amount");
        EXPECT_EQ(alert->message(), "Invalid Entry");
        EXPECT_EQ(alert->buttonTitles(), QStringList{"OK"});
        tap(alert->button(0));
        EXPECT_EQ(top<EditingGetAmountViewController>(), amount); // nothing stored, nothing cleared
        EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblTransactions"), before);
        EXPECT_EQ(amount->textField->text(), c.typed);
        EXPECT_EQ(amount->textMemoField->text(), "kept");
        // The refused entry is still open, and the next case has to start from home.
        navigation().popToRootViewControllerAnimated(false);
        settle();
    }
    format::setDeviceLocale("en_US");
}

TEST_F(AmountEntryTest, TheLastValueButtonOffersTheLastAmountOfTheSameCategoryAndSubcategory) {
    launch();
    EditingGetAmountViewController* amount = openLunch();
    EXPECT_EQ(amount->lastvalueButton->currentTitle(), ".00"); // never used: "0.00", normalised
    EXPECT_EQ(amount->textPayeeField->text(), "");
    tap(amount->lastvalueButton);
    EXPECT_EQ(amount->textField->text(), ".00");
    // Taking the offered amount moves the focus to the check number, just as Return in the amount
    // field does.
    EXPECT_TRUE(amount->textCheckField->hasFocus());
    tapSave();
    EXPECT_EQ(stored("amount"), ".00");

    // The last argument is the account. Entries made on the screen go to account 1, so this row
    // shows that the offer is not limited to that account.
    const int64_t key = ledger.addRow("Food", "Lunch", "7.25", "0", day(400), "2"); // the latest, of any account
    // The row is added without a payee, so the returned ID is used to fill it in.
    ledger.exec("UPDATE tblTransactions SET payee='Deli' WHERE ID=" + std::to_string(key));
    // Inserted last, so a lookup by newest row that ignored the subcategory would offer 99.00.
    ledger.addRow("Food", "", "99.00", "0", day(10)); // another subcategory
    amount = openLunch();
    EXPECT_EQ(amount->lastvalueButton->currentTitle(), "7.25");
    EXPECT_EQ(amount->textPayeeField->text(), "Deli");
    tap(amount->lastvalueButton);
    EXPECT_EQ(amount->textField->text(), "7.25");

    // A stored amount is read by its own separator: where "," separates decimals, the "0.00" of
    // a first use and the "7.25" typed under "." are offered as that locale writes them, and
    // taken up, they save.
    navigation().popToRootViewControllerAnimated(false);
    format::setDeviceLocale("de_DE");
    // Groceries has no entries yet, so its offer comes from the fixed "0.00".
    tapRow(openSpend()->categorytableView(), {0, 1});
    EXPECT_EQ(top<EditingGetAmountViewController>()->lastvalueButton->currentTitle(), ",00");
    navigation().popToRootViewControllerAnimated(false);
    amount = openLunch();
    EXPECT_EQ(amount->lastvalueButton->currentTitle(), "7,25");
    tap(amount->lastvalueButton);
    tapSave();
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_EQ(stored("amount"), "7,25");
    format::setDeviceLocale("en_US");
}

TEST_F(AmountEntryTest, TheDateRowOpensTheFieldEditorAtNowAndTheChosenDateIsStored) {
    launch();
    // An earlier entry with a payee, so that the return from the date editor has something to read
    // again.
    const int64_t key = ledger.addRow("Food", "Lunch", "1.00", "0", day(1));
    ledger.exec("UPDATE tblTransactions SET payee='Deli' WHERE ID=" + std::to_string(key));
    EditingGetAmountViewController* amount = openLunch();
    const double opened = app().tempCreateDate();
    // Dates are in seconds; the five allow for the time between opening the screen and reading the
    // clock.
    EXPECT_LE(std::abs(opened - currentDateValue()), 5.0);
    // Fetches the cell on each call, so the text is current after the date has changed.
    auto rowText = [&] { return amount->dateTableView->cellForRowAtIndexPath({0, 0})->textLabel()->text(); };
    EXPECT_EQ(rowText().toStdString(), format::dateText(opened, format::DateStyle::Long, format::DateStyle::Short));
    EXPECT_EQ(amount->dateTableView->cellForRowAtIndexPath({0, 0})->shownAccessoryType(),
              toolkit::AccessoryType::DisclosureIndicator);

    type("4");
    typeInto(amount->textPayeeField, "Typed payee");
    typeInto(amount->textMemoField, "memo");
    typeInto(amount->textCheckField, "12");
    tapRow(amount->dateTableView, {0, 0});
    EditingViewController* editor = dateEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(navigationTitle(), "Create Date");
    EXPECT_EQ(editor->textField->placeholderText(), "Create Date");
    EXPECT_EQ(editor->dataMode(), EditingViewController::DataMode::CreateDate);
    EXPECT_TRUE(editor->datePicker->isVisible());
    EXPECT_LE(std::abs(editor->datePicker->date() - currentDateValue()), 5.0);

    // Two days on, and Save: the entry will carry that date.
    tap(editor->datePicker->wheels()->wheel(toolkit::DatePicker::Day));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    const double chosen = editor->datePicker->date();
    // Two days are 172800 seconds. The 120 leave room for the picker having started somewhat later
    // than the amount screen.
    EXPECT_NEAR(chosen - opened, 2 * 86400.0, 120.0);
    tapSave();
    EXPECT_EQ(top<EditingGetAmountViewController>(), amount);
    EXPECT_EQ(app().tempCreateDate(), chosen);
    EXPECT_EQ(rowText().toStdString(), format::dateText(chosen, format::DateStyle::Long, format::DateStyle::Short));
    // Coming back reads the last payee again, and keeps the rest.
    EXPECT_EQ(amount->textPayeeField->text(), "Deli");
    EXPECT_EQ(amount->textField->text(), "4");
    EXPECT_EQ(amount->textMemoField->text(), "memo");
    EXPECT_EQ(amount->textCheckField->text(), "12");

    // A second time the editor starts at now again; Cancel changes nothing.
    tapRow(amount->dateTableView, {0, 0});
    EXPECT_LE(std::abs(dateEditor()->datePicker->date() - currentDateValue()), 5.0);
    tapCancel();
    EXPECT_EQ(app().tempCreateDate(), chosen);
    tapSave();
    EXPECT_NEAR(std::stod(stored("date")), chosen, 0.001);
}

TEST_F(AmountEntryTest, AnEntryCarriesTheTimeItsScreenWasOpenedNotTheTimeOfSaving) {
    launch();
    // Cleared first, so that a value above zero can only come from opening the screen.
    app().setTempCreateDate(0);
    EditingGetAmountViewController* amount = openLunch();
    const double opened = app().tempCreateDate();
    EXPECT_GT(opened, 0);
    // Puts at least 0.05 seconds between opening and saving, well beyond the 0.001 allowed below.
    // Without the wait, a date taken at saving might pass as well.
    QTest::qWait(50);
    type("3");
    tap(amount->lastvalueButton); // a tap here changes the amount, not the date
    typeInto(amount->textField, "3");
    tapSave();
    EXPECT_NEAR(std::stod(stored("date")), opened, 0.001);
    EXPECT_LT(opened, currentDateValue());
}

TEST_F(AmountEntryTest, ACategoryWithoutSubcategoriesStoresAnEmptySubcategory) {
    launch();
    tapRow(openSpend()->categorytableView(), {0, 1}); // Groceries
    type("8");
    tapSave();
    // The empty part between the bars is an empty string; a NULL subcategory would have blanked
    // the whole result.
    EXPECT_EQ(stored("category || '|' || subcategory || '|' || amount || '|' || income"), "Groceries||8.00|0");
}

TEST_F(AmountEntryTest, AnEarningFromACategoryWithoutSubcategories) {
    launch();
    IncomeCatViewController* earn = openEarn();
    ASSERT_NE(earn, nullptr);
    tapRow(earn->categorytableView(), {0, 1}); // Salary: subcategories off
    auto* amount = top<EditingGetIncomeAmountViewController>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(navigationTitle(), "Amount");
    EXPECT_EQ(amount->subCategory()->category(), "Salary");
    EXPECT_EQ(amount->dateTableView->geometry(), QRect(10, 47, 300, 100));

    tapSave(); // nothing typed
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->title(), "Earn Amount");
    EXPECT_EQ(openAlert()->message(), "Invalid Entry");
    tap(openAlert()->button(0));
    // Typed without tapping the field first, so the amount must have the focus again once the
    // alert is closed.
    type("1500");
    typeInto(amount->textPayeeField, "Acme");
    tapSave();
    EXPECT_EQ(navigation().topViewController(), &home());
    EXPECT_EQ(stored("category || '|' || subcategory || '|' || amount || '|' || payee || '|' || income"),
              "Salary||1500.00|Acme|1");
    // The title groups the digits and shows the currency, while the stored text stays plain.
    EXPECT_EQ(navigationTitle(), "$1,500.00");

    // The last earning of the pair is offered next time, not a spending's.
    ledger.addRow("Salary", "", "3.00", "0", day(400));
    tapRow(openEarn()->categorytableView(), {0, 1});
    EXPECT_EQ(top<EditingGetIncomeAmountViewController>()->lastvalueButton->currentTitle(), "1500.00");
    EXPECT_EQ(top<EditingGetIncomeAmountViewController>()->textPayeeField->text(), "Acme");
}
