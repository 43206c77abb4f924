/*
 * Draws push buttons whose title, colour and image depend on whether they are normal, pressed or
 * disabled, and the stretchable images behind them. The setters store a value and ask for a
 * repaint. paintEvent() then works out the state, falls back to slot 0 where that state has
 * nothing of its own, and draws background, image and title in that order. An image is cut into
 * nine pieces so that its corners keep their shape while the middle stretches, and the composed
 * result stays in a size-limited cache shared by all buttons.
 */
#include "Button.h"

#include "Label.h"

#include <QCache>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {

namespace {

// Kept free left and right of the title. Measuring, eliding and painting must use the same value,
// or a title found to fit would not match its box.
constexpr int kTitleInset = 6;

// Split of one side of the image: the cap, the stretched part and the rest, in pixels.
struct Split {
    int cap, middle, rest;
};

// With a cap, the stretched part is one point of the image: 40 pixels at ratio 2 with a cap of 9
// points split into 18, 2 and 20. A cap of 0 stretches the whole side. The middle gets at least
// one pixel, which requires `pixels` to be at least 1.
Split sourceSplit(int pixels, int capPoints, double ratio) {
    const int cap = std::clamp(static_cast<int>(std::lround(capPoints * ratio)), 0, pixels - 1);
    const int middle = capPoints > 0 ? std::clamp(static_cast<int>(std::lround(ratio)), 1, pixels - cap) : pixels - cap;
    return {cap, middle, pixels - cap - middle};
}

// The caps keep their size in points; when the target is smaller than both, they share it.
Split targetSplit(int pixels, const Split& source, double sourceRatio, double scale) {
    // From source pixels to points and on to target pixels: 18 pixels at ratio 2 are 9 points, or
    // 27 pixels at scale 3.
    int cap = static_cast<int>(std::lround(source.cap / sourceRatio * scale));
    int rest = static_cast<int>(std::lround(source.rest / sourceRatio * scale));
    if (cap + rest > pixels) {
        // Caps of 9 and 10 in 15 pixels shrink by 15/19 to 7 and 8. Taking the rest by subtraction
        // fills the target exactly and leaves a middle of 0.
        const double shrink = static_cast<double>(pixels) / std::max(1, cap + rest);
        cap = static_cast<int>(cap * shrink);
        rest = pixels - cap;
    }
    return {cap, pixels - cap - rest, rest};
}

QCache<QString, QImage>& composedImages() {
    // Past 8 MiB of pixels, QCache drops the entries that were used least recently.
    static QCache<QString, QImage> cache(8 * 1024 * 1024); // cost: bytes
    return cache;
}

} // namespace

QImage StretchableImage::composed(QSize size, double scale, bool darkened) const {
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(size.height() * scale))));
    // The least sharp drawing that is still sharp enough, or the sharpest there is.
    QImage source = image;
    double ratio = 1.0;
    // Reading the sharper drawings is put off until a scale above 1 needs them. They are not
    // stored here; the cache in draw() spares most repeated reads.
    const std::vector<QImage> sharper =
        representations.empty() && readRepresentations && scale > 1.0 ? readRepresentations() : representations;
    for (const QImage& candidate : sharper) {
        const double r = candidate.devicePixelRatio();
        // Moves up while the choice is too coarse, and down to a smaller one that still suffices.
        // At scale 2 with ratios 3 and 2, the choice goes from 1 to 3 and then to 2; at scale 4 it
        // stays at 3.
        if ((ratio < scale && r > ratio) || (r >= scale && r < ratio)) {
            source = candidate;
            ratio = r;
        }
    }
    source.setDevicePixelRatio(1.0); // pieces are cut in pixels
    const Split sx = sourceSplit(source.width(), leftCapWidth, ratio);
    const Split sy = sourceSplit(source.height(), topCapHeight, ratio);
    const Split tx = targetSplit(pixels.width(), sx, ratio, scale);
    const Split ty = targetSplit(pixels.height(), sy, ratio, scale);

    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Every piece lands on whole pixels, so neighbouring pieces meet without a blended seam.
    const int sourceX[] = {0, sx.cap, sx.cap + sx.middle}, sourceW[] = {sx.cap, sx.middle, sx.rest};
    const int sourceY[] = {0, sy.cap, sy.cap + sy.middle}, sourceH[] = {sy.cap, sy.middle, sy.rest};
    const int targetX[] = {0, tx.cap, tx.cap + tx.middle}, targetW[] = {tx.cap, tx.middle, tx.rest};
    const int targetY[] = {0, ty.cap, ty.cap + ty.middle}, targetH[] = {ty.cap, ty.middle, ty.rest};
    // Pieces empty in the source or the target are skipped, such as those of an image without caps
    // or the middle of a target too small for one.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (sourceW[column] > 0 && sourceH[row] > 0 && targetW[column] > 0 && targetH[row] > 0)
                painter.drawImage(QRect(targetX[column], targetY[row], targetW[column], targetH[row]), source,
                                  QRect(sourceX[column], sourceY[row], sourceW[column], sourceH[row]));
    if (darkened) {
        // Paints only where the image already has pixels, so transparent corners stay transparent
        // instead of turning into a grey box.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(out.rect(), grey(0, 0.25));
    }
    return out;
}

void StretchableImage::draw(QPainter& painter, const QRect& target, bool darkened) const {
    if (image.isNull() || target.isEmpty()) return;
    const QTransform& device = painter.deviceTransform();
    // The length of a unit step along x on the device. Unlike m11 alone, it stays right when the
    // painter is rotated: by 90 degrees m11 is 0 and m12 is 1.
    const double scale = std::hypot(device.m11(), device.m12());
    if (scale <= 0) return;
    // Everything that changes the composed pixels has to be part of the key, or one look would be
    // shown for another.
    const QString key = QStringLiteral("%1/%2x%3@%4/%5/%6/%7")
                            .arg(image.cacheKey())
                            .arg(target.width())
                            .arg(target.height())
                            .arg(scale, 0, 'f', 3)
                            .arg(leftCapWidth)
                            .arg(topCapHeight)
                            .arg(darkened);
    auto& cache = composedImages();
    QImage* shown = cache.object(key);
    if (!shown) {
        shown = new QImage(composed(target.size(), scale, darkened));
        // Read before insert(), which takes ownership and deletes an image that costs more than
        // the whole cache. For the same reason the pointer is looked up again afterwards and not
        // reused.
        const qsizetype bytes = shown->sizeInBytes();
        cache.insert(key, shown, bytes);
        shown = cache.object(key);
        if (!shown) return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Maps device pixels back to the logical rectangle: at scale 2, a target of 100 by 37 is drawn
    // from 200 by 74 pixels.
    painter.drawImage(QRectF(target), *shown, QRectF(shown->rect()));
    painter.restore();
}

Button::Button(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setFont(systemFont(15, true));
    titleColors_[0] = kind == Kind::RoundedRect ? rgba(0.196, 0.310, 0.522) : QColor(Qt::white);
    titleColors_[1] = Qt::white;
    titleColors_[2] = grey(0.6);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    if (kind == Kind::DetailDisclosure) resize(29, 31);
}

Button::Button(const QRect& frame, QWidget* parent, Kind kind) : Button(kind, parent) { setGeometry(frame); }

void Button::setTitle(const QString& title, State state) {
    titles_[static_cast<int>(state)] = title;
    // Only the normal title becomes the base class's text(), so that stays the same while the
    // button is pressed.
    if (state == State::Normal) setText(title);
    update();
}

QString Button::title(State state) const { return titles_[static_cast<int>(state)]; }

QString Button::currentTitle() const {
    const QString& shown = titles_[static_cast<int>(currentState())];
    // An empty title counts as unset, so a single state cannot be made blank this way.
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

void Button::setTitleFont(const QFont& font) {
    setFont(font);
    update();
}

void Button::setMinimumTitleFontSize(double size) {
    minimumTitleSize_ = size;
    update();
}

QFont Button::shownTitleFont() const {
    QFont shown = font();
    // Shrinking is off until a minimum size is set. A font sized in points has a pixelSize() of -1
    // and is also left alone.
    if (minimumTitleSize_ <= 0 || shown.pixelSize() <= 0) return shown;
    const QString title = currentTitle();
    const double room = width() - 2 * kTitleInset;
    // The size is cut to whole pixels, downwards, so the rounding does not widen the title again.
    shown.setPixelSize(static_cast<int>(largestFittingFontSize(shown, minimumTitleSize_, [&](const QFont& trial) {
        return QFontMetricsF(trial).horizontalAdvance(title) <= room;
    })));
    return shown;
}

QString Button::shownTitle() const {
    // Comes after the shrinking: what is still too wide at the smallest size ends in an ellipsis.
    return QFontMetricsF(shownTitleFont()).elidedText(currentTitle(), Qt::ElideRight, width() - 2 * kTitleInset);
}

double Button::shownTitleFontSize() const { return shownTitleFont().pixelSize(); }

void Button::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void Button::setContentAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Button::onTouchUpInside(std::function<void()> action) {
    // Each call adds a connection, so earlier actions keep running too. They end with the button.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

Button::State Button::currentState() const {
    // Disabled goes first, so it wins over a press.
    if (!isEnabled()) return State::Disabled;
    return isDown() ? State::Highlighted : State::Normal;
}

QSize Button::sizeHint() const {
    if (kind_ == Kind::DetailDisclosure) return {29, 31};
    // Measured in the full font, not the shrunk one: a title 40 wide asks for 64 by 37.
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
    if (hasFocus()) paintFocusRing(painter, circle.adjusted(-3, -3, 3, 3), 14);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // This kind has neither title nor images, so nothing below applies to it.
    if (kind_ == Kind::DetailDisclosure) return paintDetailDisclosure(painter);
    if (background_.alpha() > 0) painter.fillRect(rect(), background_);

    const int state = static_cast<int>(currentState());
    const StretchableImage& image = images_[state].isNull() ? images_[0] : images_[state];
    if (!image.isNull()) {
        // Pressed without an image of its own: the normal image, darker.
        image.draw(painter, rect(), state == static_cast<int>(State::Highlighted) && images_[state].isNull());
    } else if (kind_ == Kind::RoundedRect) {
        painter.setPen(QPen(grey(0.55), 1));
        painter.setBrush(isDown() ? rgba(0.2, 0.45, 0.95) : QColor(Qt::white));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

    painter.setFont(shownTitleFont());
    QColor color = titleColors_[state];
    // A colour never set is an invalid QColor and falls back to slot 0.
    if (!color.isValid()) color = titleColors_[0];
    const QRect textBox = rect().adjusted(kTitleInset, 0, -kTitleInset, 0);
    const QString title = shownTitle();
    // Drawn before the title and one pixel higher, so only its upper rim shows. It is left out
    // while the button is pressed.
    if (!image.isNull() && !isDown()) { // a soft shadow under light text on glossy images
        painter.setPen(grey(0, 0.35));
        painter.drawText(textBox.translated(0, -1), static_cast<int>(alignment_) | Qt::TextSingleLine, title);
    }
    painter.setPen(color);
    painter.drawText(textBox, static_cast<int>(alignment_) | Qt::TextSingleLine, title);
    if (hasFocus()) paintFocusRing(painter, rect(), 8);
}

void Button::keyPressEvent(QKeyEvent* event) {
    // Space still works through the base class, which gets the keys not handled here.
    if (!tapOnReturn(*this, *event)) QAbstractButton::keyPressEvent(event);
}

} // namespace brindlet::toolkit
