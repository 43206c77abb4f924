#include "Button.h"

#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {

void StretchableImage::draw(QPainter& painter, const QRect& target) const {
    if (image.isNull() || target.isEmpty()) return;
    const int w = image.width(), h = image.height();
    const int left = std::clamp(leftCapWidth, 0, w - 1);
    const int right = leftCapWidth > 0 ? w - left - 1 : 0;
    const int top = std::clamp(topCapHeight, 0, h - 1);
    const int bottom = topCapHeight > 0 ? h - top - 1 : 0;
    // Source and target columns and rows: cap, stretched middle, cap.
    const int sx[] = {0, left, left + (leftCapWidth > 0 ? 1 : w - left)};
    const int sw[] = {left, leftCapWidth > 0 ? 1 : w - left, right};
    const int sy[] = {0, top, top + (topCapHeight > 0 ? 1 : h - top)};
    const int sh[] = {top, topCapHeight > 0 ? 1 : h - top, bottom};
    const int tw[] = {left, std::max(0, target.width() - left - right), right};
    const int th[] = {top, std::max(0, target.height() - top - bottom), bottom};
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int ty = target.y();
    for (int row = 0; row < 3; ++row) {
        int tx = target.x();
        for (int column = 0; column < 3; ++column) {
            if (sw[column] > 0 && sh[row] > 0 && tw[column] > 0 && th[row] > 0)
                painter.drawImage(QRect(tx, ty, tw[column], th[row]), image,
                                  QRect(sx[column], sy[row], sw[column], sh[row]));
            tx += tw[column];
        }
        ty += th[row];
    }
}

Button::Button(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFont(systemFont(15, true));
    titleColors_[0] = kind == Kind::RoundedRect ? rgba(0.196, 0.310, 0.522) : QColor(Qt::white);
    titleColors_[1] = Qt::white;
    titleColors_[2] = grey(0.6);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (kind == Kind::DetailDisclosure) resize(29, 31);
}

Button::Button(const QRect& frame, QWidget* parent, Kind kind) : Button(kind, parent) { setGeometry(frame); }

void Button::setTitle(const QString& title, State state) {
    titles_[static_cast<int>(state)] = title;
    if (state == State::Normal) setText(title);
    update();
}

QString Button::title(State state) const { return titles_[static_cast<int>(state)]; }

QString Button::currentTitle() const {
    const QString& shown = titles_[static_cast<int>(currentState())];
    return shown.isEmpty() ? titles_[0] : shown;
}

void Button::setTitleColor(const QColor& color, State state) {
    titleColors_[static_cast<int>(state)] = color;
    update();
}

void Button::setBackgroundImage(const StretchableImage& image, State state) {
    images_[static_cast<int>(state)] = image;
    update();
}

void Button::setTitleFont(const QFont& font) { setFont(font); }

void Button::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void Button::setContentAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Button::onTouchUpInside(std::function<void()> action) {
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

Button::State Button::currentState() const {
    if (!isEnabled()) return State::Disabled;
    return isDown() ? State::Highlighted : State::Normal;
}

QSize Button::sizeHint() const {
    if (kind_ == Kind::DetailDisclosure) return {29, 31};
    return {fontMetrics().horizontalAdvance(currentTitle()) + 24, 37};
}

void Button::paintDetailDisclosure(QPainter& painter) {
    const QRectF circle(QPointF(width() / 2.0 - 11, height() / 2.0 - 11), QSizeF(22, 22));
    QLinearGradient fill(circle.topLeft(), circle.bottomLeft());
    fill.setColorAt(0, isDown() ? rgba(0.1, 0.3, 0.7) : rgba(0.35, 0.6, 1.0));
    fill.setColorAt(1, isDown() ? rgba(0.05, 0.2, 0.5) : rgba(0.1, 0.35, 0.85));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    QPainterPath chevron;
    const QPointF c = circle.center();
    chevron.moveTo(c + QPointF(-2.5, -5.5));
    chevron.lineTo(c + QPointF(3.5, 0));
    chevron.lineTo(c + QPointF(-2.5, 5.5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind_ == Kind::DetailDisclosure) return paintDetailDisclosure(painter);
    if (background_.alpha() > 0) painter.fillRect(rect(), background_);

    const int state = static_cast<int>(currentState());
    const StretchableImage& image = images_[state].isNull() ? images_[0] : images_[state];
    if (!image.isNull()) {
        image.draw(painter, rect());
        if (state == static_cast<int>(State::Highlighted) && images_[state].isNull())
            painter.fillRect(rect(), grey(0, 0.25));
    } else if (kind_ == Kind::RoundedRect) {
        painter.setPen(QPen(grey(0.55), 1));
        painter.setBrush(isDown() ? rgba(0.2, 0.45, 0.95) : QColor(Qt::white));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

    painter.setFont(font());
    QColor color = titleColors_[state];
    if (!color.isValid()) color = titleColors_[0];
    if (!image.isNull() && !isDown()) { // a soft shadow under light text on glossy images
        painter.setPen(grey(0, 0.35));
        painter.drawText(rect().translated(0, -1), static_cast<int>(alignment_), currentTitle());
    }
    painter.setPen(color);
    painter.drawText(rect(), static_cast<int>(alignment_), currentTitle());
}

} // namespace brindlet::toolkit
