#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace brindlet::toolkit {

class Button;
class Label;

// What a key asks of the history of changes: Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y redo.
enum class HistoryKey { None, Undo, Redo };
HistoryKey historyKeyOf(const QKeyEvent& event);

// A bar inside the window, at the bottom just above a screen's own buttons, that says what just
// happened and offers one thing to do about it ("Undo") for a few seconds, as a phone does after
// a deletion:
//     UndoBar::show("Delete entry Groceries −$12.50", localizedString("Undo"), [this] { undo(); });
// It never takes the keyboard from what has it (a field being typed in keeps it); Tab reaches
// its button, and Return or Space taps it. A tap on the button runs the action and closes the
// bar. It stays while its button has the keyboard or the pointer is over it, and a new bar
// takes its place.
class UndoBar final : public QWidget {
public:
    static constexpr int kShownMilliseconds = 8000;
    static constexpr int kHeight = 44;
    // The bar's lower edge above the bottom of the application area: just over the home screen's
    // Earn and Spend buttons, which begin 60 points above it.
    static constexpr int kBottomMargin = 64;

    // A button titled `actionTitle` runs `action`; an empty title shows the message alone.
    static UndoBar* show(const QString& message, const QString& actionTitle = {}, std::function<void()> action = {},
                         int milliseconds = kShownMilliseconds);
    // The bar showing now, if any.
    static UndoBar* current();
    static void dismissCurrent();

    QString message() const;
    // The button, or none for a message alone.
    Button* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UndoBar(const QString& message, const QString& actionTitle, std::function<void()> action, int milliseconds,
            QWidget* host);
    void timeUp();
    void dismiss();

    Label* label_ = nullptr;
    Button* button_ = nullptr;
    std::function<void()> action_;
    QTimer timer_;
};

} // namespace brindlet::toolkit
