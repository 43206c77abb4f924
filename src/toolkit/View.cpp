/*
 * Holds what the toolkit's widgets share: fonts, the focus ring, tapping by Return, the animation
 * time scale, and View, a widget with a background that adjusts its children when resized.
 * setAutoresizing stores a mask as a dynamic property on the child, so any QWidget can carry one,
 * and the parent View reads it in resizeEvent. Children without the property keep their frames.
 */
#include "View.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

namespace brindlet::toolkit {
namespace {

constexpr const char* kMaskProperty = "brindletAutoresizing";
// Shared by the whole process and read when a duration is computed, so animations already running
// keep theirs.
double scaleOfAnimations = 1.0;

} // namespace

QFont systemFont(double size, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Adding 0.5 before the cast rounds to the nearest whole pixel: 12.5 becomes 13.
    font.setPixelSize(static_cast<int>(size + 0.5));
    font.setBold(bold);
    return font;
}

QFont namedFont(const QString& family, double size) {
    QFont font(family);
    // Steers Qt's choice of a substitute when the family is not installed.
    font.setStyleHint(QFont::Cursive);
    font.setPixelSize(static_cast<int>(size + 0.5));
    return font;
}

QColor focusRingColor() { return rgba(0.33, 0.62, 1.0); }

void paintFocusRing(QPainter& painter, const QRectF& around, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColor(), 2.5));
    // The inset is half the pen's width, so the whole stroke stays inside the given rectangle.
    painter.drawRoundedRect(around.adjusted(1.25, 1.25, -1.25, -1.25), radius, radius);
    painter.restore();
}

bool tapOnReturn(QAbstractButton& button, const QKeyEvent& event) {
    // False leaves the key to the caller. A disabled button ignores click(), but the key still
    // counts as used.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    button.click();
    return true;
}

void setAutoresizing(QWidget* view, unsigned mask) { view->setProperty(kMaskProperty, mask); }

View::View(QWidget* parent) : QWidget(parent) {}

View::View(const QRect& frame, QWidget* parent) : QWidget(parent) { setGeometry(frame); }

void View::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void View::paintEvent(QPaintEvent*) {
    if (background_.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

// Spreads a change of the parent's size over the flexible parts of each child's frame.
void View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An invalid old size gives no difference to spread, so the children stay where they were put.
    if (!event->oldSize().isValid()) return;
    const int dw = event->size().width() - event->oldSize().width();
    const int dh = event->size().height() - event->oldSize().height();
    if (dw == 0 && dh == 0) return;
    // The change is shared equally among the flexible parts; a flexible margin after the view
    // takes its share without moving or sizing the view.
    auto spread = [](int delta, bool leading, bool size, bool trailing, int& position, int& extent) {
        // With all three parts flexible, a change of 10 gives shares of 3 and a remainder of 1:
        // the position moves 3, the extent grows 4, and the last 3 fall to the trailing margin.
        const int parts = int(leading) + int(size) + int(trailing);
        if (parts == 0) return;
        const int share = delta / parts;
        const int remainder = delta - share * parts;
        // The remainder goes to the size if that is flexible, otherwise to the leading margin. A
        // view with two flexible margins and a change of 11 moves by 6.
        if (leading) position += share + (size ? 0 : remainder);
        if (size) extent += share + remainder;
    };
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // A child that is a window has its position on the screen, not within this view.
        if (!child || child->isWindow()) continue;
        const QVariant value = child->property(kMaskProperty);
        if (!value.isValid()) continue;
        const unsigned mask = value.toUInt();
        QRect frame = child->geometry();
        int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
        spread(dw, mask & FlexibleLeftMargin, mask & FlexibleWidth, mask & FlexibleRightMargin, x, w);
        spread(dh, mask & FlexibleTopMargin, mask & FlexibleHeight, mask & FlexibleBottomMargin, y, h);
        child->setGeometry(x, y, w, h);
    }
}

double animationScale() { return scaleOfAnimations; }
void setAnimationScale(double scale) { scaleOfAnimations = scale; }
// Fractions of a millisecond are cut off: 0.3 seconds at scale 0.5 gives 150, and scale 0 gives 0.
int animationMilliseconds(double seconds) { return static_cast<int>(seconds * 1000.0 * scaleOfAnimations); }

} // namespace brindlet::toolkit
