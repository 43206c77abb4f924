#pragma once

#include "View.h"

#include <functional>
#include <optional>

namespace brindlet::toolkit {

// The largest whole size from the font's own down to `minimum` at which `fits` holds; `minimum`
// when none does. Labels and button titles shrink their text with it before they cut it off.
double largestFittingFontSize(const QFont& font, double minimum, const std::function<bool(const QFont&)>& fits);

// A text label: font, colour, alignment, lines, and shrinking the font to fit the width down to
// a minimum size; a single line that still does not fit ends in "…". A screen reader reads its
// whole text, unless the label only decorates (a line of dashes, a tinted background).
class Label : public QWidget {
    // A type of its own to Qt, so that finding the Label children of a view finds only them.
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QRect& frame, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setFont(const QFont& font);
    QFont font() const { return font_; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return alignment_; }
    void setNumberOfLines(int lines); // 0: as many as needed
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    void setMinimumFontSize(double size);
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    double minimumFontSize() const { return minimumFontSize_; }

    // A label that only decorates has nothing for a screen reader to read.
    void setDecorative(bool decorative) { decorative_ = decorative; }
    bool isDecorative() const { return decorative_; }

    // The font size the text is drawn with at the label's current width.
    double fittedFontSize() const;
    // The text as drawn: a single line that does not fit even at the smallest size ends in "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fits(const QFont& font) const;

    // The fitted size for the text, font and frame it was found for: painting asks for it more
    // than once, and every size tried costs a font of its own.
    struct Fitted {
        QString text, font;
        QSize size;
        int lines;
        double minimum;
        double fontSize;
    };
    mutable std::optional<Fitted> fitted_;
    QFont drawnFont() const;

    QString text_;
    QFont font_;
    QColor textColor_ = Qt::black;
    QColor highlightedTextColor_ = Qt::white;
    QColor background_ = Qt::transparent;
    bool highlighted_ = false;
    bool decorative_ = false;
    bool adjusts_ = false;
    double minimumFontSize_ = 0;
    int lines_ = 1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace brindlet::toolkit
