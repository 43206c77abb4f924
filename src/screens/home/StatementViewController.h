#pragma once

#include "toolkit/Label.h"
#include "toolkit/Pickers.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewController.h"

#include <cstdint>
#include <functional>

namespace brindlet {

// "Against a statement…": the date and the ending balance of the bank statement in hand, with the
// previous statement's ending balance shown as its start. "Begin" hands them to `started` and
// goes back; Cancel only goes back.
class StatementViewController final : public toolkit::ViewController {
    Q_OBJECT
public:
    using Started = std::function<void(double date, int64_t balanceCents)>;
    explicit StatementViewController(Started started);

    void loadView() override;
    // The start as the file has it now; the date now and the balance empty.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool dataChanged() override;

    void start();
    void cancel();

    toolkit::Label* startLabel = nullptr;
    toolkit::DatePicker* datePicker = nullptr;
    toolkit::TextField* balanceField = nullptr;

private:
    void showStart();
    Started started_;
};

} // namespace brindlet
