/*
 * Builds a text field, an on/off switch, a progress bar and a spinning wheel on Qt widgets. The
 * field and the bar are drawn by Qt from style sheets that are rebuilt whole when a colour or
 * border changes, while the switch and the wheel paint themselves from their checked state and
 * current step. Callbacks are attached to Qt signals, so they run synchronously inside the key
 * press or click that caused them. The constructors taking a frame delegate to the plain ones and
 * set the geometry last, which replaces any default size.
 */
#include "Controls.h"

#include "Alerts.h"
#include "Resources.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QTimerEvent>

namespace brindlet::toolkit {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFont(systemFont(17));
    setFrame(false);
    restyle();
}

TextField::TextField(const QRect& frame, QWidget* parent) : TextField(parent) { setGeometry(frame); }

void TextField::setKeyboardType(Keyboard keyboard) {
    keyboard_ = keyboard;
    switch (keyboard) {
    case Keyboard::NumberPad:
        // The hints merely advise an input method; the validator is what refuses a typed letter.
        // Its pattern also matches empty text, so the field can be cleared.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case Keyboard::NumbersAndPunctuation:
        setValidator(nullptr);
        setInputMethodHints(Qt::ImhPreferNumbers);
        break;
    case Keyboard::Default:
        setValidator(nullptr);
        setInputMethodHints(Qt::ImhNone);
        break;
    }
}

void TextField::setSecureTextEntry(bool secure) {
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    // Adds to the hints already there, so choose the keyboard kind first: setKeyboardType replaces
    // the whole set and would drop these.
    setInputMethodHints(inputMethodHints() | (secure ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText : Qt::ImhNone));
}

void TextField::setBorderStyle(Border border) {
    border_ = border;
    restyle();
}

void TextField::setTextColor(const QColor& color) {
    textColor_ = color;
    restyle();
}

// Rebuilds the whole style sheet from border_ and textColor_, so either setter can be called in
// any order. Border and padding add up to the same inset with and without focus, which keeps the
// text from shifting: the rounded style has 1 + 7 pixels at rest and 2 + 6 when focused. The
// borderless style reserves its 2 pixels with a transparent edge for the same reason.
void TextField::restyle() {
    const QString focus = focusRingColor().name();
    QString border, focused;
    switch (border_) {
    case Border::None:
        border = QStringLiteral("border: 2px solid transparent;");
        focused = QStringLiteral("border: 2px solid %1;").arg(focus);
        break;
    case Border::Bezel:
        border = QStringLiteral("border: 2px inset #8a8a8a;");
        focused = QStringLiteral("border: 2px solid %1;").arg(focus);
        break;
    case Border::RoundedRect:
        border = QStringLiteral("border: 1px solid #9a9a9a; border-radius: 7px; padding: 0 7px;");
        focused = QStringLiteral("border: 2px solid %1; border-radius: 7px; padding: 0 6px;").arg(focus);
        break;
    }
    // The border text comes after the default padding because the later declaration wins, which
    // lets the rounded style set its own.
    setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1; padding: 0 6px; %2 }"
                                 "QLineEdit:focus { %3 }"
                                 "QLineEdit:disabled { background: #f2f2f2; color: %1; }")
                      .arg(textColor_.name(), border, focused));
}

void TextField::keyPressEvent(QKeyEvent* event) {
    // The base call runs the onReturn actions before it returns, so the active question has to be
    // noted first. The pointer is just compared afterwards, not followed.
    const Question* before = Question::active();
    QLineEdit::keyPressEvent(event);
    // A Return that opened a question (an invalid entry, say) ends here: passed on, it would
    // answer the question it just opened.
    if (Question::active() != before) event->accept();
}

void TextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Qt leaves a centred field blank while it has the focus; a phone keeps the placeholder
    // until the first character.
    if (!isShowingPlaceholder() || !hasFocus() || !(alignment() & Qt::AlignHCenter)) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Matches the 2 pixels of border and 6 of padding on each side of a focused field: one 100
    // wide leaves 84 for the placeholder.
    const QRect box = rect().adjusted(8, 0, -8, 0);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(placeholderText(), Qt::ElideRight, box.width()));
}

void TextField::becomeFirstResponder() { setFocus(Qt::OtherFocusReason); }

void TextField::resignFirstResponder() { clearFocus(); }

void TextField::onTextChanged(std::function<void()> action) {
    // Each call adds a connection and leaves earlier actions in place. textChanged also fires when
    // code calls setText, not just when the user types.
    connect(this, &QLineEdit::textChanged, this, [action = std::move(action)] { action(); });
}

void TextField::onReturn(std::function<void()> action) {
    connect(this, &QLineEdit::returnPressed, this, [action = std::move(action)] { action(); });
}

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Tab reaches the switch, but a click turns it without taking the focus from a field being
    // edited.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    resize(94, 27);
}

Switch::Switch(const QRect& frame, QWidget* parent) : Switch(parent) { setGeometry(frame); }

void Switch::setOn(bool on, bool) {
    // Blocks toggled while the state changes, so onValueChanged actions do not hear changes made
    // by code. The second parameter has no effect: the knob jumps at once.
    const QSignalBlocker quiet(this);
    setChecked(on);
    update();
}

void Switch::onValueChanged(std::function<void()> action) {
    connect(this, &QAbstractButton::toggled, this, [action = std::move(action)] { action(); });
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one-pixel outline on pixel centres and keeps it inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = 5;
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (isOn()) {
        fill.setColorAt(0, rgba(0.15, 0.4, 0.85));
        fill.setColorAt(1, rgba(0.35, 0.6, 1.0));
    } else {
        fill.setColorAt(0, grey(0.85));
        fill.setColorAt(1, grey(0.98));
    }
    painter.setPen(QPen(grey(0.5), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, r, r);

    // At the default 94 by 27 the box is 93 wide, so the knob takes about 39 and the label the
    // other 54, on whichever side the knob is not.
    const double knobWidth = box.width() * 0.42;
    const QRectF knob = isOn() ? QRectF(box.right() - knobWidth, box.top(), knobWidth, box.height())
                               : QRectF(box.left(), box.top(), knobWidth, box.height());
    QLinearGradient knobFill(knob.topLeft(), knob.bottomLeft());
    knobFill.setColorAt(0, grey(1.0));
    knobFill.setColorAt(1, grey(0.82));
    painter.setBrush(knobFill);
    painter.setPen(QPen(grey(0.55), 1));
    painter.drawRoundedRect(knob, r, r);

    const QRectF label = isOn() ? QRectF(box.left(), box.top(), box.width() - knobWidth, box.height())
                                : QRectF(knob.right(), box.top(), box.width() - knobWidth, box.height());
    painter.setFont(systemFont(16, true));
    painter.setPen(isOn() ? QColor(Qt::white) : grey(0.45));
    painter.drawText(label, Qt::AlignCenter, isOn() ? localizedString("ON") : localizedString("OFF"));
    if (hasFocus()) paintFocusRing(painter, rect(), r + 2);
}

void Switch::keyPressEvent(QKeyEvent* event) {
    if (!tapOnReturn(*this, *event)) QAbstractButton::keyPressEvent(event);
}

ProgressView::ProgressView(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 1000);
    setTextVisible(false);
    setTintColor(rgba(0.2, 0.45, 0.9));
}

ProgressView::ProgressView(const QRect& frame, QWidget* parent) : ProgressView(parent) { setGeometry(frame); }

void ProgressView::setProgress(double progress) {
    // Adding 0.5 before the cast rounds to the nearest thousandth: 0.3336 becomes 334, which
    // progress() reports as 0.334. Values outside 0 to 1 are clamped.
    setValue(static_cast<int>(std::clamp(progress, 0.0, 1.0) * 1000 + 0.5));
}

void ProgressView::setTintColor(const QColor& color) {
    setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #7d7d7d; border-radius: 4px; background: #f4f4f4; }"
                                 "QProgressBar::chunk { border-radius: 3px; background: %1; }")
                      .arg(color.name()));
}

ActivityIndicator::ActivityIndicator(QWidget* parent, Style style) : QWidget(parent), style_(style) {
    if (style == Style::Gray)
        resize(20, 20);
    else
        resize(37, 37);
    hide();
}

void ActivityIndicator::startAnimating() {
    // A second start keeps the running timer; another one would overwrite the id and leave the
    // first impossible to stop. One step every 80 ms makes a turn in just under a second.
    if (!timer_) timer_ = startTimer(80);
    show();
}

void ActivityIndicator::stopAnimating() {
    if (timer_) killTimer(timer_);
    // Zero is what isAnimating and the next start read as stopped. step_ is kept, so the wheel
    // resumes where it paused.
    timer_ = 0;
    hide();
}

void ActivityIndicator::timerEvent(QTimerEvent*) {
    step_ = (step_ + 1) % 12;
    update();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Counts the steps since this spoke was the leading one; adding 12 keeps the remainder
        // from going negative. At step 2, spoke 2 has age 0 and is opaque, spoke 11 has age 3, and
        // spoke 3 has age 11, the faintest. Dividing by 13 rather than 12 leaves even that one
        // slightly visible.
        const int age = (step_ - spoke + 12) % 12;
        const double fade = 1.0 - age / 13.0;
        painter.setPen(
            QPen(style_ == Style::Gray ? grey(0.35, fade) : grey(1.0, fade), radius / 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(30);
    }
}

} // namespace brindlet::toolkit
