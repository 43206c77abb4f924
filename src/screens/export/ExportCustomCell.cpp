#include "ExportCustomCell.h"

#include "toolkit/Resources.h"
#include "toolkit/Styles.h"

namespace brindlet {

using namespace toolkit;

ExportCustomCell::ExportCustomCell(const QString& reuseIdentifier) : TableViewCell(reuseIdentifier) {
    // Clear and not opaque, so the row's highlight shows through while it is selected.
    nameLabel = makeLabel(contentView(), style::kBold18);
    nameLabel->setBackgroundColor(Qt::transparent);
}

void ExportCustomCell::setDataDictionary(std::shared_ptr<MainMenuItems> item) {
    item_ = std::move(item);
    // The item's name is the key of the text the user reads.
    nameLabel->setText(item_ ? localizedString(item_->name().c_str()) : QString());
}

void ExportCustomCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    nameLabel->setGeometry(10, 5, 130, 35);
}

} // namespace brindlet
