#include "toolkit/Button.h"
#include "toolkit/Controls.h"
#include "toolkit/Label.h"
#include "toolkit/Resources.h"

#include <QApplication>
#include <QPainter>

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
    EXPECT_EQ(label.fittedFontSize(), 13);

    label.setAdjustsFontSizeToFitWidth(false);
    EXPECT_EQ(label.fittedFontSize(), 18);
}

TEST(StretchableImage, KeepsItsCapsAndStretchesTheMiddleColumn) {
    // Red left cap, one green middle column, blue right part.
    QImage source(25, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 10; ++y) source.setPixelColor(x, y, x < 12 ? Qt::red : x == 12 ? Qt::green : Qt::blue);
    const StretchableImage image{source, 12, 0};
    QImage target(150, 50, QImage::Format_ARGB32);
    target.fill(Qt::black);
    {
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

TEST(ProgressView, KeepsItsProgressBetweenNoneAndFull) {
    ProgressView bar;
    for (const auto& [given, kept] : {std::pair{0.25, 0.25}, {1.5, 1.0}, {-0.2, 0.0}, {0.0, 0.0}}) {
        bar.setProgress(given);
        EXPECT_DOUBLE_EQ(bar.progress(), kept) << given;
    }
}

TEST(ActivityIndicator, ShowsOnlyWhileAnimating) {
    QWidget parent;
    ActivityIndicator spinner(&parent);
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
    EXPECT_EQ(localizedString("EarnTitle"), "Earn");
    EXPECT_EQ(localizedString("SpendTitle"), "Spend");
    EXPECT_EQ(localizedString("Switch Account"), "Switch Account");
    EXPECT_EQ(localizedString("A key nobody translated"), "A key nobody translated");
}

TEST(Resources, ButtonImagesAreStretchableWithTheirCaps) {
    for (const char* name : {"green_button.png", "red_button.png", "whiteButton.png", "blueButton.png"}) {
        const StretchableImage image = stretchableImage(name, 12, 0);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.image.width(), 25) << name;
        EXPECT_EQ(image.leftCapWidth, 12);
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // screens are tested without a display
    QApplication app(argc, argv);
    setResourceFolder(BRINDLET_RESOURCE_FOLDER);
    loadTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
