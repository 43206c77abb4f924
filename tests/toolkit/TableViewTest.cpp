/*
 * Drives a TableView in a shown window with mouse and key events and checks what it displays and
 * what it tells its delegate. FakeTable is both data source and delegate: the table asks it for
 * counts, heights, titles and cells, and it records taps and deletions for the tests to compare. A
 * test fills in the sections and titles first and then calls build() or make(), because the table
 * reads them from then on; heights changed later are followed by reloadData(). The helpers that
 * send events end in settle(), so queued work is done before anything is checked.
 */
#include "toolkit/TableView.h"
#include "toolkit/Button.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ProgressView.h"
#include "toolkit/ScrollIndicator.h"
#include "toolkit/Styles.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace brindlet::toolkit;

namespace {

// Counts constructions, not uses: a cell that is reused leaves it alone, so a steady count while
// scrolling means reuse. It outlives a single test, which is why make() sets it back to 0.
int cellsMade = 0;

class FakeCell : public TableViewCell {
public:
    // The labels and the bar are children of the content view and go with it; the pointers below
    // only give the tests access. label is made before detail, and the highlighting test relies on
    // that order.
    explicit FakeCell(const QString& identifier) : TableViewCell(identifier) {
        ++cellsMade;
        label = makeLabel(contentView(), style::kBold18, {10, 0, 200, 40});
        detail = makeLabel(contentView(), style::kPlain12, {220, 0, 80, 40});
        bar = new ProgressView(QRect(10, 30, 200, 9), contentView());
    }
    Label* label;
    Label* detail;
    ProgressView* bar; // a view of the content that is no label
};

// Differs from FakeCell by its type, so that two kinds of cell can be filed under one identifier.
// It is not counted in cellsMade.
class OtherCell : public TableViewCell {
public:
    explicit OtherCell(const QString& identifier) : TableViewCell(identifier) {}
};

// A data source and delegate of sections of rows, each row named "section.row", that records
// what the table asks and tells it.
class FakeTable : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::vector<int>> sections; // the row heights of each section
    // Either empty, for no titles at all, or one entry for each section, because the methods below
    // index without checking. The two height vectors follow the same rule.
    std::vector<QString> headers, footers;
    std::vector<int> headerHeights, footerHeights; // -1: the table decides
    std::optional<IndexPath> refused;
    std::optional<int> otherAt; // the row shown by an OtherCell
    std::vector<IndexPath> asked, chosen, committed;
    bool fadeDeletions = true;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
    int numberOfRowsInSection(TableView&, int section) override { return static_cast<int>(sections[section].size()); }
    TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        // An empty otherAt equals no row. With otherAt = 1, row 1 asks for an OtherCell under the
        // identifier the FakeCells use, so only the type argument tells the two apart.
        if (otherAt == path.row) return dequeueCell<OtherCell>(table, "Fake");
        auto* cell = dequeueCell<FakeCell>(table, "Fake");
        // The name comes from the position asked for, so {0, 2} reads "0.2". A cell that moves to
        // another position keeps its old name until it is filled again here.
        cell->label->setText(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
        return cell;
    }
    QString titleForHeaderInSection(TableView&, int section) override {
        return headers.empty() ? QString() : headers[section];
    }
    QString titleForFooterInSection(TableView&, int section) override {
        return footers.empty() ? QString() : footers[section];
    }
    bool canEditRowAtIndexPath(TableView&, IndexPath) override { return true; }
    void commitEditingStyle(TableView& table, EditingStyle, IndexPath path) override {
        committed.push_back(path);
        // The row leaves sections before the table is told, so a count or height the table asks
        // for during the deletion is already the new one.
        sections[path.section].erase(sections[path.section].begin() + path.row);
        table.deleteRowsAtIndexPaths({path}, fadeDeletions ? RowAnimation::Fade : RowAnimation::None);
    }
    int heightForRowAtIndexPath(TableView&, IndexPath path) override { return sections[path.section][path.row]; }
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath path) override {
        // Recorded before the refusal is decided, so a refused row appears in asked but not in
        // chosen. An empty result refuses the row; returning the path lets the selection go on.
        asked.push_back(path);
        if (refused == path) return std::nullopt;
        return path;
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen.push_back(path); }
    int heightForHeaderInSection(TableView&, int section) override {
        return headerHeights.empty() ? -1 : headerHeights[section];
    }
    int heightForFooterInSection(TableView&, int section) override {
        return footerHeights.empty() ? -1 : footerHeights[section];
    }
};

class TableViewTest : public ::testing::Test {
protected:
    // A table of `rows` rows of 44 points in a window 320 × 220.
    void build(int rows, TableView::Style style = TableView::Style::Plain) {
        fake.sections = {std::vector<int>(rows, 44)};
        make(style);
    }
    void make(TableView::Style style) {
        cellsMade = 0;
        // Made before host.show(), so the table becomes visible together with its window; a child
        // added to a window already shown stays hidden until its own show().
        table = std::make_unique<TableView>(QRect(0, 0, 320, 220), style, &host);
        table->setDelegate(&fake);
        table->setDataSource(&fake);
        host.resize(320, 220);
        host.show();
        settle();
    }
    static void settle() {
        // processEvents() does not carry out deleteLater(), so pending deletions are flushed by
        // name first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QString shown(IndexPath path) {
        // The cast yields null both for a row without a cell and for an OtherCell, so an empty
        // string stands for either.
        auto* cell = dynamic_cast<FakeCell*>(table->cellForRowAtIndexPath(path));
        return cell ? cell->label->text() : QString();
    }
    void tapAt(IndexPath path) {
        table->scrollToRowAtIndexPath(path);
        // The row's rectangle is used unchanged as a position in widget(), with no scroll offset
        // taken off. The click therefore has to go to that widget and not to the table or its
        // viewport.
        QTest::mouseClick(table->widget(), Qt::LeftButton, {}, table->rectForRowAtIndexPath(path).center());
        settle();
    }
    void swipeLeftOn(IndexPath path) {
        QWidget* surface = table->widget();
        const QRect row = table->rectForRowAtIndexPath(path);
        const QPoint start(row.right() - 20, row.center().y());
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        // On a row 320 wide right() is 319, so the press lands at x = 299, the moves at 274, 249,
        // 224 and 199, and the release at 199. Each move carries the left button as held, which
        // makes it part of a drag.
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, start - QPoint(step * 25, 0), surface->mapToGlobal(start), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
        }
        QTest::mouseRelease(surface, Qt::LeftButton, {}, start - QPoint(100, 0));
        settle();
    }
    void key(Qt::Key which) {
        // Goes straight to the table whether or not it has the focus, so a test can also check
        // that keys do nothing without it.
        QTest::keyClick(table.get(), which);
        settle();
    }

    QWidget host;
    FakeTable fake;
    // Declared last so that it is destroyed first: the table goes while fake still exists, and it
    // leaves its parent host before host would delete its children.
    std::unique_ptr<TableView> table;
};

} // namespace

TEST_F(TableViewTest, ScrollingReusesTheRowViewsAndMakesNoNewOnes) {
    build(1000);
    const int inView = static_cast<int>(table->indexPathsForVisibleRows().size());
    EXPECT_EQ(inView, 5); // 220 points of 44-point rows
    const int madeAtFirst = cellsMade;
    // Steps of 37 do not line up with rows of 44, so the view often cuts rows at both ends. At 37
    // it spans 37 to 257 and touches six rows instead of five, hence the one extra cell allowed
    // below. The last steps exceed the scroll range and are clamped to its end, which brings row
    // 999 into view.
    for (int top = 0; top < 1000 * 44; top += 37) {
        table->verticalScrollBar()->setValue(top);
        settle();
    }
    EXPECT_LE(cellsMade, madeAtFirst + 1);
    for (const IndexPath& path : table->indexPathsForVisibleRows())
        EXPECT_EQ(shown(path), QStringLiteral("0.%1").arg(path.row));
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), (IndexPath{0, 999}));
}

TEST_F(TableViewTest, ARowViewOfAnotherTypeIsNotReusedForThisOne) {
    fake.otherAt = 1; // a careless screen files another kind of row under the same identifier
    build(3);
    TableViewCell* other = table->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(dynamic_cast<OtherCell*>(other), nullptr);
    fake.otherAt.reset();
    // The reload asks for row 1 as a FakeCell while the OtherCell from before is filed under the
    // same identifier; handing that one out would make the cast below fail.
    table->reloadData();
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(dynamic_cast<FakeCell*>(table->cellForRowAtIndexPath({0, row})), nullptr) << row;
    // The pointer is still used after the reload, so the table has to keep the unused cell,
    // hidden, and not delete it.
    EXPECT_FALSE(other->isVisible()); // still waiting for a row of its own kind
}

TEST_F(TableViewTest, WillSelectCanRefuseARow) {
    build(4);
    fake.refused = IndexPath{0, 2};
    tapAt({0, 2});
    // One tap asks exactly once, and the refusal must stop both the report to the delegate and the
    // selection itself.
    EXPECT_EQ(fake.asked, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_TRUE(fake.chosen.empty());
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    tapAt({0, 3});
    EXPECT_EQ(fake.chosen, (std::vector<IndexPath>{{0, 3}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
}

TEST_F(TableViewTest, ASelectedRowHighlightsEveryLabelOfItsContent) {
    build(2);
    auto* cell = dynamic_cast<FakeCell*>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    table->selectRowAtIndexPath({0, 1});
    EXPECT_TRUE(cell->label->isHighlighted());
    EXPECT_TRUE(cell->detail->isHighlighted());
    table->deselectRowAtIndexPath({0, 1}, false);
    EXPECT_FALSE(cell->label->isHighlighted());
    EXPECT_FALSE(cell->detail->isHighlighted());
    // Only the labels are taken for labels: the bar beside them is left alone.
    EXPECT_EQ(cell->contentView()->findChildren<Label*>(), (QList<Label*>{cell->label, cell->detail}));
}

TEST_F(TableViewTest, ASwipeOffersDeleteAndItsTapCommits) {
    // With no fade the deletion is complete after settle(), so the checks need not wait for an
    // animation.
    fake.fadeDeletions = false;
    build(4);
    swipeLeftOn({0, 1});
    ASSERT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 1}));
    Button* remove = table->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton();
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    EXPECT_EQ(fake.committed, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    // The row that moved up was filled as "0.2", so it reads "0.1" only once the data source has
    // been asked for it again.
    EXPECT_EQ(shown({0, 1}), "0.1"); // the row below moved up into its place
    EXPECT_FALSE(table->rowShowingDeleteConfirmation().has_value());
}

TEST_F(TableViewTest, ADeletedRowFadesOutWhileTheRowsBelowMoveUp) {
    build(4);
    // Set after build(), so only the deletion runs animated; it goes back to 0 at the end for the
    // tests that follow.
    setAnimationScale(1);
    TableViewCell* leaving = table->cellForRowAtIndexPath({0, 1});
    fake.commitEditingStyle(*table, EditingStyle::Delete, {0, 1});
    EXPECT_NE(leaving->graphicsEffect(), nullptr);
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    // The count and the positions change at once: {0, 1} already names the row that moved up,
    // while the old cell is still on screen fading. Once done, it must be hidden and free of its
    // effect.
    EXPECT_NE(table->cellForRowAtIndexPath({0, 1}), leaving);
    QTRY_VERIFY_WITH_TIMEOUT(!leaving->isVisible(), 3000);
    EXPECT_EQ(leaving->graphicsEffect(), nullptr);
    setAnimationScale(0);
}

TEST_F(TableViewTest, GroupedSectionsSitInsetBelowTheirHeaders) {
    fake.sections = {{44, 44}, {44}, {50, 50, 50}};
    fake.headers = {"First", "", "Third"};
    make(TableView::Style::Grouped);
    // A margin of 10, a titled header of 36, an untitled one of 10 after the first section.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), QRect(10, 10 + 36, 300, 44));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).top(), 10 + 36 + 44);
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).top(), 10 + 36 + 88 + 10);
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 0}).top(), 10 + 36 + 88 + 10 + 44 + 36);
    EXPECT_EQ(table->headerTitle(0), "First");
    EXPECT_EQ(table->headerTitle(2), "Third");
    // The first and last rows of a section are rounded, the ones between are square.
    auto corner = [&](IndexPath path) { return table->cellForRowAtIndexPath(path)->grab().toImage().pixelColor(1, 1); };
    // Point (1, 1) lies inside the top left corner, where a rounded row shows something other than
    // its white. Row {1, 0} is first and last of its section at once.
    EXPECT_NE(corner({0, 0}), QColor(Qt::white));
    EXPECT_NE(corner({1, 0}), QColor(Qt::white));
    // Row {2, 1} starts at 224 + 50 = 274, below the 220 points in view, so the table must scroll
    // before its cell can be grabbed.
    table->scrollToRowAtIndexPath({2, 1});
    settle();
    EXPECT_EQ(corner({2, 1}), QColor(Qt::white));
}

TEST_F(TableViewTest, HeadersAndFootersTakeTheTablesHeightsUnlessTheDelegateGivesOthers) {
    fake.sections = {{44}, {44}};
    fake.headers = {"One", "Two"};
    fake.footers = {"Below one", ""};
    make(TableView::Style::Plain);
    EXPECT_EQ(table->rowGeometry().header(0).height, 22);
    EXPECT_EQ(table->rowGeometry().footer(0).height, 30);
    // An empty footer title takes no height, unlike the titled one above with its 30.
    EXPECT_EQ(table->rowGeometry().footer(1).height, 0);

    fake.headerHeights = {16, 16};
    fake.footerHeights = {50, -1};
    table->reloadData();
    EXPECT_EQ(table->rowGeometry().header(1).height, 16);
    EXPECT_EQ(table->rowGeometry().footer(0).height, 50);
    // A header of 16, a row of 44, a footer of 50 and the second header of 16 put this row at 126.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).top(), 16 + 44 + 50 + 16);
}

TEST_F(TableViewTest, TheKeyboardMovesAVisibleRowAndTapsOnlyThatRow) {
    build(40);
    EXPECT_EQ(table->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // The click test further down still expects the table to have the focus after a tap, so that
    // focus has to come by another way than this policy.
    EXPECT_EQ(table->focusPolicy() & Qt::ClickFocus, 0); // a tap leaves no keyboard row behind
    table->clearFocus();
    settle();
    key(Qt::Key_Return); // no focus, no row: nothing happens
    EXPECT_TRUE(fake.asked.empty());
    EXPECT_FALSE(table->focusRing()->isVisible());

    table->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(table->focusedRow(), (IndexPath{0, 0}));
    EXPECT_TRUE(table->focusRing()->isVisible());
    EXPECT_EQ(table->focusRing()->geometry(), table->rectForRowAtIndexPath({0, 0}));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(table->focusedRow(), (IndexPath{0, 2}));
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    EXPECT_EQ(fake.chosen, (std::vector<IndexPath>{{0, 2}, {0, 2}}));

    key(Qt::Key_End);
    EXPECT_EQ(table->focusedRow(), (IndexPath{0, 39}));
    EXPECT_NE(table->cellForRowAtIndexPath({0, 39}), nullptr); // brought into view
    key(Qt::Key_PageUp);
    EXPECT_LT(table->focusedRow()->row, 39);
    key(Qt::Key_Home);
    EXPECT_EQ(table->focusedRow(), (IndexPath{0, 0}));

    // Scrolled away from the ring, Return brings the row back before anything is tapped.
    table->verticalScrollBar()->setValue(20 * 44);
    settle();
    // At an offset of 880 the view holds rows 20 to 24, while the keyboard's row is still {0, 0}.
    // The first Return may only scroll; the second one taps.
    fake.chosen.clear();
    key(Qt::Key_Return);
    EXPECT_TRUE(fake.chosen.empty());
    EXPECT_NE(table->cellForRowAtIndexPath({0, 0}), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(fake.chosen, (std::vector<IndexPath>{{0, 0}}));

    // Escape is left to the screen (Back) unless a deletion is offered.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent by hand so that the accepted flag can be read afterwards. The host is a plain QWidget
    // that ignores the key too, so the flag stays false when the event is passed up to it.
    QApplication::sendEvent(table.get(), &escape);
    EXPECT_FALSE(escape.isAccepted());

    table->clearFocus();
    settle();
    EXPECT_FALSE(table->focusRing()->isVisible());
}

TEST_F(TableViewTest, DeleteOffersTheFocusedRowAndReturnConfirms) {
    fake.fadeDeletions = false;
    build(5);
    table->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    key(Qt::Key_Delete);
    ASSERT_EQ(table->rowShowingDeleteConfirmation(), (IndexPath{0, 1}));
    // Escape withdraws the offer without a commit, so the delegate hears only of the second
    // Delete, confirmed by Return.
    key(Qt::Key_Escape);
    EXPECT_FALSE(table->rowShowingDeleteConfirmation().has_value());
    EXPECT_TRUE(fake.committed.empty());
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_EQ(fake.committed, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->focusedRow(), (IndexPath{0, 1})); // now the row that moved up
}

TEST_F(TableViewTest, RowsSpanTheWidthAndAThinIndicatorShowsOnlyWhileScrolling) {
    build(30);
    // Equal widths mean that the scroll bar takes no room from the rows, although 30 rows of 44
    // are far taller than the window.
    EXPECT_EQ(table->viewport()->width(), table->width());
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).width(), 320);
    EXPECT_FALSE(table->scrollIndicator()->isVisible());
    table->verticalScrollBar()->setValue(300);
    settle();
    EXPECT_TRUE(table->scrollIndicator()->isVisible());
    EXPECT_LE(table->scrollIndicator()->width(), ScrollIndicator::kWidth);
    EXPECT_GT(table->scrollIndicator()->y(), 0);
    // The indicator hides by itself after a while, so the test polls for up to 3 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!table->scrollIndicator()->isVisible(), 3000);
}

// After a click in a list its keys scroll it as a page's keys do; the ring and its row stay the
// keyboard's own, so nothing unseen is tapped.
TEST_F(TableViewTest, AfterAClickTheKeysScrollTheListWithoutARing) {
    build(40);
    QLineEdit elsewhere(&host); // where the keyboard was before the click
    elsewhere.setGeometry(0, 200, 10, 10);
    elsewhere.show();
    // A widget holds the application's focus only in the active window, and press() sends its keys
    // to whatever has that focus.
    QApplication::setActiveWindow(&host);
    elsewhere.setFocus();
    settle();
    auto press = [](Qt::Key which) {
        QTest::keyClick(QApplication::focusWidget(), which);
        settle();
    };

    tapAt({0, 1});
    EXPECT_EQ(fake.chosen, (std::vector<IndexPath>{{0, 1}})); // the click is still a tap
    ASSERT_EQ(QApplication::focusWidget(), table.get());
    QScrollBar* bar = table->verticalScrollBar();
    const int last = bar->maximum();
    // A page is one row less than the view, 176 points, so a row from before stays in sight: Page
    // Up from 400 goes to 224.
    const int page = 220 - 44;
    const struct {
        Qt::Key key;
        int from, to;
    } cases[] = {
        {Qt::Key_Down, 0, 44},
        {Qt::Key_Up, 88, 44},
        {Qt::Key_Up, 0, 0},
        {Qt::Key_PageDown, 0, page},
        {Qt::Key_PageUp, 400, 400 - page},
        {Qt::Key_End, 0, last},
        {Qt::Key_Home, 500, 0},
        {Qt::Key_Down, last, last},
    };
    for (const auto& c : cases) {
        // Each case starts from its own offset, so none depends on where the one before it ended.
        // Those at either end check that the list stops there.
        bar->setValue(c.from);
        settle();
        press(c.key);
        EXPECT_EQ(bar->value(), c.to) << QKeySequence(c.key).toString().toStdString() << " from " << c.from;
        EXPECT_FALSE(table->focusRing()->isVisible());
    }
    fake.chosen.clear();
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_TRUE(fake.chosen.empty()) << "no row is tapped that the ring does not show";

    // The keys handed back, as a closed sheet hands them, find the list as they left it.
    elsewhere.setFocus();
    // The focus goes elsewhere first because setFocus() on a widget that already has it sends no
    // focus event, and the table would not learn the new reason. This reason shows no ring, Tab
    // below does.
    table->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_FALSE(table->focusRing()->isVisible());
    bar->setValue(0);
    press(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 44);

    // Reached by Tab, the table shows its ring on a row in view and the keys move it.
    elsewhere.setFocus();
    table->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(table->focusRing()->isVisible());
    // Read from the table and not assumed to be row 0, since the list stands 44 points down at
    // this moment.
    const IndexPath first = *table->focusedRow();
    press(Qt::Key_Down);
    EXPECT_EQ(table->focusedRow(), (IndexPath{0, first.row + 1}));
}
