#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QKeyEvent;
class QPainter;

namespace brindlet::toolkit {

// A colour from red, green, blue and alpha in the range 0 to 1.
inline QColor rgba(double red, double green, double blue, double alpha = 1.0) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}
inline QColor grey(double white, double alpha = 1.0) { return rgba(white, white, white, alpha); }

// The system font at a size in points, bold or not; a named font where the machine has it.
QFont systemFont(double size, bool bold = false);
QFont namedFont(const QString& family, double size);

// Keyboard focus is always shown: a ring in this colour around the focused control or row.
QColor focusRingColor();
void paintFocusRing(QPainter& painter, const QRectF& around, double radius);

// Return and Enter tap a button that has the keyboard, as Space does; answers whether it did.
bool tapOnReturn(QAbstractButton& button, const QKeyEvent& event);

// How a subview follows its parent's size when the parent is resized.
enum Autoresizing : unsigned {
    FixedFrame = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
};
void setAutoresizing(QWidget* view, unsigned mask);

// A plain view with a background colour that lays out its subviews by their autoresizing masks.
class View : public QWidget {
public:
    explicit View(QWidget* parent = nullptr);
    View(const QRect& frame, QWidget* parent);

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor background_ = Qt::transparent;
};

// Scales every toolkit animation: 1 plays them as designed, 0 finishes them at once.
double animationScale();
void setAnimationScale(double scale);
int animationMilliseconds(double seconds);

} // namespace brindlet::toolkit
