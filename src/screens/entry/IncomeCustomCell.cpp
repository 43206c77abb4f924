/*
 * Shows an earn category's name, its subcategory mark and its earned amount in one row, laid out
 * again whenever the room for the delete button changes the widths.
 */
#include "IncomeCustomCell.h"

#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

IncomeCustomCell::IncomeCustomCell(const QString& reuseIdentifier)
    : EntryRowCell(reuseIdentifier, kHeight, style::kBold14.colored(kEntryDarkGrey), true) {
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

// Null, or the category already shown, returns before any label is touched.
void IncomeCustomCell::setDataIncomeDictionary(std::shared_ptr<IncomeCategory> category) {
    if (!category || category == category_) return;
    category_ = std::move(category);
    nameLabel->setText(toQString(category_->category()));
    markSubcategories(category_->subsON());
    spentLabel->setText(toQString(figureCurrencyText(category_->spentAmount())));
}

void IncomeCustomCell::layoutSubviews() {
    EntryRowCell::layoutSubviews();
    const int x0 = 0;
    const int room = deleteRoom(); // the figure moves left, the name narrows
    nameLabel->setGeometry(x0 + 10, 0, kNameWidth - room, 43);
    // With a deleteRoom() of 40 the figure starts at 180 instead of 220 and the name loses the
    // same 40.
    spentLabel->setGeometry(220 - room, 0, 80, 44);
}

} // namespace brindlet
