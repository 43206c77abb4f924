#pragma once

#include "View.h"

#include <QAbstractButton>
#include <QImage>

#include <functional>
#include <vector>

namespace brindlet::toolkit {

// A stretchable image: the left cap and the top cap stay as drawn, one point after them
// stretches (a top cap of 0 stretches the whole height), the rest stays as drawn. Caps are in
// points. It is drawn in whole device pixels at the painter's scale, from the sharpest
// representation it has, so it shows no seams between its parts at any scale.
struct StretchableImage {
    StretchableImage() = default;
    StretchableImage(QImage image, int leftCapWidth, int topCapHeight, std::vector<QImage> representations = {})
        : image(std::move(image)), leftCapWidth(leftCapWidth), topCapHeight(topCapHeight),
          representations(std::move(representations)) {}

    QImage image; // at one device pixel per point
    int leftCapWidth = 0;
    int topCapHeight = 0;
    // Sharper drawings of the same image (devicePixelRatio 2, 3, ...), used when scaled up. Drawings
    // kept in files are read only when the image is first drawn larger than its own size.
    std::vector<QImage> representations;
    std::function<std::vector<QImage>()> readRepresentations;

    bool isNull() const { return image.isNull(); }
    void draw(QPainter& painter, const QRect& target, bool darkened = false) const;
    // The image as it is drawn over `size` points at `scale` device pixels per point.
    QImage composed(QSize size, double scale, bool darkened = false) const;
};

// A tappable button: background image and title per state, or one of the system's kinds. It
// takes the keyboard focus by Tab, shows it with a ring, and Space or Return taps it. A title too
// wide for the button shrinks down to the minimum title size and then ends in "…". A screen
// reader reads its title; a button without one is given a name (setAccessibleName), except the
// round detail button of a table row, which is named after its row.
class Button : public QAbstractButton {
public:
    enum class Kind { Custom, RoundedRect, DetailDisclosure };
    enum class State { Normal, Highlighted, Disabled };

    explicit Button(Kind kind = Kind::Custom, QWidget* parent = nullptr);
    Button(const QRect& frame, QWidget* parent, Kind kind = Kind::Custom);

    Kind kind() const { return kind_; }

    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    QString currentTitle() const;
    void setTitleColor(const QColor& color, State state = State::Normal);
    void setBackgroundImage(const StretchableImage& image, State state = State::Normal);
    void setTitleFont(const QFont& font);
    // The smallest size a long title shrinks to before it is cut; 0: it never shrinks.
    void setMinimumTitleFontSize(double size);
    void setBackgroundColor(const QColor& color);
    void setContentAlignment(Qt::Alignment alignment);

    // The title as drawn now, and its font size.
    QString shownTitle() const;
    double shownTitleFontSize() const;

    // Touch up inside: the button was pressed and released over itself.
    void onTouchUpInside(std::function<void()> action);

    State currentState() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintDetailDisclosure(QPainter& painter);
    QFont shownTitleFont() const;

    Kind kind_;
    QString titles_[3];
    QColor titleColors_[3];
    StretchableImage images_[3];
    QColor background_ = Qt::transparent;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    double minimumTitleSize_ = 0;
};

} // namespace brindlet::toolkit
