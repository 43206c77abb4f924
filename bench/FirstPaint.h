#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <unistd.h>

namespace brindlet::bench {

// Watches the application's events; after the first paint of a widget that `counts` (the timer
// fires once the whole repaint is done and flushed) it writes "drawn" to standard output and ends
// the process at once: what the program would do after its first frame is not part of the start.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(std::function<bool(const QWidget&)> counts) : counts_(std::move(counts)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || seen_) return false;
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (!widget || !counts_(*widget)) return false;
        seen_ = true;
        QTimer::singleShot(0, [] {
            [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, "drawn\n", 6);
            ::_exit(0);
        });
        return false;
    }

private:
    std::function<bool(const QWidget&)> counts_;
    bool seen_ = false;
};

} // namespace brindlet::bench
