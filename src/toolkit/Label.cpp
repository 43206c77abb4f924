/*
 * Draws text on a plain widget, first finding a font size that fits and then eliding a single line
 * that is still too wide. Setters store a value and request a repaint; setText also notifies a
 * screen reader. The size is worked out on demand by fittedFontSize, which drawnFont uses for both
 * painting and shownText, so what is reported matches what is drawn.
 */
#include "Label.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>

namespace brindlet::toolkit {

// Needs a font sized in pixels, since pixelSize() is -1 for one sized in points. From 17 with a
// minimum of 12 it tries 17, 16 and so on to 12, and returns 12 even if that fails, so the caller
// must still cut the text.
double largestFittingFontSize(const QFont& font, double minimum, const std::function<bool(const QFont&)>& fits) {
    const double size = font.pixelSize();
    if (fits(font)) return size;
    QFont trial = font;
    for (double candidate = size - 1; candidate >= minimum && candidate >= 1; candidate -= 1) {
        trial.setPixelSize(static_cast<int>(candidate));
        if (fits(trial)) return candidate;
    }
    return std::max(minimum, 1.0);
}

Label::Label(QWidget* parent) : QWidget(parent), font_(systemFont(17)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Label::Label(const QRect& frame, QWidget* parent) : Label(parent) { setGeometry(frame); }

void Label::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    if (QAccessible::isActive() && !decorative_) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Label::setFont(const QFont& font) {
    font_ = font;
    update();
}

void Label::setTextColor(const QColor& color) {
    textColor_ = color;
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
    // The huge height lets the text wrap freely, so the result is the height it really needs. Two
    // lines of spacing 20 in a label 30 high are allowed 30, not 40; the half point absorbs
    // rounding.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width(), 1e6), Qt::TextWordWrap, text_);
    const double allowed = lines_ > 0 ? metrics.lineSpacing() * lines_ : height();
    return needed.height() <= std::min<double>(allowed, height()) + 0.5;
}

double Label::fittedFontSize() const {
    if (!adjusts_ || text_.isEmpty()) return font_.pixelSize();
    const QString fontKey = font_.key();
    // Every value that fits() or the search depends on must be compared here and stored in Fitted,
    // or a stale size would be drawn after it changes.
    if (!fitted_ || fitted_->text != text_ || fitted_->font != fontKey || fitted_->size != size() ||
        fitted_->lines != lines_ || fitted_->minimum != minimumFontSize_) {
        const double fontSize =
            largestFittingFontSize(font_, minimumFontSize_, [this](const QFont& font) { return fits(font); });
        fitted_ = Fitted{text_, fontKey, size(), lines_, minimumFontSize_, fontSize};
    }
    return fitted_->fontSize;
}

QFont Label::drawnFont() const {
    QFont drawn = font_;
    drawn.setPixelSize(static_cast<int>(fittedFontSize()));
    return drawn;
}

QString Label::shownText() const {
    // Wrapped text is returned whole, even where the label is too short to show it.
    if (lines_ != 1) return text_;
    return QFontMetricsF(drawnFont()).elidedText(text_, Qt::ElideRight, width());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.alpha() > 0) painter.fillRect(rect(), background_);
    if (text_.isEmpty()) return;
    painter.setFont(drawnFont());
    painter.setPen(highlighted_ ? highlightedTextColor_ : textColor_);
    if (lines_ == 1) {
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, shownText());
    } else {
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextWordWrap, text_);
    }
}

} // namespace brindlet::toolkit
