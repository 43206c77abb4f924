#pragma once

#include "Button.h"
#include "Label.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

namespace brindlet::toolkit {

// How a label's text looks: the system font at a size, bold or not; how far it may shrink to fit
// the width before it ends in "…" (0: it never shrinks); colour, alignment and lines. Screens
// name their labels by these styles instead of setting each property:
//     makeLabel(contentView(), style::kBold18ShrinkTo15, {10, 0, 200, 43});
//     makeLabel(panel, TextStyle::bold(12).aligned(Qt::AlignRight), frame, "Left Over:");
struct TextStyle {
    double size = 17;
    bool boldFace = false;
    double shrinksTo = 0;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    int lines = 1;    // 0: as many as needed, word wrapped
    QString family{}; // a named font instead of the system font, where the machine has it

    static TextStyle bold(double size) { return {size, true}; }
    static TextStyle plain(double size) { return {size, false}; }
    TextStyle shrinkingTo(double smallest) const;
    TextStyle colored(const QColor& textColor) const;
    TextStyle aligned(Qt::Alignment horizontal) const;
    TextStyle withLines(int count) const;
    TextStyle inFamily(const QString& name) const;

    QFont font() const;
    // Gives an existing label this look (font, shrinking, colour, alignment, lines).
    void applyTo(Label& label) const;
};

// How a button looks: its stretchable background images (caps 12 and 0), its title and colours.
struct ButtonStyle {
    QString image{};            // the normal background
    QString highlightedImage{}; // while pressed; none: the normal image, darker
    TextStyle title{};          // font, colour and how far a long title shrinks
    QColor highlightedTitleColor{};
    QColor background = Qt::transparent;
};

// The styles the screens use again and again.
namespace style {
inline const TextStyle kBold18 = TextStyle::bold(18);
inline const TextStyle kBold18ShrinkTo15 = TextStyle::bold(18).shrinkingTo(15);
inline const TextStyle kBold18ShrinkTo13 = TextStyle::bold(18).shrinkingTo(13);
inline const TextStyle kBold17 = TextStyle::bold(17);
inline const TextStyle kBold16 = TextStyle::bold(16);
inline const TextStyle kBold14 = TextStyle::bold(14);
inline const TextStyle kBold12 = TextStyle::bold(12);
inline const TextStyle kPlain14 = TextStyle::plain(14);
inline const TextStyle kPlain12 = TextStyle::plain(12);

// The big glossy buttons: green (Earn), red (Spend, deleting), white turning blue when pressed
// (the account button, the last value, Export Data). Titles shrink to 12 points before "…".
inline const ButtonStyle kGreenButton{
    "green_button.png", {}, TextStyle::bold(20).colored(Qt::white).shrinkingTo(12), {}};
inline const ButtonStyle kRedButton{"red_button.png", {}, TextStyle::bold(20).colored(Qt::white).shrinkingTo(12), {}};
inline const ButtonStyle kWhiteButton{"whiteButton.png", "blueButton.png",
                                      TextStyle::bold(17).colored(Qt::black).shrinkingTo(12), Qt::white};
} // namespace style

// A label in `parent` (shown there) with the style, the frame and the text.
Label* makeLabel(QWidget* parent, const TextStyle& style, const QRect& frame = {}, const QString& text = {});

// A button shown in `parent` with the style, the frame, the title and what a tap does.
Button* makeButton(QWidget* parent, const ButtonStyle& style, const QRect& frame, const QString& title,
                   std::function<void()> action = {});

} // namespace brindlet::toolkit
