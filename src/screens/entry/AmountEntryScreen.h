#pragma once

#include "screens/home/CreateDateRow.h"
#include "toolkit/Button.h"
#include "toolkit/FormViewController.h"
#include "toolkit/TextField.h"

#include <memory>

namespace brindlet {

// The last step of a spending or an earning: the amount (or the last one used for the same
// category and subcategory, with one tap), payee, memo, check number and the date, then Save
// stores the entry and goes back to the home screen. The date is the application object's
// tempCreateDate: the time the screen was made, unless the date row changed it.
template <class Side> class AmountEntryScreen : public toolkit::FormViewController {
public:
    using Record = typename Side::SubCategoryRecord;

    // The category and subcategory the entry is filed under; the opener sets it before the push.
    void setSubCategory(std::shared_ptr<Record> subcategory) { subcategory_ = std::move(subcategory); }
    const std::shared_ptr<Record>& subCategory() const { return subcategory_; }

    void viewDidLoad() override; // awakeFromNib
    void viewWillAppear(bool animated) override;

    void loadLastValues();
    void useLastValue();
    void save() override;
    void cancel() override;
    void alertSimpleAction();

    toolkit::TextField* textField = nullptr; // the amount
    toolkit::TextField* textPayeeField = nullptr;
    toolkit::TextField* textMemoField = nullptr;
    toolkit::TextField* textCheckField = nullptr;
    toolkit::Button* lastvalueButton = nullptr;
    QString lastvalueAmount;
    toolkit::TableView* dateTableView = nullptr; // the create-date row
    toolkit::TableView* repeatTableView = nullptr; // the Repeat row

    AmountEntryScreen() : toolkit::FormViewController(QString::fromLatin1(Side::kAmountLayout)) {}

private:
    // Return moves on: amount, check number, payee, memo; in the memo it saves.
    void textFieldShouldReturn(toolkit::TextField* field);

    std::shared_ptr<Record> subcategory_;
    std::unique_ptr<CreateDateRow> dateRow_;
};

} // namespace brindlet
