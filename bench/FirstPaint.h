#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <unistd.h>

namespace brindlet::bench {

// Watches the application's events; after the first paint has been flushed (the timer fires once
// the whole repaint is done) it writes "drawn" to standard output and quits.
class FirstPaint final : public QObject {
public:
    FirstPaint() { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, "drawn\n", 6);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace brindlet::bench
