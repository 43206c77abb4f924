#pragma once

#include "format/Formatters.h"
#include "screens/ScreenTest.h"
#include "screens/entry/EntryScreens.h"
#include "toolkit/Button.h"
#include "toolkit/TextField.h"

#include <QAbstractButton>
#include <QTest>

namespace brindlet::test {

// The spend and earn screens, reached from the home screen as a user reaches them.
class EntryScreenTest : public ScreenTest {
protected:
    // The screen on top of the navigation stack, as the type the test expects.
    template <class Screen> Screen* top() { return dynamic_cast<Screen*>(navigation().topViewController()); }

    SpendCatViewController* openSpend() {
        tap(home().spendButton);
        return top<SpendCatViewController>();
    }
    IncomeCatViewController* openEarn() {
        tap(home().earnButton);
        return top<IncomeCatViewController>();
    }

    void tapAdd() { tap(navigation().navigationBar()->rightButton()); }
    void tapSave() { tap(navigation().navigationBar()->rightButton()); }
    void tapCancel() { tap(navigation().navigationBar()->leftButton()); }

    // The detail disclosure button of a row, as a finger taps it.
    void tapDetailButton(toolkit::TableView* table, int row) {
        toolkit::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        for (QAbstractButton* button : cell->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->parentWidget() == cell) return tap(button);
        FAIL() << "row " << row << " shows no detail button";
    }
    // Swipes a row and taps the Delete button it then shows.
    void swipeAndDelete(toolkit::TableView* table, int row) {
        swipeLeft(table, {0, row});
        toolkit::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->deleteConfirmationButton(), nullptr);
        tap(cell->deleteConfirmationButton());
    }

    // Taps a field and types into it, replacing what it held.
    void typeInto(toolkit::TextField* field, const QString& text) {
        tap(field);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            type(text);
    }

    // One column of the ledger's rows, in key order, joined by " | ".
    std::string column(const std::string& expression, const std::string& table, const std::string& where = "1") {
        return ledger.scalar("SELECT COALESCE(group_concat(v, ' | '), '') FROM (SELECT " + expression + " AS v FROM " +
                             table + " WHERE " + where + " ORDER BY ID)");
    }

    static std::string money(double value) { return format::currencyText(value); }
};

} // namespace brindlet::test
