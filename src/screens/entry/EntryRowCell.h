#pragma once

#include "EntryLook.h"
#include "toolkit/Styles.h"
#include "toolkit/TableView.h"

#include <string>

namespace brindlet {

// What the rows of the spend and earn lists share: the name, the figure, a background spanning
// the whole row (the accessory's part too) that the screen tints on odd rows, and for categories
// the stripe at the right edge that marks a category without subcategories.
class EntryRowCell : public toolkit::TableViewCell {
public:
    // Odd rows (1, 3, 5 ...) are tinted.
    void setRowIndex(int row);

    void layoutSubviews() override;

    toolkit::Label* backgroundLabel;
    toolkit::Label* nameLabel;
    toolkit::Label* spentLabel;
    toolkit::Label* subcatLabel = nullptr; // category rows only

protected:
    // A name stops short of the figure at 220 rather than run under it.
    static constexpr int kNameWidth = 205;

    EntryRowCell(const QString& reuseIdentifier, int rowHeight, const toolkit::TextStyle& figureStyle, bool striped);
    // The stripe shows for a category whose subcategories are off: it goes straight to the amount.
    void markSubcategories(const std::string& subsON);

private:
    int rowHeight_;
};

} // namespace brindlet
