#pragma once

#include "screens/home/HomeCells.h"
#include "toolkit/TableViewCell.h"

#include <memory>

namespace brindlet {

// The "Export Data" row of the home menu: the menu item's name in bold.
class ExportCustomCell final : public toolkit::TableViewCell {
public:
    explicit ExportCustomCell(const QString& reuseIdentifier);

    void setDataDictionary(std::shared_ptr<MainMenuItems> item);
    const std::shared_ptr<MainMenuItems>& dataDictionary() const { return item_; }
    void layoutSubviews() override;

    toolkit::Label* nameLabel;

private:
    std::shared_ptr<MainMenuItems> item_;
};

} // namespace brindlet
