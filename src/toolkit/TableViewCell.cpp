/*
 * Draws one table row and arranges its content area, accessory, editing control and Delete button.
 * The setters record state, create buttons on demand, and then call layoutSubviews, which divides
 * the width, or update, which repaints. Layout and painting read the same fields, deleteButton_
 * and shownAccessory_ above all, so those must be set before either runs. The disclosure mark and
 * checkmark are painted, while the detail button, the editing control and the Delete button are
 * child widgets. Grouping changes only the painted outline.
 */
#include "TableViewCell.h"

#include "AccessibleView.h"
#include "Button.h"
#include "Geometry.h"
#include "Resources.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace brindlet::toolkit {
namespace {

constexpr int kAccessoryWidth = 30;
constexpr int kEditingControlWidth = 32;

// The red Delete button is as wide as its word needs in the user's language, 64 at least.
int deleteButtonWidth(const Button& button) {
    // A word 40 pixels wide gives 56 and is raised to 64; one 70 wide gives 86.
    return std::max(64, QFontMetrics(button.font()).horizontalAdvance(button.currentTitle()) + 16);
}

void paintChevron(QPainter& painter, QPointF centre, const QColor& color) {
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-3, -6));
    chevron.lineTo(centre + QPointF(3, 0));
    chevron.lineTo(centre + QPointF(-3, 6));
    painter.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Without this, a brush left on the painter would fill the open path as a triangle.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

void paintCheckmark(QPainter& painter, QPointF centre, const QColor& color) {
    QPainterPath check;
    // Around a centre of (305, 22) the stroke runs from (298, 22) down to (303, 28) and up to
    // (313, 15).
    check.moveTo(centre + QPointF(-7, 0));
    check.lineTo(centre + QPointF(-2, 6));
    check.lineTo(centre + QPointF(8, -7));
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}

StretchableImage redGloss() {
    QImage image(25, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 32);
    fill.setColorAt(0, rgba(0.95, 0.45, 0.45));
    fill.setColorAt(0.5, rgba(0.85, 0.12, 0.12));
    fill.setColorAt(1, rgba(0.7, 0.05, 0.05));
    painter.setBrush(fill);
    painter.setPen(QPen(rgba(0.45, 0.0, 0.0), 1));
    // The half-pixel inset lets the 1-pixel outline, centred on its path, cover whole pixels and
    // stay inside the 25 by 32 image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 24, 31), 6, 6);
    return {image, 12, 0};
}

} // namespace

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier), content_(new QWidget(this)) {
    content_->setObjectName("contentView");
    resize(kScreenWidth, kBarHeight);
}

Label* TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = new Label(content_);
        textLabel_->setFont(systemFont(20, true));
        // Qt keeps a child added to an already visible parent hidden until it is shown. The field
        // is set before the layout below, so an override of layoutSubviews may call textLabel()
        // without making a second label.
        textLabel_->show();
        layoutSubviews();
    }
    return textLabel_;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    // The row's own choice is kept apart from the shown one, so a later setShownAccessory changes
    // what is seen but not what accessoryType() reports.
    accessory_ = type;
    setShownAccessory(type);
}

void TableViewCell::setShownAccessory(AccessoryType type) {
    shownAccessory_ = type;
    if (type == AccessoryType::DetailDisclosureButton && !accessoryButton_) {
        accessoryButton_ = new Button(Button::Kind::DetailDisclosure, this);
        accessoryButton_->setFocusPolicy(Qt::NoFocus); // the table's keyboard works by rows
        accessoryButton_->onTouchUpInside([this] {
            // The callback is looked up at each tap, so it can be set, replaced or cleared after
            // the button was made.
            if (onAccessoryTapped_) onAccessoryTapped_();
        });
    }
    // The detail button stays hidden while Delete takes its place; hideDeleteConfirmation brings
    // it back from shownAccessory_.
    if (accessoryButton_) accessoryButton_->setVisible(type == AccessoryType::DetailDisclosureButton && !deleteButton_);
    layoutSubviews();
    update();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    // The search reaches nested labels too, but only those that exist now; the state is not stored
    // for labels added later.
    for (Label* label : content_->findChildren<Label*>()) label->setHighlighted(selected);
    update();
}

void TableViewCell::setGrouped(bool grouped, GroupPosition position) {
    grouped_ = grouped;
    position_ = position;
    update();
}

void TableViewCell::setEditingControlVisible(bool visible) {
    editingControlVisible_ = visible;
    if (visible && !editingControl_) {
        editingControl_ = new Button(Button::Kind::Custom, this);
        editingControl_->setObjectName("deleteControl");
        editingControl_->setFocusPolicy(Qt::NoFocus);
        editingControl_->setTitle(QStringLiteral("−"));
        // The title is only a minus sign, so a screen reader needs a word to read instead.
        editingControl_->setAccessibleName(localizedString("Delete"));
        editingControl_->setTitleFont(systemFont(22, true));
        editingControl_->setBackgroundImage(redGloss());
    }
    if (editingControl_) editingControl_->setVisible(visible);
    layoutSubviews();
}

void TableViewCell::showDeleteConfirmation(std::function<void()> onDelete) {
    // Removing an earlier button first means a repeated call replaces it, along with its action,
    // and never leaves two.
    hideDeleteConfirmation();
    deleteButton_ = new Button(Button::Kind::Custom, this);
    deleteButton_->setObjectName("deleteConfirmation");
    deleteButton_->setFocusPolicy(Qt::NoFocus); // Return on the row confirms it
    deleteButton_->setTitle(localizedString("Delete"));
    deleteButton_->setTitleFont(systemFont(15, true));
    deleteButton_->setBackgroundImage(redGloss());
    deleteButton_->onTouchUpInside(std::move(onDelete));
    if (accessoryButton_) accessoryButton_->hide();
    deleteButton_->show();
    layoutSubviews();
    update();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    // Deletion waits for the event loop, so a call made from the button's own tap does not destroy
    // it while its handler runs. The pointer is cleared at once because layout and painting take a
    // non-null one to mean that Delete is showing.
    deleteButton_->deleteLater();
    deleteButton_ = nullptr;
    if (accessoryButton_) accessoryButton_->setVisible(shownAccessory_ == AccessoryType::DetailDisclosureButton);
    layoutSubviews();
    update();
}

// The Delete button takes precedence over the accessory for the space on the right. In a row 320
// wide with a 64-wide button, the button starts at 248, the content ends at 244 and deleteRoom_ is
// 76. With the editing control also showing, the content starts at 32 and is 212 wide.
void TableViewCell::layoutSubviews() {
    const int h = height();
    int left = editingControlVisible_ ? kEditingControlWidth : 0;
    int right = width();
    deleteRoom_ = 0;
    if (deleteButton_) {
        const int w = deleteButtonWidth(*deleteButton_);
        deleteButton_->setGeometry(width() - w - 8, (h - 32) / 2, w, 32);
        right = width() - w - 12;
        deleteRoom_ = width() - right;
    } else if (shownAccessory_ != AccessoryType::None) {
        right = width() - kAccessoryWidth;
    }
    if (editingControl_) editingControl_->setGeometry(6, (h - 22) / 2, 22, 22);
    if (accessoryButton_) accessoryButton_->setGeometry(width() - kAccessoryWidth - 2, (h - 31) / 2, 29, 31);
    // Clamping to 0 keeps a very narrow row from giving a negative width.
    content_->setGeometry(left, 0, std::max(0, right - left), h);
    if (textLabel_) textLabel_->setGeometry(10, 0, std::max(0, content_->width() - 20), h);
}

// isHidden() is true only for labels hidden explicitly, so a row that is not on screen yet still
// yields its texts.
QStringList TableViewCell::accessibilityTexts() const {
    QStringList texts;
    for (const QWidget* part : readingOrder(this))
        if (auto* label = qobject_cast<const Label*>(part);
            label && !label->isHidden() && !label->isDecorative() && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

QString TableViewCell::accessibilityLabel() const { return accessibilityTexts().join(QStringLiteral(", ")); }

// The call is virtual, so a subclass's own views are placed again at each resize too.
void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lines centred on half pixels fill exactly one pixel row or column, which keeps the outline
    // sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (grouped_) {
        const double r = 9;
        const bool roundTop = position_ == GroupPosition::Single || position_ == GroupPosition::First;
        const bool roundBottom = position_ == GroupPosition::Single || position_ == GroupPosition::Last;
        // The outline runs clockwise from the left edge. A rounded corner stops 9 pixels short and
        // curves round the box's corner point; a square one goes right to it. First rounds the top
        // pair, Last the bottom pair, Single all four and Middle none.
        shape.moveTo(box.left(), box.top() + (roundTop ? r : 0));
        if (roundTop) shape.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        shape.lineTo(box.right() - (roundTop ? r : 0), box.top());
        if (roundTop) shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        shape.lineTo(box.right(), box.bottom() - (roundBottom ? r : 0));
        if (roundBottom) shape.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
        shape.lineTo(box.left() + (roundBottom ? r : 0), box.bottom());
        if (roundBottom) shape.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
        shape.closeSubpath();
    } else {
        shape.addRect(QRectF(rect()));
    }
    if (selected_) {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, rgba(0.02, 0.55, 0.96));
        fill.setColorAt(1, rgba(0.0, 0.37, 0.89));
        painter.fillPath(shape, fill);
    } else {
        painter.fillPath(shape, Qt::white);
    }
    // The line is drawn after the fill, which would otherwise cover its inner half. A plain row
    // gets just a separator along its bottom edge.
    painter.setPen(QPen(grey(0.67), 1));
    if (grouped_)
        painter.drawPath(shape);
    else
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    const QPointF accessoryCentre(width() - kAccessoryWidth / 2.0, height() / 2.0);
    // The Delete button occupies the accessory's strip, so no mark is painted under it.
    if (deleteButton_) return;
    if (shownAccessory_ == AccessoryType::DisclosureIndicator)
        paintChevron(painter, accessoryCentre, selected_ ? QColor(Qt::white) : grey(0.5));
    else if (shownAccessory_ == AccessoryType::Checkmark)
        paintCheckmark(painter, accessoryCentre, selected_ ? QColor(Qt::white) : rgba(0.2, 0.3, 0.5));
}

} // namespace brindlet::toolkit
