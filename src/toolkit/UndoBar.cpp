/*
 * Shows a message bar with an optional action button over the key window's application area, and
 * tells which keys mean undo or redo. UndoBar::show dismisses the bar before it and creates a new
 * one, whose constructor builds the contents, places the bar and starts its timer. Timeout, a tap
 * on the button and a newer bar all end in dismiss, which hides the bar at once and deletes it
 * later. The file-wide pointer `shown` ties these together.
 */
#include "UndoBar.h"

#include "Accessibility.h"
#include "Button.h"
#include "Label.h"
#include "Question.h"
#include "Styles.h"
#include "Window.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace brindlet::toolkit {
namespace {

// Becomes null by itself when the bar is destroyed along with its host.
QPointer<UndoBar> shown;

constexpr int kButtonWidth = 84;
const QColor kActionColor = rgba(0.45, 0.72, 1.0);

} // namespace

// The platform's own shortcuts are asked first; the two explicit redo combinations then work even
// where the platform's redo key is another one.
HistoryKey historyKeyOf(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Undo)) return HistoryKey::Undo;
    if (event.matches(QKeySequence::Redo)) return HistoryKey::Redo;
    // The keypad flag is dropped because the comparisons below need the modifiers to match
    // exactly.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) return HistoryKey::Redo;
    if (event.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return HistoryKey::Redo;
    return HistoryKey::None;
}

UndoBar* UndoBar::show(const QString& message, const QString& actionTitle, std::function<void()> action,
                       int milliseconds) {
    // Without a host the result is null, the action is dropped, and a bar already showing stays.
    QWidget* host = Window::key() ? Window::key()->applicationArea() : nullptr;
    if (!host) return nullptr;
    dismissCurrent();
    shown = new UndoBar(message, actionTitle, std::move(action), milliseconds, host);
    return shown;
}

UndoBar* UndoBar::current() { return shown; }

void UndoBar::dismissCurrent() {
    if (shown) shown->dismiss();
}

UndoBar::UndoBar(const QString& message, const QString& actionTitle, std::function<void()> action, int milliseconds,
                 QWidget* host)
    : QWidget(host), action_(std::move(action)) {
    setObjectName("undoBar");
    setFocusPolicy(Qt::NoFocus);
    // A reader hears it as it comes, as a notice of what happened.
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAccessibleName(message);
    const QRect area = host->rect();
    // In an area 480 high the top is at 480 - 64 - 44 = 372 and the lower edge at 416.
    setGeometry(8, area.height() - kBottomMargin - kHeight, area.width() - 16, kHeight);

    // For a bar 304 wide with a button this is 304 - 24 - 84 = 196: the text ends at 208 and the
    // button begins at 216.
    const int textWidth = width() - 24 - (actionTitle.isEmpty() ? 0 : kButtonWidth);
    label_ = makeLabel(this, TextStyle::plain(13).colored(Qt::white).withLines(2).shrinkingTo(11),
                       QRect(12, 2, textWidth, kHeight - 4), message);
    label_->setObjectName("undoBarMessage");
    if (!actionTitle.isEmpty()) {
        button_ = new Button(QRect(width() - kButtonWidth - 4, 4, kButtonWidth, kHeight - 8), this);
        button_->setObjectName("undoBarButton");
        button_->setTitle(actionTitle);
        button_->setTitleFont(systemFont(15, true));
        button_->setTitleColor(kActionColor);
        button_->setMinimumTitleFontSize(11);
        // Tab reaches it; a click does not take the keyboard from a field being typed in.
        button_->setFocusPolicy(Qt::TabFocus);
        button_->onTouchUpInside([this] {
            // The copy keeps the function alive even if the action destroys the bar, for example
            // by deleting its host.
            const std::function<void()> run = action_;
            dismiss();
            if (run) run();
        });
    }
    timer_.setSingleShot(true);
    timer_.setInterval(milliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { timeUp(); });
    timer_.start();
    // Qualified because the static show of this class hides the inherited one.
    QWidget::show();
    raise();
    // A question open now stays over everything, this bar included.
    if (Question* question = Question::active()) question->raise();
    if (QAccessible::isActive()) {
        QAccessibleEvent shownNow(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shownNow);
    }
}

QString UndoBar::message() const { return label_->text(); }

void UndoBar::timeUp() {
    // Someone is about to use it: it stays a while longer.
    if ((button_ && button_->hasFocus()) || underMouse()) return timer_.start();
    dismiss();
}

// Deletion is deferred because this can run inside a signal of the bar's own button or timer.
// Clearing `shown` straight away keeps current() from returning a bar that is waiting to be
// deleted.
void UndoBar::dismiss() {
    timer_.stop();
    hide();
    deleteLater();
    if (shown == this) shown = nullptr;
}

void UndoBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(grey(1, 0.25), 1));
    painter.setBrush(grey(0.12, 0.94));
    // Half a pixel inwards, so the one-pixel outline falls on whole pixels and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace brindlet::toolkit
