/*
 * Runs the application inside a test and sends it mouse and key events. The constructor sets the
 * shared settings and starts a ledger without categories, but makes no window. launch() makes it
 * once a test has put its data in, so home() and navigation() can't be used before. Taps, swipes
 * and keys end in settle(), so the caller sees the state after the events it caused.
 */
#include "screens/ScreenTest.h"

#include "format/Formatters.h"
#include "toolkit/Resources.h"
#include "toolkit/View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QThreadPool>

namespace brindlet::test {

ScreenTest::ScreenTest() {
    toolkit::setResourceFolder(BRINDLET_SEED_DIR);
    format::setDeviceLocale("en_US");
    toolkit::setAnimationScale(0);
    ledger.start();
    ledger.exec("DELETE FROM tblCategories; DELETE FROM tblSubCategories;");
}

ScreenTest::~ScreenTest() {
    // PIN checks still under way end first: their threads go, and what they hold with them.
    QThreadPool::globalInstance()->waitForDone();
    // Open questions are found through static lists, so one left here could turn up in the next
    // test's openAlert() or openSheet().
    for (auto* alert : toolkit::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1);
    for (auto* sheet : toolkit::ActionSheet::visibleSheets()) sheet->dismissWithClickedButtonIndex(-1);
    // Before the window goes, since launch() gave the ledger a plain pointer to it.
    ledger.stop();
    window.reset();
    settle();
}

void ScreenTest::launch() {
    auto next = std::make_unique<ApplicationWindow>();
    ledger.restart(next.get());
    // The old window is destroyed only here, after the ledger has been restarted with the new one.
    window = std::move(next);
    QApplication::setActiveWindow(&window->window());
    settle();
    // What waits for the first frame (the balance in the home screen's title) is there, as the
    // user sees it a moment after the window.
    EXPECT_TRUE(waitUntil([this] { return window->window().firstFrameDone(); }));
}

void ScreenTest::settle() {
    // processEvents() leaves deleteLater() objects alive when no event loop runs, so their events
    // are sent by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool ScreenTest::waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Looked at only after the condition has failed again, so one that comes true during the
        // last wait still counts.
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(5);
        settle();
    }
    return true;
}

void ScreenTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window->window(), key, modifiers);
    settle();
}

void ScreenTest::type(const QString& text) {
    QTest::keyClicks(&window->window(), text);
    settle();
}

QWidget* ScreenTest::focusedControl() const {
    // focusWidget() names the child that would get the keyboard even while the window is inactive;
    // hasFocus() tells whether it has it.
    QWidget* focused = window->window().phone()->focusWidget();
    return focused && focused->hasFocus() ? focused : nullptr;
}

void ScreenTest::tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

void ScreenTest::tapRow(toolkit::TableView* table, toolkit::IndexPath path) {
    table->scrollToRowAtIndexPath(path);
    const QRect row = table->rectForRowAtIndexPath(path);
    ASSERT_FALSE(row.isEmpty());
    QTest::mouseClick(table->widget(), Qt::LeftButton, {}, row.center());
    settle();
}

void ScreenTest::swipeLeft(toolkit::TableView* table, toolkit::IndexPath path) {
    const QRect row = table->rectForRowAtIndexPath(path);
    ASSERT_FALSE(row.isEmpty());
    QWidget* surface = table->widget();
    // From 20 pixels inside the right edge, five moves of 25 pixels end 125 pixels further left,
    // where the button is released.
    const QPointF start(row.right() - 20, row.center().y());
    auto send = [surface](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) send(QEvent::MouseMove, start - QPointF(step * 25, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start - QPointF(125, 0), Qt::NoButton);
    settle();
}

std::optional<int> ScreenTest::caretColumn(QWidget* widget) {
    const QImage first = widget->grab().toImage();
    // Half the flash time is one phase of the caret. At 1000 ms that is 500, so the four looks,
    // 260 ms apart, span 1040 ms. The floor of 100 serves a system with blinking turned off.
    const int blink = std::max(100, QApplication::cursorFlashTime() / 2);
    for (int look = 0; look < 4; ++look) {
        QTest::qWait(blink / 2 + 10);
        const QImage now = widget->grab().toImage();
        if (now.size() != first.size()) continue;
        // Columns outside, rows inside: the first difference found is the leftmost one.
        for (int x = 0; x < now.width(); ++x)
            for (int y = 0; y < now.height(); ++y)
                if (now.pixel(x, y) != first.pixel(x, y)) return x;
    }
    return std::nullopt;
}

int ScreenTest::visibleRowCount(toolkit::TableView* table) {
    return static_cast<int>(table->indexPathsForVisibleRows().size());
}

toolkit::AlertView* ScreenTest::openAlert() {
    const auto alerts = toolkit::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

toolkit::ActionSheet* ScreenTest::openSheet() {
    const auto sheets = toolkit::ActionSheet::visibleSheets();
    return sheets.empty() ? nullptr : sheets.back();
}

} // namespace brindlet::test
