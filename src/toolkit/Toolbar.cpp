/*
 * Lays out a row of bar items in a strip and paints the strip's gradient. setItems turns each item
 * into one entry of views_: a new button, the item's own custom view, or null for a flexible
 * space. place then measures those entries and positions them, and it runs again when the bar is
 * resized or an item that has a button reports a change. buttons_ repeats the buttons among
 * views_, so that place can shrink their titles together.
 */
#include "Toolbar.h"

#include "Accessibility.h"
#include "BarItemButton.h"
#include "Resources.h"

#include <QPainter>

namespace brindlet::toolkit {

Toolbar::Toolbar(QWidget* parent) : View(parent) {
    setObjectName("toolbar");
    setAccessibleRole(this, QAccessible::ToolBar);
    resize(kScreenWidth, kHeight);
}

void Toolbar::setItems(const std::vector<BarButtonItem*>& items) {
    // Later, not now: the items may change from the tap of one of the buttons going.
    for (QWidget* view : views_)
        if (qobject_cast<BarItemButton*>(view)) {
            // Deletion waits for the event loop, so without hiding them the old buttons would be
            // drawn among the new ones.
            view->hide();
            view->deleteLater();
        }
    items_.clear();
    buttons_.clear();
    views_.clear();
    for (BarButtonItem* item : items) {
        items_.emplace_back(item);
        if (item->isFlexibleSpace()) {
            views_.push_back(nullptr);
        } else if (QWidget* custom = item->customView()) {
            custom->setParent(this);
            custom->show();
            views_.push_back(custom);
        } else {
            auto* button =
                new BarItemButton(item,
                                  item->style() == BarButtonItem::Style::Plain ? BarItemButton::Shape::Plain
                                                                               : BarItemButton::Shape::Bordered,
                                  this);
            button->show();
            buttons_.push_back(button);
            views_.push_back(button);
            connect(item, &BarButtonItem::changed, this, [this] { place(); });
        }
    }
    place();
}

void Toolbar::place() {
    const int margin = 6;
    // One margin before each entry and one after the last: three entries count 4 gaps, 24 pixels.
    const int gaps = static_cast<int>(views_.size()) + 1;
    int fixedWidth = 0, flexible = 0;
    // Titles too long for the bar together shrink, as far as 9 points, until they fit.
    for (double size = kTitleSize; size >= kSmallestTitleSize; --size) {
        // The font goes in before measuring, because the width a button asks for depends on it.
        // Sizes 12, 11, 10 and 9 are tried in turn.
        for (BarItemButton* button : buttons_) button->setFont(systemFont(size, true));
        fixedWidth = 0;
        flexible = 0;
        for (QWidget* view : views_) {
            if (view)
                fixedWidth += view->sizeHint().width();
            else
                ++flexible;
        }
        if (fixedWidth + gaps * margin <= width()) break;
    }
    // Zero when even the smallest titles do not fit; the views then run on past the right edge. In
    // a bar 320 wide, two views of 50 around one flexible space leave 320 - 100 - 24 = 196, so the
    // second view starts at 6 + 50 + 6 + 196 = 258.
    const int spare = std::max(0, width() - fixedWidth - gaps * margin);
    int x = margin;
    for (QWidget* view : views_) {
        if (!view) {
            x += flexible ? spare / flexible : 0;
            continue;
        }
        const QSize size = view->sizeHint();
        // Keeps at least 2 pixels free above and below a tall view.
        const int h = std::min(size.height(), height() - 4);
        view->setGeometry(x, (height() - h) / 2, size.width(), h);
        x += size.width() + margin;
    }
}

// The default bar style: a blue-grey gloss.
void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gloss(0, 0, 0, height());
    gloss.setColorAt(0.0, rgba(0.69, 0.74, 0.80));
    gloss.setColorAt(0.5, rgba(0.52, 0.58, 0.66));
    // So close to the stop before it that the colour steps at mid-height instead of fading.
    gloss.setColorAt(0.51, rgba(0.45, 0.52, 0.61));
    gloss.setColorAt(1.0, rgba(0.40, 0.47, 0.56));
    painter.fillRect(rect(), gloss);
    painter.fillRect(QRect(0, 0, width(), 1), rgba(0.30, 0.34, 0.40));
}

void Toolbar::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    place();
}

} // namespace brindlet::toolkit
