/*
 * Checks the toolkit's widgets and helpers one at a time: text that shrinks to fit, images
 * stretched between caps, wheel input, progress limits, localized lookups and toolbar layout.
 * Widget tests set properties or send input and read back the resulting state, while the image
 * tests paint into a QImage and compare pixels. main() creates the QApplication, sets the resource
 * folder and loads the translations before any test runs, because the lookups of texts and button
 * images depend on that setup.
 */
#include "toolkit/ActivityIndicator.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Pickers.h"
#include "toolkit/ProgressView.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Switch.h"
#include "toolkit/Toolbar.h"
#include "toolkit/BarItemButton.h"
#include "toolkit/BarButtonItem.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

using namespace brindlet::toolkit;

TEST(Label, ShrinksItsFontToFitDownToTheMinimum) {
    Label label(QRect(0, 0, 120, 30), nullptr);
    label.setFont(systemFont(18, true));
    label.setText("Short");
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(13);
    EXPECT_EQ(label.fittedFontSize(), 18);

    label.setText("A category with a long name");
    EXPECT_LT(label.fittedFontSize(), 18);
    EXPECT_GE(label.fittedFontSize(), 13);

    label.setText("A category with a very very very long name indeed");
    // The minimum wins over fitting: however long the text grows, the size stops at 13.
    EXPECT_EQ(label.fittedFontSize(), 13);

    label.setAdjustsFontSizeToFitWidth(false);
    // The full size comes back, so fitting must not overwrite the font that was set.
    EXPECT_EQ(label.fittedFontSize(), 18);
}

TEST(StretchableImage, KeepsItsCapsAndStretchesTheMiddleColumn) {
    // Red left cap, one green middle column, blue right part.
    QImage source(25, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 10; ++y) source.setPixelColor(x, y, x < 12 ? Qt::red : x == 12 ? Qt::green : Qt::blue);
    // A left cap of 12 splits the 25 columns into 12 + 1 + 12. Across 150 pixels the caps keep
    // their width, so columns 0 to 11 are red, 12 to 137 green and 138 to 149 blue. The samples at
    // 11 and 137 sit right on those borders.
    const StretchableImage image{source, 12, 0};
    QImage target(150, 50, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&target);
        image.draw(painter, target.rect());
    }
    EXPECT_EQ(target.pixelColor(5, 25), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(11, 49), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(75, 0), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(137, 25), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(139, 25), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(149, 49), QColor(Qt::blue));
}

TEST(StretchableImage, ShowsNoSeamsBetweenItsPartsAtAnyScale) {
    // One opaque colour everywhere: drawn stretched, every pixel inside must be that colour.
    QImage source(25, 50, QImage::Format_ARGB32_Premultiplied);
    source.fill(QColor(40, 170, 60));
    const StretchableImage image{source, 12, 0};
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        // Placed 5 points in, as the Earn button is.
        QImage target(static_cast<int>(160 * scale), static_cast<int>(50 * scale), QImage::Format_ARGB32_Premultiplied);
        // Painting is now in points while pixelColor() counts device pixels, so the positions
        // below are multiplied by the scale.
        target.setDevicePixelRatio(scale);
        // Black shows through wherever two parts fail to meet, which changes the pixel's colour.
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing); // as buttons paint
            image.draw(painter, QRect(5, 0, 150, 50));
        }
        int seams = 0;
        // The outermost pixels are left out, since antialiasing may blend them with the black
        // ground when an edge falls between pixels. At scale 1.25 the image spans 6.25 to 193.75,
        // so columns 8 to 191 are checked.
        const int first = static_cast<int>(std::ceil(5 * scale)) + 1, last = static_cast<int>(155 * scale) - 2;
        for (int x = first; x <= last; ++x)
            if (target.pixelColor(x, target.height() / 2) != QColor(40, 170, 60)) ++seams;
        EXPECT_EQ(seams, 0) << "scale " << scale;
    }
}

TEST(StretchableImage, DrawsFromItsSharperDrawingWhenScaledUp) {
    QImage plain(25, 10, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::red);
    QImage sharper(50, 20, QImage::Format_ARGB32_Premultiplied);
    sharper.fill(Qt::blue);
    sharper.setDevicePixelRatio(2);
    const StretchableImage image{plain, 12, 0, {sharper}};
    // At scale 3 no drawing is sharp enough, and the one made for 2 is still preferred to the
    // plain one.
    for (const auto& [scale, expected] :
         {std::pair{1.0, QColor(Qt::red)}, {2.0, QColor(Qt::blue)}, {3.0, QColor(Qt::blue)}}) {
        QImage target(static_cast<int>(100 * scale), static_cast<int>(10 * scale), QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(scale);
        {
            QPainter painter(&target);
            image.draw(painter, QRect(0, 0, 100, 10));
        }
        EXPECT_EQ(target.pixelColor(target.width() / 2, target.height() / 2), expected) << scale;
    }
}

TEST(Button, ALongTitleShrinksToTheMinimumThenEndsInAnEllipsis) {
    Button button(QRect(0, 0, 320, 33), nullptr);
    button.setTitleFont(systemFont(17, true));
    button.setMinimumTitleFontSize(12);
    button.setTitle("Main Account");
    EXPECT_EQ(button.shownTitleFontSize(), 17);
    EXPECT_EQ(button.shownTitle(), "Main Account");

    const QString long_ = "Platinum Rewards Credit Card Joint Household Expenses Account";
    button.setTitle(long_);
    // Even at 12 the title is wider than the button, so from here on the text is cut instead of
    // shrunk further.
    EXPECT_EQ(button.shownTitleFontSize(), 12);
    const QString shown = button.shownTitle();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(long_.startsWith(shown.chopped(1))) << shown.toStdString(); // cut at the end only
}

TEST(Styles, ALabelTakesItsNamedStyle) {
    QWidget parent;
    // The label is a child of parent, which deletes it, so the test does not.
    Label* label = makeLabel(&parent, style::kBold18ShrinkTo15.aligned(Qt::AlignRight).colored(Qt::red), {0, 0, 80, 20},
                             "Groceries and more");
    EXPECT_EQ(label->font().pixelSize(), 18);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_EQ(label->minimumFontSize(), 15);
    EXPECT_EQ(label->textColor(), QColor(Qt::red));
    // The style was given a horizontal alignment alone; the vertical centring is there without
    // being asked for.
    EXPECT_EQ(label->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(label->fittedFontSize(), 15);
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(label->geometry(), QRect(0, 0, 80, 20));
}

TEST(PickerWheel, EveryInputMovesTheChosenRowAndSaysSoOnlyForTheUser) {
    QWidget host;
    PickerWheel wheel(&host);
    wheel.setGeometry(0, 0, 80, 196);
    QStringList rows;
    for (int i = 0; i < 30; ++i) rows << QString::number(i);
    wheel.setRows(rows);
    host.show();
    std::vector<int> told;
    wheel.onUserSelect([&](int row) { told.push_back(row); });
    wheel.selectRow(10);
    EXPECT_TRUE(told.empty()); // the program's own choice is not news
    EXPECT_EQ(wheel.selectedRow(), 10);

    // Turns the wheel over the middle of the widget. Qt reports 120 for one usual notch, and a
    // negative angle moves to later rows. Smaller turns add up: two of -60 make one row, while 240
    // goes back two, from 11 to 9.
    auto turn = [&](int angle) {
        const QPointF at(40, 98);
        QWheelEvent event(at, wheel.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&wheel, &event);
    };
    turn(-60);
    EXPECT_EQ(wheel.selectedRow(), 10); // half a notch is not yet a row
    turn(-60);
    EXPECT_EQ(wheel.selectedRow(), 11);
    turn(240);
    EXPECT_EQ(wheel.selectedRow(), 9);
    QTest::keyClick(&wheel, Qt::Key_PageDown);
    EXPECT_EQ(wheel.selectedRow(), 9 + PickerWheel::kPageRows);
    QTest::keyClick(&wheel, Qt::Key_End);
    EXPECT_EQ(wheel.selectedRow(), 29);
    QTest::keyClick(&wheel, Qt::Key_Down); // already the last
    EXPECT_EQ(wheel.selectedRow(), 29);
    QTest::keyClick(&wheel, Qt::Key_Home);
    QTest::keyClick(&wheel, Qt::Key_Down);
    EXPECT_EQ(wheel.selectedRow(), 1);
    // A tap one row below the band chooses that row.
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(40, 98 + PickerWheel::kRowHeight));
    EXPECT_EQ(wheel.selectedRow(), 2);
    // One entry for each input that changed the row. The program's choice of 10 and the first half
    // notch are absent, the two-row turn is told once as 9, and Down on the last row does not
    // repeat 29. The step from 9 to 13 is one page of four rows.
    EXPECT_EQ(told, (std::vector<int>{11, 9, 13, 29, 0, 1, 2}));
}

TEST(ProgressView, KeepsItsProgressBetweenNoneAndFull) {
    ProgressView bar;
    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it rely on that.
    for (const auto& [given, kept] : {std::pair{0.25, 0.25}, {1.5, 1.0}, {-0.2, 0.0}, {0.0, 0.0}}) {
        bar.setProgress(given);
        EXPECT_DOUBLE_EQ(bar.progress(), kept) << given;
    }
}

TEST(ActivityIndicator, ShowsOnlyWhileAnimating) {
    QWidget parent;
    ActivityIndicator spinner(&parent);
    // A child counts as visible only if its parent is shown, so without this the checks for a
    // visible spinner would fail.
    parent.show();
    EXPECT_FALSE(spinner.isVisible());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_TRUE(spinner.isVisible());
    spinner.stopAnimating();
    EXPECT_FALSE(spinner.isAnimating());
    EXPECT_FALSE(spinner.isVisible());
}

TEST(Localization, TextsByKeyFallBackToTheKeyItself) {
    // EarnTitle is a key with a text of its own, while other keys are readable texts themselves,
    // so falling back to the key still shows something sensible.
    EXPECT_EQ(localizedString("EarnTitle"), "Earn");
    EXPECT_EQ(localizedString("SpendTitle"), "Spend");
    EXPECT_EQ(localizedString("Switch Account"), "Switch Account");
    EXPECT_EQ(localizedString("A key nobody translated"), "A key nobody translated");
}

TEST(Resources, ButtonImagesAreStretchableWithTheirCaps) {
    for (const char* name : {"green_button.png", "red_button.png", "whiteButton.png", "blueButton.png"}) {
        const StretchableImage image = stretchableImage(name, 12, 0);
        ASSERT_FALSE(image.isNull()) << name;
        // 25 is 12 + 1 + 12: two caps and a single column between them to stretch.
        EXPECT_EQ(image.image.width(), 25) << name;
        EXPECT_EQ(image.leftCapWidth, 12);
    }
}

int main(int argc, char** argv) {
    // Must come before the QApplication, which chooses its platform plugin while being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // screens are tested without a display
    QApplication app(argc, argv);
    setResourceFolder(BRINDLET_RESOURCE_FOLDER);
    loadTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    // TEST() registers during static initialisation, so the toolbar test defined below main() runs
    // too.
    return RUN_ALL_TESTS();
}

// Titles that fit keep their size; titles too long for the bar together shrink until every item
// lies inside it, in order and apart.
TEST(ToolbarTest, TitlesTooLongForTheBarShrinkUntilTheyFit) {
    Toolbar bar(nullptr);
    bar.resize(320, 32);
    BarButtonItem total("Abgeglichen: 1.550,00 €", BarButtonItem::Style::Plain);
    BarButtonItem space(BarButtonItem::SystemItem::FlexibleSpace);
    BarButtonItem shortItem("Clear All", BarButtonItem::Style::Bordered);
    bar.setItems({&total, &space, &shortItem});
    // Three items give two buttons, as the flexible space takes up room but has no button.
    ASSERT_EQ(bar.buttons().size(), 2u);
    EXPECT_EQ(bar.buttons()[0]->font().pixelSize(), systemFont(Toolbar::kTitleSize, true).pixelSize());

    BarButtonItem statement("Auszug…", BarButtonItem::Style::Bordered);
    BarButtonItem clearAll("Alle abgleichen", BarButtonItem::Style::Bordered);
    bar.setItems({&total, &space, &statement, &clearAll});
    const auto& buttons = bar.buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_LT(buttons[0]->font().pixelSize(), systemFont(Toolbar::kTitleSize, true).pixelSize());
    EXPECT_GE(buttons[0]->font().pixelSize(), systemFont(Toolbar::kSmallestTitleSize, true).pixelSize());
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_GE(buttons[i]->geometry().left(), 0) << i;
        // QRect::right() is the last column inside, so in a bar 320 wide the limit is 319.
        EXPECT_LE(buttons[i]->geometry().right(), bar.width() - 1) << i;
        // Measured in the button's own, possibly shrunk, font: a button must not be narrower than
        // its title.
        EXPECT_GE(buttons[i]->width(), QFontMetrics(buttons[i]->font()).horizontalAdvance(buttons[i]->text())) << i;
        // Since right() is inclusive, a greater left edge means that neighbours share no column.
        if (i > 0) EXPECT_GT(buttons[i]->geometry().left(), buttons[i - 1]->geometry().right()) << i;
    }
}
