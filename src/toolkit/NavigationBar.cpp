/*
 * Shows a screen's title and its left and right items over a glossy black strip. showItems stores
 * the items and listens to the top one, whose change signal leads to rebuild; that replaces the
 * item views and ends in place, which computes the geometry. A resize runs place alone, so the
 * views survive it.
 */
#include "NavigationBar.h"

#include "Accessibility.h"
#include "Label.h"
#include "Resources.h"

#include <QPainter>

namespace brindlet::toolkit {
namespace {

void paintBlackBar(QPainter& painter, const QRect& rect, double alpha) {
    QLinearGradient gloss(rect.topLeft(), rect.bottomLeft());
    gloss.setColorAt(0.0, grey(0.28, alpha));
    // This stop and the next are a hundredth apart, which gives the gloss a hard edge across the
    // middle instead of a fade.
    gloss.setColorAt(0.5, grey(0.12, alpha));
    gloss.setColorAt(0.51, grey(0.05, alpha));
    gloss.setColorAt(1.0, grey(0.0, alpha));
    painter.fillRect(rect, gloss);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), grey(0.45, alpha));
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), title_(new Label(this)) {
    setObjectName("navigationBar");
    setAccessibleRole(this, QAccessible::ToolBar);
    title_->setFont(systemFont(20, true));
    title_->setTextColor(Qt::white);
    title_->setTextAlignment(Qt::AlignCenter);
    title_->setAdjustsFontSizeToFitWidth(true);
    title_->setMinimumFontSize(13);
}

QString NavigationBar::titleText() const { return title_->text(); }
QWidget* NavigationBar::rightView() const { return rightView_; }
QWidget* NavigationBar::leftView() const { return leftView_; }

void NavigationBar::showItems(NavigationItem* top, NavigationItem* below, std::function<void()> back) {
    // Without this the previous top item would go on triggering rebuilds.
    disconnect(topChanged_);
    top_ = top;
    below_ = below;
    back_ = std::move(back);
    if (top) topChanged_ = connect(top, &NavigationItem::changed, this, [this] { rebuild(); });
    rebuild();
}

QWidget* NavigationBar::makeView(BarButtonItem* item, BarItemButton::Shape shape, BarItemButton** button) {
    *button = nullptr;
    if (!item) return nullptr;
    // A custom view leaves *button null, so leftButton() can be null while leftView() is not.
    if (QWidget* custom = item->customView()) {
        custom->setParent(this);
        custom->show();
        return custom;
    }
    *button = new BarItemButton(item, shape, this);
    (*button)->show();
    return *button;
}

void NavigationBar::rebuild() {
    // Views of items that are no longer shown go; custom views stay with their items.
    for (QWidget* view : {leftView_.data(), rightView_.data()}) {
        if (!view) continue;
        // deleteLater lets a button finish its event when its own tap led to this rebuild. A
        // hidden custom view is shown again by makeView if its item is still in use.
        if (qobject_cast<BarItemButton*>(view))
            view->deleteLater();
        else
            view->hide();
    }
    leftView_ = rightView_ = nullptr;
    // Cleared before the early return, so no caller gets a button already due for deletion.
    left_ = right_ = nullptr;
    if (!top_) return place();

    title_->setText(top_->title());
    if (top_->leftBarButtonItem()) {
        leftView_ = makeView(top_->leftBarButtonItem(), BarItemButton::Shape::Bordered, &left_);
    } else if (below_ && !top_->hidesBackButton()) {
        // With no back title and the title "Accounts", the button reads "Accounts"; with neither
        // it reads the localized "Back" and needs no label of its own.
        const QString backTitle = below_->backTitle().isEmpty() ? below_->title() : below_->backTitle();
        const QString shownTitle = backTitle.isEmpty() ? localizedString("Back") : backTitle;
        auto* backItem = new BarButtonItem(shownTitle, BarButtonItem::Style::Bordered, back_, this);
        // The arrow says "back" to the eye only.
        if (!backTitle.isEmpty()) backItem->setAccessibilityLabel(localizedString("Back to %1").arg(backTitle));
        leftView_ = makeView(backItem, BarItemButton::Shape::Back, &left_);
        // The back item is made anew on each rebuild that needs one, so it must go with its button
        // or they would pile up under the bar. This relies on makeView having made a button, not
        // returned a custom view.
        connect(left_, &QObject::destroyed, backItem, &QObject::deleteLater);
    }
    rightView_ = makeView(top_->rightBarButtonItem(), BarItemButton::Shape::Bordered, &right_);
    place();
}

void NavigationBar::place() {
    const int margin = 5;
    int leftEdge = margin, rightEdge = width() - margin;
    if (leftView_) {
        const QSize size = leftView_->sizeHint().isValid() ? leftView_->sizeHint() : leftView_->size();
        const int w = std::min(size.width(), 100);
        leftView_->setGeometry(margin, (height() - size.height()) / 2, w, size.height());
        leftEdge = margin + w + margin;
    }
    if (rightView_) {
        const QSize size = rightView_->sizeHint().isValid() ? rightView_->sizeHint() : rightView_->size();
        const int w = std::min(size.width(), 100);
        rightView_->setGeometry(width() - margin - w, (height() - size.height()) / 2, w, size.height());
        rightEdge = width() - margin - w - margin;
    }
    // The title stays centred on the bar as long as the items leave room for it.
    const int half = std::min(width() / 2 - leftEdge, rightEdge - width() / 2);
    // On a 320-point bar with only a 60-point left item, the edges are 70 and 315, half is 90 and
    // the title spans 70 to 250. With 20 or less it fills the gap between the edges, off centre.
    if (half > 20)
        title_->setGeometry(width() / 2 - half, 0, 2 * half, height());
    else
        title_->setGeometry(leftEdge, 0, std::max(0, rightEdge - leftEdge), height());
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBlackBar(painter, rect(), 0.92);
}

void NavigationBar::resizeEvent(QResizeEvent*) { place(); }

} // namespace brindlet::toolkit
