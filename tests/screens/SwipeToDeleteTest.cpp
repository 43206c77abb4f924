// A swipe shows the red Delete button at the row's right end: the row makes room for it, so
// every text the row shows stands beside the button, never under it, and every figure and date
// stays whole (a long name may end in "…" in the narrower room).
#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressView.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <functional>

using namespace brindlet;
using namespace brindlet::test;

namespace {

class SwipeToDeleteTest : public ScreenTest {
protected:
    // Leaves launch() to the test, which starts anew for each case. The UPDATE has no WHERE and
    // runs between the two addRow() calls, so payee, memo and check number miss the Consulting
    // Income entry.
    void SetUp() override {
        ledger.addCategory("Household Supplies", "0", "1500.00");
        ledger.addCategory("Consulting Income", "1", "0");
        ledger.addSubCategory("Household Supplies", "Cleaning and Laundry", "0");
        ledger.addRow("Household Supplies", "Cleaning and Laundry", "1234.56", "0", day(40));
        ledger.exec("UPDATE tblTransactions SET payee='Department Store', memo='spring cleaning', checknum='1042'");
        ledger.addRow("Consulting Income", "", "12345.67", "1", day(41));
    }

    template <class Screen> Screen* top() { return dynamic_cast<Screen*>(navigation().topViewController()); }

    // What overlaps the Delete button, or is cut short, of the row that shows it.
    static QStringList hiddenParts(toolkit::TableView* table) {
        toolkit::TableViewCell* row = table->cellForRowAtIndexPath({0, 0});
        // A text instead of an empty list, so a swipe that brought no button fails the test as
        // well.
        if (!row || !row->deleteConfirmationButton()) return {"no Delete button"};
        const QRect button = row->deleteConfirmationButton()->geometry();
        QStringList hidden;
        for (toolkit::Label* label : row->contentView()->findChildren<toolkit::Label*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            // Labels can sit deep inside the content view; mapped to the row, they share the
            // button's coordinates.
            const QRect frame(label->mapTo(row, QPoint(0, 0)), label->size());
            if (frame.intersects(button)) hidden << "under the button: " + label->text();
            if (frame.left() < 0) hidden << "off the left edge: " + label->text();
            // A digit anywhere marks a figure or a date, which must be shown whole: "$1,234.56"
            // counts as one, while "Department Store" may be shortened.
            const bool figureOrDate = label->text().contains(QRegularExpression(QStringLiteral("\\d")));
            if (figureOrDate && label->shownText() != label->text()) hidden << "cut: " + label->shownText();
        }
        for (toolkit::ProgressView* bar : row->findChildren<toolkit::ProgressView*>())
            if (bar->isVisible() && bar->geometry().intersects(button)) hidden << "the bar under the button";
        return hidden;
    }
};

} // namespace

// Opens each list in a fresh start, swipes its first row and expects hiddenParts() to find
// nothing. A case with hidden parts does not stop the others; a list that fails to open ends the
// test.
TEST_F(SwipeToDeleteTest, EveryRowMakesRoomForTheDeleteButton) {
    struct Case {
        const char* name;
        const char* locale; // German's "Löschen" is the wider button
        bool detailed;
        // Called only after launch(), as each start makes a new window and a table taken from the
        // old one would be gone.
        std::function<toolkit::TableView*()> open;
    };
    auto history = [this] { return home().historyTableView; };
    auto spend = [this] {
        tap(home().spendButton);
        return top<SpendCatViewController>()->categorytableView();
    };
    auto earn = [this] {
        tap(home().earnButton);
        return top<IncomeCatViewController>()->categorytableView();
    };
    // Goes through spend() first; Household Supplies is the only spend category seeded, so row 0
    // leads to its subcategories.
    auto subcategories = [this, spend] {
        tapRow(spend(), {0, 0});
        return top<SpendSubCatViewController>()->subcategorytableView();
    };
    const Case cases[] = {
        {"history with details", "en_US", true, history},
        {"history with details", "de_DE", true, history},
        {"history", "en_US", false, history},
        {"history", "de_DE", false, history},
        {"spend categories", "de_DE", true, spend},
        {"earn categories", "de_DE", true, earn},
        {"spend subcategories", "de_DE", true, subcategories},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), QStringLiteral(BRINDLET_SEED_DIR "/translations")));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.locale);
        const bool inGerman = std::string(c.locale) == "de_DE";
        // Translator, locale and setting all come before launch(), so the new screens are built
        // with them.
        if (inGerman) QCoreApplication::installTranslator(&german);
        format::setDeviceLocale(c.locale);
        ledger.writeSetting(kshowDetail, c.detailed ? "true" : "false");
        launch();
        toolkit::TableView* table = c.open();
        ASSERT_NE(table, nullptr);
        swipeLeft(table, {0, 0});
        // Compared with an empty list rather than asked for isEmpty(), so a failure prints the
        // parts that are hidden.
        EXPECT_EQ(hiddenParts(table), QStringList());
        // Taken out again so that a following en_US case gets its English texts, as the third case
        // does after the second.
        if (inGerman) QCoreApplication::removeTranslator(&german);
    }
    // The locale is not part of the fixture, so the last German case would otherwise leave it
    // changed.
    format::setDeviceLocale("en_US");
}
