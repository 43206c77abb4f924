#include "TextField.h"

#include "Question.h"
#include "Resources.h"
#include "UndoBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>

namespace brindlet::toolkit {

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setFont(systemFont(17));
    setFrame(false);
    restyle();
    connect(this, &QLineEdit::textChanged, this, [this] { placeCaret(); });
}

TextField::TextField(const QRect& frame, QWidget* parent) : TextField(parent) { setGeometry(frame); }

void TextField::setKeyboardType(Keyboard keyboard) {
    keyboard_ = keyboard;
    switch (keyboard) {
    case Keyboard::NumberPad:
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
    setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1; padding: 0 6px; %2 }"
                                 "QLineEdit:focus { %3 }"
                                 "QLineEdit:disabled { background: #f2f2f2; color: %1; }")
                      .arg(textColor_.name(), border, focused));
}

void TextField::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Z takes back what was typed; once nothing typed is left to take back, it goes on to
    // the window, as the redo keys do once nothing is left to replay.
    const HistoryKey history = historyKeyOf(*event);
    if ((history == HistoryKey::Undo && !isUndoAvailable()) || (history == HistoryKey::Redo && !isRedoAvailable())) {
        event->ignore();
        return;
    }
    const Question* before = Question::active();
    QLineEdit::keyPressEvent(event);
    // A Return that opened a question (an invalid entry, say) ends here: passed on, it would
    // answer the question it just opened.
    if (Question::active() != before) event->accept();
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A field that cannot be typed into shows no caret. Disabled inside the window's scene, a
    // field that had the keyboard keeps its caret blinking otherwise.
    if (event->type() == QEvent::EnabledChange) setReadOnly(!isEnabled());
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    placeCaret();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    placeCaret();
}

bool TextField::drawsPlaceholder() const {
    return isShowingPlaceholder() && hasFocus() && (alignment() & Qt::AlignHCenter);
}

void TextField::placeCaret() {
    // Qt puts the caret of an empty centred field in the middle, inside the placeholder. Room as
    // wide as the placeholder on the right moves the middle of the rest to where the
    // placeholder starts.
    const int room = drawsPlaceholder() ? fontMetrics().horizontalAdvance(placeholderText()) : 0;
    if (textMargins().right() != room) setTextMargins(0, 0, room, 0);
}

void TextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Qt leaves a centred field blank while it has the focus; a phone keeps the placeholder
    // until the first character.
    if (!drawsPlaceholder()) return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect box = rect().adjusted(8, 0, -8, 0);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(placeholderText(), Qt::ElideRight, box.width()));
}

void TextField::becomeFirstResponder() { setFocus(Qt::OtherFocusReason); }

void TextField::resignFirstResponder() { clearFocus(); }

void TextField::onTextChanged(std::function<void()> action) {
    connect(this, &QLineEdit::textChanged, this, [action = std::move(action)] { action(); });
}

void TextField::onReturn(std::function<void()> action) {
    connect(this, &QLineEdit::returnPressed, this, [action = std::move(action)] { action(); });
}

} // namespace brindlet::toolkit
