#include "toolkit/Accessibility.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TableViewCell.h"
#include "toolkit/View.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace brindlet::toolkit;

namespace {

Label* labelIn(QWidget* parent, QRect frame, const QString& text) {
    auto* label = new Label(frame, parent);
    label->setText(text);
    return label;
}

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

} // namespace

// A row reads as its labels line by line, each line from left to right; a tinted background as
// tall as the row does not pull the lines below it into the first, and labels that show nothing,
// only decorate or are hidden are left out.
TEST(RowReading, LabelsLineByLineLeftToRightWithoutWhatShowsNothing) {
    installAccessibility();
    TableViewCell row(QStringLiteral("row"));
    row.resize(320, 66);
    row.layoutSubviews();
    QWidget* content = row.contentView();
    labelIn(&row, QRect(0, 0, 320, 66), {})->setBackgroundColor(Qt::green);
    labelIn(content, QRect(220, 2, 90, 20), QStringLiteral("-$33.10"));
    labelIn(content, QRect(10, 0, 200, 30), QStringLiteral("Groceries"));
    labelIn(content, QRect(220, 24, 90, 18), QStringLiteral("------"))->setDecorative(true);
    labelIn(content, QRect(220, 44, 90, 18), QStringLiteral("#102"));
    labelIn(content, QRect(10, 44, 200, 18), QStringLiteral("weekly shop"));
    labelIn(content, QRect(10, 24, 200, 18), QStringLiteral("hidden"))->hide();
    EXPECT_EQ(row.accessibilityLabel(), "Groceries, -$33.10, weekly shop, #102");

    QAccessibleInterface* item = accessible(&row);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), row.accessibilityLabel());
    EXPECT_EQ(item->childCount(), 0); // its labels are its name
}

// A label reads as its whole text, also where it cuts it short, through its text as well; one
// that only decorates reads as nothing.
TEST(LabelReading, TheWholeTextOrNothingForADecoration) {
    installAccessibility(); // before the first view, as the window does it
    View screen(QRect(0, 0, 320, 100), nullptr);
    Label* label = labelIn(&screen, QRect(0, 0, 60, 20), QStringLiteral("A category with a long name"));
    ASSERT_NE(label->shownText(), label->text());
    QAccessibleInterface* read = accessible(label);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), label->text());
    ASSERT_NE(read->textInterface(), nullptr);
    EXPECT_EQ(read->textInterface()->text(2, 10), "category");
    EXPECT_EQ(read->textInterface()->characterCount(), label->text().size());

    label->setDecorative(true);
    EXPECT_EQ(read->text(QAccessible::Name), QString());
    EXPECT_EQ(read->textInterface()->characterCount(), 0);
}

// Plain views drop out of the tree: what they hold hangs from the next view up, in reading order,
// and an opaque view stacked over others hides them from a reader until it goes.
TEST(Tree, PlainViewsDropOutAndAnOpaqueViewHidesWhatItCovers) {
    installAccessibility();
    View screen(QRect(0, 0, 320, 200), nullptr);
    auto* holder = new View(QRect(0, 50, 320, 150), &screen);
    auto* lower = new Button(QRect(10, 100, 100, 30), holder);
    lower->setTitle(QStringLiteral("Lower"));
    auto* upper = new Button(QRect(10, 10, 100, 30), &screen);
    upper->setTitle(QStringLiteral("Upper"));
    screen.show();

    QAccessibleInterface* tree = accessible(&screen);
    ASSERT_EQ(tree->childCount(), 2);
    EXPECT_EQ(tree->child(0)->text(QAccessible::Name), "Upper");
    EXPECT_EQ(tree->child(1)->text(QAccessible::Name), "Lower");
    EXPECT_EQ(QAccessible::uniqueId(tree->child(1)->parent()), QAccessible::uniqueId(tree));
    EXPECT_FALSE(accessible(lower)->state().offscreen);

    auto* cover = new View(QRect(0, 40, 320, 160), &screen);
    cover->setBackgroundColor(Qt::white);
    cover->show();
    EXPECT_TRUE(accessible(lower)->state().offscreen);
    EXPECT_FALSE(accessible(upper)->state().offscreen);
    cover->setBackgroundColor(QColor(255, 255, 255, 128)); // what shows through is not covered
    EXPECT_FALSE(accessible(lower)->state().offscreen);
    cover->setBackgroundColor(Qt::white);
    cover->hide();
    EXPECT_FALSE(accessible(lower)->state().offscreen);
}
