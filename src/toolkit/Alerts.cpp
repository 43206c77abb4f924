/*
 * Puts alerts and action sheets over the key window's application area and reports which button
 * was chosen. Constructors make the buttons and leave the question hidden; showing it lays it out,
 * enters it in a list of open ones and raises it. A tap or a call from code goes through
 * dismissWithClickedButtonIndex, which strikes it from the list and hands the index to the shared
 * answer step. Indexes follow titles_, where a cancel title comes first in an alert and last in a
 * sheet.
 */
#include "Alerts.h"

#include "Button.h"
#include "Label.h"
#include "Window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace brindlet::toolkit {
namespace {

std::vector<AlertView*>& openAlerts() {
    static std::vector<AlertView*> alerts;
    return alerts;
}

std::vector<ActionSheet*>& openSheets() {
    static std::vector<ActionSheet*> sheets;
    return sheets;
}

// Null without a key window; an alert then has no parent and takes a fixed 320 by 460 frame.
QWidget* coverHost() { return Window::key() ? Window::key()->applicationArea() : nullptr; }

StretchableImage glossyButtonImage(const QColor& top, const QColor& bottom, const QColor& border) {
    QImage image(25, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 44);
    fill.setColorAt(0, top.lighter(130));
    fill.setColorAt(0.5, top);
    // The stops at 0.5 and 0.51 nearly touch, so the colour jumps at mid-height and gives the
    // glossy edge.
    fill.setColorAt(0.51, bottom);
    fill.setColorAt(1, bottom.darker(115));
    painter.setBrush(fill);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 24, 43), 7, 7);
    return {image, 12, 0};
}

// Buttons of alerts and sheets: the cancel one darker than the others.
Button* makeChoiceButton(QWidget* parent, const QString& title, bool cancel, bool onLightPanel) {
    auto* button = new Button(Button::Kind::Custom, parent);
    button->setTitle(title);
    button->setTitleFont(systemFont(onLightPanel ? 19 : 17, true));
    if (onLightPanel) {
        button->setBackgroundImage(cancel ? glossyButtonImage(grey(0.35), grey(0.15), grey(0.05))
                                          : glossyButtonImage(grey(0.98), grey(0.86), grey(0.45)));
        button->setTitleColor(cancel ? QColor(Qt::white) : QColor(Qt::black));
    } else {
        button->setBackgroundImage(
            cancel ? glossyButtonImage(rgba(0.3, 0.38, 0.55), rgba(0.16, 0.22, 0.38), rgba(0.05, 0.08, 0.2))
                   : glossyButtonImage(rgba(0.5, 0.6, 0.78), rgba(0.3, 0.4, 0.6), rgba(0.1, 0.14, 0.28)));
    }
    button->show();
    return button;
}

} // namespace

// hasContext_ lets answer tell a question that was given no context, whose handler runs, from one
// whose context_ has become null since, whose handler is skipped.
Question::Question(QObject* context, Handler handler)
    : QWidget(coverHost()), context_(context), hasContext_(context != nullptr), handler_(std::move(handler)) {}

Button* Question::button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void Question::answer(int index) {
    hide();
    // Deletion waits for the event loop because this call can come from a tap on one of the
    // question's own buttons, which must outlive its callback. The handler runs last, with the
    // question already hidden and off its list.
    deleteLater();
    if (handler_ && (!hasContext_ || context_)) handler_(index);
}

// ---- alerts

AlertView::AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
                     const QStringList& otherButtonTitles, QObject* context, Handler handler)
    : Question(context, std::move(handler)), title_(title), message_(message), box_(new QWidget(this)) {
    setObjectName("alertView");
    if (!cancelButtonTitle.isEmpty()) titles_ << cancelButtonTitle;
    titles_ << otherButtonTitles;
    for (int i = 0; i < titles_.size(); ++i) {
        // Without a cancel title, index 0 is the first of the other titles and is drawn like the
        // rest.
        Button* button = makeChoiceButton(box_, titles_[i], i == 0 && !cancelButtonTitle.isEmpty(), false);
        button->onTouchUpInside([this, i] { dismissWithClickedButtonIndex(i); });
        buttons_.push_back(button);
    }
    hide();
}

// Stacks the texts and buttons down the box, with y as the running offset; where y ends becomes
// the box's height.
void AlertView::layOut() {
    QWidget* host = parentWidget();
    setGeometry(host ? host->rect() : QRect(0, 0, 320, 460));
    const int boxWidth = 284, inner = boxWidth - 24;
    int y = 14;
    auto addText = [&](const QString& text, const QFont& font) {
        if (text.isEmpty()) return;
        // The height of 1000 is just room for wrapping; the label takes the height the text really
        // needs at this width.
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
    if (buttons_.size() == 2) {
        // With inner at 260, each button is (260 - 10) / 2 = 125 wide, and they start at x 12 and
        // 147.
        const int w = (inner - 10) / 2;
        buttons_[0]->setGeometry(12, y, w, 43);
        buttons_[1]->setGeometry(12 + w + 10, y, w, 43);
        y += 43 + 14;
    } else {
        // The cancel button goes last, at the bottom, as a phone shows it.
        for (size_t i = 1; i < buttons_.size(); ++i) {
            buttons_[i]->setGeometry(12, y, inner, 43);
            y += 43 + 8;
        }
        // A single button skips the loop above and is placed here; with no buttons the box ends
        // below its text.
        if (!buttons_.empty()) {
            buttons_[0]->setGeometry(12, y, inner, 43);
            y += 43 + 14;
        }
    }
    // In a host 460 high, a box of 200 starts at 130, while one of 450 would start at 5 and is
    // moved down to 10.
    box_->setGeometry((width() - boxWidth) / 2, std::max(10, (height() - y) / 2), boxWidth, y);
}

void AlertView::show() {
    layOut();
    openAlerts().push_back(this);
    QWidget::show();
    raise();
}

void AlertView::dismissWithClickedButtonIndex(int index) {
    auto& alerts = openAlerts();
    // Only a listed alert can be answered, so a second tap, or a call before show, does nothing
    // and the handler does not run twice for one showing.
    if (std::find(alerts.begin(), alerts.end(), this) == alerts.end()) return;
    std::erase(alerts, this);
    answer(index);
}

// The list is returned by value, so a caller can dismiss alerts while walking through it.
std::vector<AlertView*> AlertView::visibleAlerts() { return openAlerts(); }

void AlertView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), grey(0, 0.45));
    // The box's background is painted here, on the alert itself, beneath the labels and buttons
    // that box_ holds.
    const QRectF box = QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, rgba(0.2, 0.27, 0.45, 0.94));
    fill.setColorAt(1, rgba(0.06, 0.1, 0.25, 0.94));
    painter.setBrush(fill);
    painter.setPen(QPen(grey(1, 0.85), 2));
    painter.drawRoundedRect(box, 10, 10);
    QPainterPath shine;
    // Raising the bottom edge by 60% of the height leaves the shine on the upper part: in a box
    // 200 high it runs from 2 to 80.
    shine.addRoundedRect(box.adjusted(2, 2, -2, -box.height() * 0.6), 9, 9);
    painter.fillPath(shine, grey(1, 0.12));
}

// ---- action sheets

ActionSheet::ActionSheet(const QString& title, const QString& cancelButtonTitle, const QStringList& otherButtonTitles,
                         QObject* context, Handler handler)
    : Question(context, std::move(handler)), title_(title), panel_(new QWidget(this)) {
    setObjectName("actionSheet");
    titles_ = otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) titles_ << cancelButtonTitle;
    for (int i = 0; i < titles_.size(); ++i) {
        // With two other titles and a cancel, the choices answer 0 and 1 and the cancel answers 2.
        const bool cancel = !cancelButtonTitle.isEmpty() && i == titles_.size() - 1;
        Button* button = makeChoiceButton(panel_, titles_[i], cancel, true);
        button->onTouchUpInside([this, i] { dismissWithClickedButtonIndex(i); });
        buttons_.push_back(button);
    }
    hide();
}

void ActionSheet::showInView(QWidget* view) {
    // The host is looked up again because the key window may have changed since construction; the
    // given view serves when there is none. Changing the parent hides a widget in Qt, so the show
    // call has to come later.
    QWidget* host = coverHost() ? coverHost() : view;
    setParent(host);
    setGeometry(host ? host->rect() : QRect(0, 0, 320, 460));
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
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // The last of several buttons stands 8 further apart; a lone button gets no extra gap.
        if (i + 1 == buttons_.size() && buttons_.size() > 1) y += 8;
        buttons_[i]->setGeometry(20, y, inner, 44);
        y += 44 + 8;
    }
    y += 8;
    panel_->setGeometry(0, height() - y, width(), y);
    openSheets().push_back(this);
    QWidget::show();
    raise();
    // The panel already stands in its final place, so a duration of zero simply leaves it there.
    // Otherwise it rises from just below the bottom edge, and the animation, a child of the panel,
    // goes with it if the sheet is deleted midway.
    const int duration = animationMilliseconds(0.3);
    if (duration > 0) {
        auto* rise = new QPropertyAnimation(panel_, "pos", panel_);
        rise->setDuration(duration);
        rise->setStartValue(QPoint(0, height()));
        rise->setEndValue(panel_->pos());
        rise->setEasingCurve(QEasingCurve::OutCubic);
        rise->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ActionSheet::dismissWithClickedButtonIndex(int index) {
    auto& sheets = openSheets();
    // As with alerts, a sheet that is not listed ignores the call, and it leaves the list before
    // its handler runs.
    if (std::find(sheets.begin(), sheets.end(), this) == sheets.end()) return;
    std::erase(sheets, this);
    answer(index);
}

std::vector<ActionSheet*> ActionSheet::visibleSheets() { return openSheets(); }

void ActionSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), grey(0, 0.35));
    // Taken from the panel's present position, which is still moving while the sheet rises.
    const QRect panel = panel_->geometry();
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, grey(0.35, 0.92));
    fill.setColorAt(1, grey(0.08, 0.92));
    painter.fillRect(panel, fill);
    painter.fillRect(QRect(panel.left(), panel.top(), panel.width(), 1), grey(0.6));
}

} // namespace brindlet::toolkit
