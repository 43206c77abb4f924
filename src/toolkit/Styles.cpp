/*
 * Turns style values into fonts, labels and buttons. The modifier methods each return a changed
 * copy, so calls can be chained and a shared style stays as it was. makeLabel() and makeButton()
 * then apply the finished style to a new widget.
 */
#include "Styles.h"

#include "Resources.h"

namespace brindlet::toolkit {

namespace {

// The style with one property changed.
template <class T, class V> TextStyle with(TextStyle style, T TextStyle::*property, V value) {
    // The style came in by value, so only the copy changes; T() converts the value to the type of
    // the field.
    style.*property = T(std::move(value));
    return style;
}

} // namespace

TextStyle TextStyle::shrinkingTo(double smallest) const { return with(*this, &TextStyle::shrinksTo, smallest); }
TextStyle TextStyle::colored(const QColor& textColor) const { return with(*this, &TextStyle::color, textColor); }
TextStyle TextStyle::aligned(Qt::Alignment horizontal) const { return with(*this, &TextStyle::alignment, horizontal); }
TextStyle TextStyle::withLines(int count) const { return with(*this, &TextStyle::lines, count); }
TextStyle TextStyle::inFamily(const QString& name) const { return with(*this, &TextStyle::family, name); }

QFont TextStyle::font() const {
    if (family.isEmpty()) return systemFont(size, boldFace);
    QFont named = namedFont(family, size);
    // Set separately, since namedFont() is given only the family and size.
    named.setBold(boldFace);
    return named;
}

void TextStyle::applyTo(Label& label) const {
    label.setFont(font());
    label.setTextColor(color);
    // A label is centred vertically unless its style says where.
    label.setTextAlignment(alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignVCenter);
    label.setNumberOfLines(lines);
    // A shrinksTo of 0 switches shrinking off.
    label.setAdjustsFontSizeToFitWidth(shrinksTo > 0);
    label.setMinimumFontSize(shrinksTo);
}

Label* makeLabel(QWidget* parent, const TextStyle& style, const QRect& frame, const QString& text) {
    auto* label = new Label(parent);
    style.applyTo(*label);
    // An empty frame leaves the geometry to the caller.
    if (frame.isValid()) label->setGeometry(frame);
    label->setText(text);
    // Qt does not show a child added to a parent that is already visible, and without a parent
    // show() would open a separate window.
    if (parent) label->show();
    return label;
}

Button* makeButton(QWidget* parent, const ButtonStyle& style, const QRect& frame, const QString& title,
                   std::function<void()> action) {
    auto* button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleFont(style.title.font());
    button->setMinimumTitleFontSize(style.title.shrinksTo);
    button->setTitleColor(style.title.color);
    if (style.highlightedTitleColor.isValid())
        button->setTitleColor(style.highlightedTitleColor, Button::State::Highlighted);
    button->setContentAlignment(Qt::AlignCenter);
    button->setBackgroundColor(style.background);
    if (!style.image.isEmpty()) button->setBackgroundImage(stretchableImage(style.image, 12, 0));
    if (!style.highlightedImage.isEmpty())
        button->setBackgroundImage(stretchableImage(style.highlightedImage, 12, 0), Button::State::Highlighted);
    // An empty action is not attached, as calling an empty std::function throws.
    if (action) button->onTouchUpInside(std::move(action));
    button->show();
    return button;
}

} // namespace brindlet::toolkit
