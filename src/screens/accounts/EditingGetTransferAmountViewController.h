#pragma once

#include "toolkit/Label.h"
#include "toolkit/Pickers.h"
#include "toolkit/TableView.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace brindlet {

class CreateDateRow;

// Moves an amount from one account to another: FROM and TO on a two-column picker, the amount,
// an optional memo and the date (the field editor changes it). Made afresh from the layout
// "GetTransferAmount" for every transfer, so each starts now, from the current account, empty.
class EditingGetTransferAmountViewController final : public toolkit::ViewController,
                                                     private toolkit::PickerViewDelegate {
    Q_OBJECT
public:
    EditingGetTransferAmountViewController(); // from the layout, with its views built at once
    ~EditingGetTransferAmountViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The accounts as they are now, the two chosen kept where they are still there.
    bool dataChanged() override;

    void save();
    void cancel();
    // Takes the keyboard away from the amount and the memo, as turning the picker does.
    void changeAccounts();
    void alertSimpleAction();

    int64_t fromAccountID() const { return fromAccountID_; }
    int64_t toAccountID() const { return toAccountID_; }

    toolkit::TextField* textField = nullptr; // the amount
    toolkit::TextField* textMemoField = nullptr;
    toolkit::TextField* textPayeeField = nullptr; // hidden here
    toolkit::TextField* textCheckField = nullptr; // hidden here
    toolkit::Label* labelFrom = nullptr;
    toolkit::Label* labelTo = nullptr;
    toolkit::PickerView* datamodePickerView = nullptr;
    toolkit::TableView* dateTableView = nullptr; // the create-date row

private:
    int numberOfComponentsInPickerView(toolkit::PickerView&) override { return 2; }
    int numberOfRowsInComponent(toolkit::PickerView& picker, int component) override;
    QString titleForRow(toolkit::PickerView& picker, int row, int component) override;
    void didSelectRow(toolkit::PickerView& picker, int row, int component) override;
    int widthForComponent(toolkit::PickerView& picker, int component) override;
    QString accessibilityLabelForComponent(toolkit::PickerView& picker, int component) override;

    void chooseInitialAccounts();
    // Shows the account at `row` on its side (0 FROM, 1 TO) and takes its key.
    void takeAccount(int row, int component);
    // The layout's field of that name, framed anew from the layout's frame.
    toolkit::TextField* layoutField(const char* name, const std::function<QRect(QRect)>& frame);

    int64_t fromAccountID_ = 0;
    int64_t toAccountID_ = 0;
    std::unique_ptr<CreateDateRow> dateRow_;
};

} // namespace brindlet
