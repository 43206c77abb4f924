#include "Label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brindlet::toolkit {

Label::Label(QWidget* parent) : QWidget(parent), font_(systemFont(17)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Label::Label(const QRect& frame, QWidget* parent) : Label(parent) { setGeometry(frame); }

void Label::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void Label::setFont(const QFont& font) {
    font_ = font;
    update();
}

void Label::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void Label::setHighlightedTextColor(const QColor& color) {
    highlightedTextColor_ = color;
    update();
}

void Label::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void Label::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Label::setNumberOfLines(int lines) {
    lines_ = lines;
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjusts_ = adjusts;
    update();
}

void Label::setMinimumFontSize(double size) {
    minimumFontSize_ = size;
    update();
}

bool Label::fits(const QFont& font) const {
    const QFontMetricsF metrics(font);
    if (lines_ == 1) return metrics.horizontalAdvance(text_) <= width();
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width(), 1e6), Qt::TextWordWrap, text_);
    const double allowed = lines_ > 0 ? metrics.lineSpacing() * lines_ : height();
    return needed.height() <= std::min<double>(allowed, height()) + 0.5;
}

double Label::fittedFontSize() const {
    const double size = font_.pixelSize();
    if (!adjusts_ || text_.isEmpty() || fits(font_)) return size;
    QFont trial = font_;
    for (double candidate = size - 1; candidate >= minimumFontSize_ && candidate >= 1; candidate -= 1) {
        trial.setPixelSize(static_cast<int>(candidate));
        if (fits(trial)) return candidate;
    }
    return std::max(minimumFontSize_, 1.0);
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.alpha() > 0) painter.fillRect(rect(), background_);
    if (text_.isEmpty()) return;
    QFont drawn = font_;
    drawn.setPixelSize(static_cast<int>(fittedFontSize()));
    painter.setFont(drawn);
    painter.setPen(highlighted_ ? highlightedTextColor_ : textColor_);
    const QFontMetricsF metrics(drawn);
    if (lines_ == 1) {
        const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, shown);
    } else {
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextWordWrap, text_);
    }
}

} // namespace brindlet::toolkit
