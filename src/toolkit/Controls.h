#pragma once

#include "View.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>

#include <functional>

namespace brindlet::toolkit {

// A one-line text field: placeholder, masked entry, a keyboard kind that also limits what can
// be typed, an optional clear button, and the return key reported to whoever listens. The
// placeholder stays in view until the first character is typed, focus or not, and the field
// shows it has the keyboard with a coloured edge.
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
    bool isFirstResponder() const { return hasFocus(); }

    void onTextChanged(std::function<void()> action);
    void onReturn(std::function<void()> action);

    // Whether the placeholder is what the field shows now.
    bool isShowingPlaceholder() const { return text().isEmpty() && !placeholderText().isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();
    Keyboard keyboard_ = Keyboard::Default;
    Border border_ = Border::RoundedRect;
    QColor textColor_ = Qt::black;
};

// The ON/OFF switch. Tab reaches it; Space or Return turns it.
class Switch : public QAbstractButton {
public:
    explicit Switch(QWidget* parent = nullptr);
    Switch(const QRect& frame, QWidget* parent);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    // A change made by the user (not by setOn).
    void onValueChanged(std::function<void()> action);
    QSize sizeHint() const override { return {94, 27}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A bar that fills from left to right.
class ProgressView : public QProgressBar {
public:
    explicit ProgressView(QWidget* parent = nullptr);
    ProgressView(const QRect& frame, QWidget* parent);
    double progress() const { return value() / 1000.0; }
    void setProgress(double progress); // 0 to 1
    void setTintColor(const QColor& color);
};

// The spinning wheel of a task under way: white for dark backgrounds, or the small grey one for
// light backgrounds.
class ActivityIndicator : public QWidget {
public:
    enum class Style { White, Gray };
    explicit ActivityIndicator(QWidget* parent = nullptr, Style style = Style::White);
    Style style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Style style_;
    int timer_ = 0;
    int step_ = 0;
};

} // namespace brindlet::toolkit
