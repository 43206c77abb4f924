/*
 * Shows a subcategory's name and its amount, with the prefix given at construction put ahead of
 * the formatted figure; the spend and earn rows differ only in that prefix.
 */
#include "SubCategoryRowCell.h"

#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

SubCategoryRowCell::SubCategoryRowCell(const QString& reuseIdentifier, std::string figurePrefix)
    : EntryRowCell(reuseIdentifier, kHeight, style::kBold14.colored(kEntryDarkGrey), false),
      figurePrefix_(std::move(figurePrefix)) {
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

void SubCategoryRowCell::show(std::shared_ptr<SubCategory> subcategory) {
    // Returning here for null keeps the row's current content, and subcategory_ is never replaced
    // by null.
    if (!subcategory || subcategory == subcategory_) return;
    subcategory_ = std::move(subcategory);
    nameLabel->setText(toQString(subcategory_->subcategory()));
    spentLabel->setText(toQString(figurePrefix_ + figureCurrencyText(subcategory_->spentAmount())));
}

void SubCategoryRowCell::layoutSubviews() {
    EntryRowCell::layoutSubviews();
    const int x0 = 0;
    const int room = deleteRoom(); // the figure moves left, the name narrows
    nameLabel->setGeometry(x0 + 10, 3, kNameWidth - room, 40);
    // The figure keeps its width of 80 and only shifts: a deleteRoom() of 40 moves it from 220 to
    // 180.
    spentLabel->setGeometry(220 - room, 0, 80, 44);
}

} // namespace brindlet
