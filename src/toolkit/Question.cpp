/*
 * Puts a question over the window and reports the chosen button through a callback, without
 * blocking the caller. A subclass creates its buttons when constructed; when shown it lays itself
 * out, joins its own list of open alerts or sheets, and calls opened(), which adds it to the
 * shared list and gives it the keyboard. One event filter on the application sends keys to the
 * newest question in that list. Taps, keys and dismiss calls all end in answer(), which takes the
 * question off the lists before it runs the handler.
 */
#include "Question.h"

#include "Button.h"
#include "Geometry.h"
#include "Label.h"
#include "Window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace brindlet::toolkit {
namespace {

// The lists hold plain pointers and own nothing: answer() and the destructor must take a question
// out before it is gone.
std::vector<AlertView*>& openAlerts() {
    static std::vector<AlertView*> alerts;
    return alerts;
}

std::vector<ActionSheet*>& openSheets() {
    static std::vector<ActionSheet*> sheets;
    return sheets;
}

// Every open question, alerts and sheets alike, in the order they opened.
std::vector<Question*>& openQuestions() {
    static std::vector<Question*> questions;
    return questions;
}

// Null while there is no key window, so callers need a fallback for both the parent and the
// geometry.
QWidget* coverHost() { return Window::key() ? Window::key()->applicationArea() : nullptr; }

StretchableImage glossyButtonImage(const QColor& top, const QColor& bottom, const QColor& border, double edge = 1) {
    // Drawn at twice the points, so the buttons stay sharp in a window drawn larger.
    constexpr int ratio = 2;
    QImage image(25 * ratio, 44 * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    QLinearGradient fill(0, 0, 0, 44);
    fill.setColorAt(0, top.lighter(130));
    fill.setColorAt(0.5, top);
    // The stops at 0.5 and 0.51 lie so close that the blend between them reads as a sharp line
    // across the middle, which gives the glossy look.
    fill.setColorAt(0.51, bottom);
    fill.setColorAt(1, bottom.darker(115));
    painter.setBrush(fill);
    painter.setPen(QPen(border, edge));
    // The pen is centred on the outline, so half its width is kept clear on each side. With an
    // edge of 2.5 the rectangle runs from 1.25 to 23.75 and the stroke ends exactly at 25, inside
    // the image.
    const double inset = edge / 2;
    painter.drawRoundedRect(QRectF(inset, inset, 25 - edge, 44 - edge), 7, 7);
    painter.end();
    // Set only after painting: the painter was already scaled by 2, and a ratio set on the image
    // earlier would have made it scale a second time.
    image.setDevicePixelRatio(ratio);
    QImage small = image.scaled(25, 44, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small.setDevicePixelRatio(1);
    // The plain 25 by 44 image is the base and the double-size one goes along as its sharper
    // version. The left cap of 12 takes in the whole rounded corner, whose radius is 7.
    return {small, 12, 0, {image}};
}

// How a choice button looks: the cancel button darker than the others, the default brighter
// with a white edge.
void styleChoiceButton(Button* button, bool cancel, bool isDefault, bool onLightPanel) {
    button->setTitleFont(systemFont(onLightPanel ? 19 : 17, true));
    // An invalid colour means "not the default button", and each branch below then picks its own
    // border. On a light panel the default button other than cancel only uses this as a flag and
    // gets a blue edge instead of white.
    const QColor edge = isDefault ? QColor(Qt::white) : QColor();
    const double edgeWidth = isDefault ? 2.5 : 1;
    if (onLightPanel) {
        if (cancel)
            button->setBackgroundImage(glossyButtonImage(grey(isDefault ? 0.45 : 0.35), grey(isDefault ? 0.22 : 0.15),
                                                         edge.isValid() ? edge : grey(0.05), edgeWidth));
        else
            button->setBackgroundImage(glossyButtonImage(grey(0.98), grey(isDefault ? 0.9 : 0.86),
                                                         edge.isValid() ? rgba(0.2, 0.45, 0.95) : grey(0.45),
                                                         edgeWidth));
        button->setTitleColor(cancel ? QColor(Qt::white) : QColor(Qt::black));
    } else if (cancel) {
        button->setBackgroundImage(glossyButtonImage(isDefault ? rgba(0.38, 0.47, 0.66) : rgba(0.3, 0.38, 0.55),
                                                     rgba(0.16, 0.22, 0.38),
                                                     edge.isValid() ? edge : rgba(0.05, 0.08, 0.2), edgeWidth));
    } else {
        button->setBackgroundImage(glossyButtonImage(isDefault ? rgba(0.62, 0.72, 0.92) : rgba(0.5, 0.6, 0.78),
                                                     isDefault ? rgba(0.38, 0.5, 0.76) : rgba(0.3, 0.4, 0.6),
                                                     edge.isValid() ? edge : rgba(0.1, 0.14, 0.28), edgeWidth));
    }
}

} // namespace

// Gives the open question every key, and keeps clicks and the wheel from the window beneath it.
class QuestionKeyboard final : public QObject {
public:
    static void install() {
        static QuestionKeyboard* keyboard = nullptr;
        // Later calls find the filter already there and do nothing, so each question can call this
        // on opening. Without an application the pointer stays null and a later call can still
        // install it.
        if (keyboard || !qApp) return;
        keyboard = new QuestionKeyboard(qApp);
        qApp->installEventFilter(keyboard);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        Question* question = Question::active();
        if (!question || !receiver->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        // Only the window the question covers; the outer window that draws it passes the pointer on.
        const bool outerWindow = Window::key() && widget->window() == Window::key();
        // Windows that are neither the question's own nor the key window keep all their events,
        // keys included.
        if (widget->window() != question->window() && !outerWindow) return false;
        switch (event->type()) {
        case QEvent::KeyPress: question->handleKey(*static_cast<QKeyEvent*>(event)); return true;
        // Accepting the override tells Qt that the key is wanted as ordinary input, so no shortcut
        // fires and the key comes back as a KeyPress, handled above.
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::KeyRelease:
        case QEvent::InputMethod: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        // True swallows the event. The question and its descendants still get the pointer; the
        // question needs its own test because isAncestorOf() is false for the widget itself.
        case QEvent::TouchEnd: return !outerWindow && widget != question && !question->isAncestorOf(widget);
        default: return false;
        }
    }

private:
    using QObject::QObject;
};

// context_ turns null by itself when its object is deleted. hasContext_ remembers that there was
// one, so answer() can tell "context gone" from "none given".
Question::Question(QObject* context, Handler handler)
    : QWidget(coverHost()), context_(context), hasContext_(context != nullptr), handler_(std::move(handler)) {
    setFocusPolicy(Qt::NoFocus);
}

// Covers a question destroyed without an answer, for example along with its parent widget; the
// lists would otherwise keep a dangling pointer. After answer() the entries are already gone and
// erasing finds nothing.
Question::~Question() {
    std::erase(openQuestions(), this);
    std::erase(openAlerts(), this);
    std::erase(openSheets(), this);
}

Question* Question::active() { return openQuestions().empty() ? nullptr : openQuestions().back(); }

// Gives null for an index out of range, including the -1 that stands for "no button", so callers
// test the result instead of the index.
Button* Question::button(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[index] : nullptr;
}

// With several buttons and no cancel button this is -1, and Escape then does nothing.
int Question::cancelButtonIndex() const {
    if (cancelIndex_ >= 0) return cancelIndex_;
    return numberOfButtons() == 1 ? 0 : -1;
}

// The order of the tests decides. An alert with Cancel and OK has cancel index 0 and gives 1, or 0
// once it is destructive; a sheet with three actions and a cancel button at 3 gives 3. Without a
// cancel button the first button is the default, even for a destructive question, and with no
// buttons the result is -1.
int Question::defaultButtonIndex() const {
    if (numberOfButtons() == 1) return 0;
    if (destructive_ && cancelIndex_ >= 0) return cancelIndex_;
    // An alert's cancel button is first: its default is the first button after it. A sheet's
    // buttons are actions the user picks; Return alone picks none of them.
    if (cancelIndex_ == 0) return numberOfButtons() > 1 ? 1 : 0;
    if (cancelIndex_ > 0) return cancelIndex_;
    return numberOfButtons() > 0 ? 0 : -1;
}

// Meant to be called once, from a subclass constructor: it appends to buttons_ but replaces
// titles_, and the two must match index for index. A cancelIndex of -1 means there is no cancel
// button.
void Question::setButtons(const QStringList& titles, int cancelIndex, bool onLightPanel, QWidget* panel) {
    titles_ = titles;
    cancelIndex_ = cancelIndex;
    onLightPanel_ = onLightPanel;
    for (int i = 0; i < titles_.size(); ++i) {
        auto* button = new Button(Button::Kind::Custom, panel);
        button->setTitle(titles_[i]);
        // The index is captured by value, so each button answers with its own place in the titles.
        button->onTouchUpInside([this, i] { answer(i); });
        button->show();
        buttons_.push_back(button);
    }
}

void Question::styleButtons() {
    // Worked out on opening and not in setButtons(), because setDestructive() may be called in
    // between and changes which button is the default.
    const int chosen = defaultButtonIndex();
    for (int i = 0; i < numberOfButtons(); ++i)
        styleChoiceButton(buttons_[i], i == cancelIndex_, i == chosen, onLightPanel_);
}

void Question::opened() {
    styleButtons();
    openQuestions().push_back(this);
    QuestionKeyboard::install();
    // Read before a button takes the focus below; afterwards this would find the question's own
    // button and answer() could not give the focus back.
    focusBefore_ = window()->focusWidget();
    keyboardIndex_ = defaultButtonIndex();
    if (Button* target = button(keyboardIndex_)) target->setFocus(Qt::OtherFocusReason);
}

void Question::moveKeyboard(int step) {
    if (buttons_.empty()) return;
    const int count = numberOfButtons();
    // Adding count keeps the sum from going negative for a step of -1: with 3 buttons and the
    // keyboard on 0, (0 - 1 + 3) % 3 is 2, the last one. An index of -1 counts as 0.
    keyboardIndex_ = ((keyboardIndex_ < 0 ? 0 : keyboardIndex_) + step + count) % count;
    buttons_[keyboardIndex_]->setFocus(Qt::TabFocusReason);
    // All are repainted, so the button that was left changes along with the one reached.
    for (Button* each : buttons_) each->update();
}

void Question::handleKey(QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        if (cancelButtonIndex() >= 0) answer(cancelButtonIndex());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (keyboardIndex_ >= 0) answer(keyboardIndex_);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down: return moveKeyboard(1);
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up: return moveKeyboard(-1);
    default: return; // nothing else means anything here, and nothing passes beneath
    }
}

void Question::answer(int index) {
    auto& questions = openQuestions();
    // Only an open question can be answered. A second tap, or a dismiss call after a key, stops
    // here, so the handler runs at most once for each showing.
    if (std::find(questions.begin(), questions.end(), this) == questions.end()) return;
    // Must come before active() is asked below, which would otherwise return this same question.
    std::erase(questions, this);
    std::erase(openAlerts(), this);
    std::erase(openSheets(), this);
    hide();
    // Deletion waits for the event loop, because this often runs inside a tap callback of one of
    // the question's own buttons, which an immediate delete would destroy while it is still in
    // use.
    deleteLater();
    // The keyboard goes back where it was: to the question beneath, or to the screen.
    if (Question* beneath = active()) {
        if (Button* target = beneath->button(beneath->keyboardIndex_)) target->setFocus(Qt::OtherFocusReason);
    } else if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled()) {
        focusBefore_->setFocus(Qt::OtherFocusReason);
    }
    // Runs last, with the lists and the focus settled, so the handler can open another question.
    // This object still exists here because its deletion is only scheduled.
    if (handler_ && (!hasContext_ || context_)) handler_(index);
}

// ---- alerts

AlertView::AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
                     const QStringList& otherButtonTitles, QObject* context, Handler handler)
    : Question(context, std::move(handler)), title_(title), message_(message), box_(new QWidget(this)) {
    setObjectName("alertView");
    QStringList titles;
    if (!cancelButtonTitle.isEmpty()) titles << cancelButtonTitle;
    titles << otherButtonTitles;
    // The cancel button takes index 0 only when it has a title. Without one the others start at 0:
    // "A" and "B" become 0 and 1, and the cancel index is -1.
    setButtons(titles, cancelButtonTitle.isEmpty() ? -1 : 0, false, box_);
    hide();
}

// Works downwards with y as the next free position; at the end y is also the height of the box. It
// creates new labels on each call, so show() runs it only for an alert that is not yet open.
void AlertView::layOut() {
    QWidget* host = parentWidget();
    setGeometry(host ? host->rect() : kApplicationFrame);
    const int boxWidth = 284, inner = boxWidth - 24;
    int y = 14;
    auto addText = [&](const QString& text, const QFont& font) {
        if (text.isEmpty()) return;
        // The height of 1000 only leaves room for wrapping; the height used is the one measured
        // for this font and width.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, inner, 1000), Qt::TextWordWrap, text);
        auto* label = new Label(QRect(12, y, inner, needed.height()), box_);
        label->setFont(font);
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setNumberOfLines(0);
        label->setText(text);
        label->show();
        y += needed.height() + 8;
    };
    addText(title_, systemFont(18, true));
    addText(message_, systemFont(16));
    y += 6;
    if (numberOfButtons() == 2) {
        // Two buttons share a row: inner is 260, so each is 125 wide. The second starts at 147 and
        // ends at 272, which leaves the same margin of 12 as on the left.
        const int w = (inner - 10) / 2;
        button(0)->setGeometry(12, y, w, 43);
        button(1)->setGeometry(12 + w + 10, y, w, 43);
        y += 43 + 14;
    } else {
        // The cancel button goes last, at the bottom, as a phone shows it.
        for (int i = 1; i < numberOfButtons(); ++i) {
            button(i)->setGeometry(12, y, inner, 43);
            y += 43 + 8;
        }
        if (numberOfButtons() > 0) {
            button(0)->setGeometry(12, y, inner, 43);
            y += 43 + 14;
        }
    }
    // Centres the box but keeps its top at 10 or lower when the text is long. In a host 480 high,
    // a box of 200 starts at 140.
    box_->setGeometry((width() - boxWidth) / 2, std::max(10, (height() - y) / 2), boxWidth, y);
}

// QWidget::show() is not virtual, so a call through a QWidget pointer skips the layout, the lists
// and the keyboard set up here.
void AlertView::show() {
    if (std::find(openAlerts().begin(), openAlerts().end(), this) != openAlerts().end()) return;
    layOut();
    openAlerts().push_back(this);
    QWidget::show();
    raise();
    opened();
}

void AlertView::dismissWithClickedButtonIndex(int index) { answer(index); }

// Returns a copy, so a caller can dismiss alerts while looping over the result.
std::vector<AlertView*> AlertView::visibleAlerts() { return openAlerts(); }

void AlertView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), grey(0, 0.45));
    // The alert paints the box itself, beneath box_, which only carries the labels and buttons.
    const QRectF box = QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, rgba(0.2, 0.27, 0.45, 0.94));
    fill.setColorAt(1, rgba(0.06, 0.1, 0.25, 0.94));
    painter.setBrush(fill);
    painter.setPen(QPen(grey(1, 0.85), 2));
    painter.drawRoundedRect(box, 10, 10);
    QPainterPath shine;
    // The shine covers the upper two fifths: in a box 200 high it stops 120 above the bottom edge.
    shine.addRoundedRect(box.adjusted(2, 2, -2, -box.height() * 0.6), 9, 9);
    painter.fillPath(shine, grey(1, 0.12));
}

// ---- action sheets

ActionSheet::ActionSheet(const QString& title, const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
                         QObject* context, Handler handler)
    : Question(context, std::move(handler)), title_(title), panel_(new QWidget(this)) {
    setObjectName("actionSheet");
    QStringList titles = otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) titles << cancelButtonTitle;
    // The cancel button is the last one: two actions and a cancel title give it index 2.
    setButtons(titles, cancelButtonTitle.isEmpty() ? -1 : static_cast<int>(titles.size()) - 1, true, panel_);
    hide();
}

void ActionSheet::showInView(QWidget* view) {
    if (std::find(openSheets().begin(), openSheets().end(), this) != openSheets().end()) return;
    // The key window's application area comes first; the given view serves only when there is no
    // key window.
    QWidget* host = coverHost() ? coverHost() : view;
    // The host may differ from the one found at construction. setParent() also hides the widget,
    // so show() has to come later.
    setParent(host);
    setGeometry(host ? host->rect() : kApplicationFrame);
    const int inner = width() - 40;
    int y = 12;
    if (!title_.isEmpty()) {
        auto* label = new Label(QRect(20, y, inner, 24), panel_);
        label->setFont(systemFont(14));
        label->setTextColor(grey(0.85));
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(title_);
        label->show();
        y += 32;
    }
    for (int i = 0; i < numberOfButtons(); ++i) {
        // Sets the cancel button apart from the actions. A lone button also counts as the cancel
        // button, and the i > 0 test spares it the gap.
        if (i == cancelButtonIndex() && i > 0) y += 8;
        button(i)->setGeometry(20, y, inner, 44);
        y += 44 + 8;
    }
    y += 8;
    // The panel sits on the bottom edge, y high. Without a title, two actions and a cancel button
    // give 12 + 52 + 52 + 8 + 52 + 8 = 184.
    panel_->setGeometry(0, height() - y, width(), y);
    openSheets().push_back(this);
    QWidget::show();
    raise();
    opened();
    const int duration = animationMilliseconds(0.3);
    if (duration > 0) {
        // The panel already stands in its final place, so a duration of 0 needs no further step.
        // The animation belongs to the panel and is destroyed with it.
        auto* rise = new QPropertyAnimation(panel_, "pos", panel_);
        rise->setDuration(duration);
        rise->setStartValue(QPoint(0, height()));
        rise->setEndValue(panel_->pos());
        rise->setEasingCurve(QEasingCurve::OutCubic);
        rise->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ActionSheet::dismissWithClickedButtonIndex(int index) { answer(index); }

std::vector<ActionSheet*> ActionSheet::visibleSheets() { return openSheets(); }

void ActionSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), grey(0, 0.35));
    // Read afresh at each paint, so the background moves with the panel while it rises.
    const QRect panel = panel_->geometry();
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, grey(0.35, 0.92));
    fill.setColorAt(1, grey(0.08, 0.92));
    painter.fillRect(panel, fill);
    painter.fillRect(QRect(panel.left(), panel.top(), panel.width(), 1), grey(0.6));
}

} // namespace brindlet::toolkit
