#pragma once

#include "View.h"

#include <QAbstractButton>
#include <QImage>

#include <functional>

namespace brindlet::toolkit {

// A stretchable image: the left cap and the top cap stay as drawn, one column and one row after
// them stretch (a top cap of 0 stretches the whole height), the rest stays as drawn.
struct StretchableImage {
    QImage image;
    int leftCapWidth = 0;
    int topCapHeight = 0;
    bool isNull() const { return image.isNull(); }
    void draw(QPainter& painter, const QRect& target) const;
};

// A tappable button: background image and title per state, or one of the system's kinds.
class Button : public QAbstractButton {
public:
    enum class Kind { Custom, RoundedRect, DetailDisclosure };
    enum class State { Normal, Highlighted, Disabled };

    explicit Button(Kind kind = Kind::Custom, QWidget* parent = nullptr);
    Button(const QRect& frame, QWidget* parent, Kind kind = Kind::Custom);

    void setTitle(const QString& title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    QString currentTitle() const;
    void setTitleColor(const QColor& color, State state = State::Normal);
    void setBackgroundImage(const StretchableImage& image, State state = State::Normal);
    void setTitleFont(const QFont& font);
    void setBackgroundColor(const QColor& color);
    void setContentAlignment(Qt::Alignment alignment);

    // Touch up inside: the button was pressed and released over itself.
    void onTouchUpInside(std::function<void()> action);

    State currentState() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintDetailDisclosure(QPainter& painter);

    Kind kind_;
    QString titles_[3];
    QColor titleColors_[3];
    StretchableImage images_[3];
    QColor background_ = Qt::transparent;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

} // namespace brindlet::toolkit
