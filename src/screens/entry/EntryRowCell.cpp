/*
 * Builds and lays out what the list rows have in common: a tinted background under the content, a
 * name, a figure and an optional stripe. The constructor decides whether the stripe exists, and
 * later calls test for it.
 */
#include "EntryRowCell.h"

#include "toolkit/Geometry.h"

namespace brindlet {

using namespace toolkit;

EntryRowCell::EntryRowCell(const QString& reuseIdentifier, int rowHeight, const TextStyle& figureStyle, bool striped)
    : TableViewCell(reuseIdentifier), rowHeight_(rowHeight) {
    // The background belongs to the row, under its content, so the tint reaches under the accessory.
    backgroundLabel = makeLabel(this, style::kPlain12);
    backgroundLabel->lower();
    nameLabel = makeLabel(contentView(), style::kBold18ShrinkTo15);
    // Large sums shrink rather than lose digits.
    spentLabel = makeLabel(contentView(), figureStyle.shrinkingTo(9));
    if (striped) {
        subcatLabel = makeLabel(this, style::kPlain12);
        subcatLabel->setBackgroundColor(rgba(0.4, 0.4, 1.0));
        subcatLabel->hide();
    }
}

void EntryRowCell::setRowIndex(int row) {
    // Row 0 is transparent and row 1 tinted; the transparent case is set explicitly to clear a
    // tint left from earlier use.
    backgroundLabel->setBackgroundColor(row % 2 == 1 ? rgba(0, 0, 0, 0.05) : QColor(Qt::transparent));
}

void EntryRowCell::markSubcategories(const std::string& subsON) {
    // Any text but "1", the empty one included, shows the stripe.
    if (subcatLabel) subcatLabel->setVisible(subsON != "1");
}

void EntryRowCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Position and stacking are set again after the base class has laid out the cell.
    backgroundLabel->setGeometry(0, 0, kScreenWidth, rowHeight_);
    backgroundLabel->lower();
    if (subcatLabel) {
        // The stripe covers 315 to 320 and leaves one unit free at the bottom of the row.
        subcatLabel->setGeometry(315, 0, 5, rowHeight_ - 1);
        subcatLabel->raise();
    }
}

} // namespace brindlet
