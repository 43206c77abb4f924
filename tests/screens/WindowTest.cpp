/*
 * Checks how the phone-shaped content is scaled to fit its window and the screen. The first test
 * feeds the scale calculation a table of screen sizes and then measures a launched window. The
 * other two launch the application, resize the window or the navigation stack, and call settle()
 * before they read the result. Widgets inside the phone are expected to keep their unscaled
 * geometry, so only phoneScale() may follow the window.
 */
#include "screens/ScreenTest.h"
#include "screens/home/LoginViewController.h"
#include "toolkit/Geometry.h"

#include <QGuiApplication>
#include <QScreen>

using namespace brindlet;
using namespace brindlet::test;

class WindowTest : public ScreenTest {};

TEST_F(WindowTest, TheWholePhoneFitsTheScreensAvailableHeight) {
    using toolkit::Window;
    struct Case {
        QSize available; // in device-independent pixels, as the screen's scale factor leaves them
        int frame;
    };
    const Case cases[] = {
        {{1024, 768}, 30}, // scale factor 1
        {{683, 512}, 30},  // 1.5
        {{512, 384}, 30},  // 2: the window must shrink below the phone's own size
        {{512, 384}, 0},   {{300, 900}, 30}, {{1920, 1080}, 40},
    };
    for (const Case& c : cases) {
        const double scale = Window::scaleToFit(c.available, c.frame);
        EXPECT_LE(scale, 1.0);
        EXPECT_LE(toolkit::kPhoneHeight * scale + c.frame, c.available.height()) << c.available.height();
        EXPECT_LE(toolkit::kScreenWidth * scale, c.available.width()) << c.available.width();
    }
    EXPECT_EQ(Window::scaleToFit({1024, 768}, 30), 1.0); // never larger than the phone
    // Height decides here: 384 less the 30 of frame leaves 354, and 354 / 480 is 0.7375, while the
    // width of 512 alone would allow more than 1.
    EXPECT_NEAR(Window::scaleToFit({512, 384}, 30), (384.0 - 30) / 480, 1e-9);

    launch();
    const QRect available = window->window().screen()->availableGeometry();
    EXPECT_LE(window->window().height(), available.height());
}

TEST_F(WindowTest, ResizingScalesThePhoneAsOneAndTheScreensKeepTheirFrames) {
    launch();
    const QRect earn = home().earnButton->geometry();
    const QRect history = home().historyTableView->geometry();
    struct Case {
        QSize window;
        double scale;
    };
    // The scale is the smaller of width / 320 and height / 480: 400 x 480 would allow 1.25 across
    // but only 1.0 down, and 160 x 480 is held to 0.5 by its width.
    for (const Case& c : {Case{{640, 960}, 2.0}, Case{{480, 720}, 1.5}, Case{{400, 480}, 1.0}, Case{{160, 480}, 0.5}}) {
        window->window().resize(c.window);
        settle();
        EXPECT_DOUBLE_EQ(window->window().phoneScale(), c.scale) << c.window.width();
        EXPECT_EQ(window->window().phone()->size(), QSize(toolkit::kScreenWidth, toolkit::kPhoneHeight));
        EXPECT_EQ(home().earnButton->geometry(), earn);
        EXPECT_EQ(home().historyTableView->geometry(), history);
    }
}

TEST_F(WindowTest, NothingRisesOverThePinScreenWhenTheWindowIsLaidOutAgain) {
    // The PIN has to be stored before launch(), so that the PIN screen is up from the start.
    app().savePIN("1234");
    launch();
    LoginViewController* pin = window->loginViewController();
    ASSERT_NE(pin, nullptr);
    auto pinIsOnTop = [&] {
        // What a tap on the bar's title would hit is the PIN screen.
        QWidget* hit = navigation().view()->childAt(QPoint(toolkit::kScreenWidth / 2, 20));
        // childAt() returns the deepest widget at the point, so a hit on a control inside the PIN
        // view has to count as well.
        return hit == pin->view() || pin->view()->isAncestorOf(hit);
    };
    ASSERT_TRUE(pinIsOnTop());
    window->window().resize(window->window().width() + 10, window->window().height() + 10);
    settle();
    EXPECT_TRUE(pinIsOnTop());
    // And the stack laid out at another size, as a larger application area would make it.
    navigation().view()->resize(toolkit::kScreenWidth, toolkit::kApplicationHeight - 10);
    settle();
    EXPECT_TRUE(pinIsOnTop());
    navigation().view()->resize(toolkit::kScreenWidth, toolkit::kApplicationHeight);
    settle();
    EXPECT_TRUE(pinIsOnTop());
}
