#pragma once

#include "View.h"

#include <QLineEdit>

#include <functional>

namespace brindlet::toolkit {

// A one-line text field: placeholder, masked entry, a keyboard kind that also limits what can
// be typed, an optional clear button, and the return key reported to whoever listens. The
// placeholder stays in view until the first character is typed, focus or not, and the field
// shows it has the keyboard with a coloured edge. Ctrl+Z undoes the typing, and once there is
// none left to undo, goes on to the window like any key the field does not use.
class TextField : public QLineEdit {
    // A type of its own to Qt, so that finding the TextField children of a view finds only them.
    Q_OBJECT

public:
    enum class Keyboard { Default, NumbersAndPunctuation, NumberPad };
    enum class Border { None, Bezel, RoundedRect };

    explicit TextField(QWidget* parent = nullptr);
    TextField(const QRect& frame, QWidget* parent);

    void setKeyboardType(Keyboard keyboard);
    Keyboard keyboardType() const { return keyboard_; }
    void setSecureTextEntry(bool secure);
    void setClearButtonAlways(bool always) { setClearButtonEnabled(always); }
    void setBorderStyle(Border border);
    void setTextColor(const QColor& color);

    void becomeFirstResponder();
    void resignFirstResponder();

    void onTextChanged(std::function<void()> action);
    void onReturn(std::function<void()> action);

    // Whether the placeholder is what the field shows now.
    bool isShowingPlaceholder() const { return text().isEmpty() && !placeholderText().isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void restyle();
    // Whether the field draws its own placeholder: centred, empty and with the keyboard.
    bool drawsPlaceholder() const;
    // Keeps the caret of a field that draws its placeholder at the placeholder's start.
    void placeCaret();
    Keyboard keyboard_ = Keyboard::Default;
    Border border_ = Border::RoundedRect;
    QColor textColor_ = Qt::black;
};

} // namespace brindlet::toolkit
