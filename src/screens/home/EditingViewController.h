#pragma once

#include "records/KeyValueFields.h"
#include "toolkit/Controls.h"
#include "toolkit/Pickers.h"
#include "toolkit/ViewController.h"

#include <memory>
#include <optional>

namespace brindlet {

// The one field editor of the program: a text, a date and time, or a choice of two texts.
// Each caller configures it completely, pushes it, and finds the result written back when it
// pops itself. What Save does is chosen by the data mode:
//   0 field edit: the edited object's field named by the key gets the text or the date
//     ("amount" is checked and normalised first);
//   1 budget start: the budget restarts at the date;
//   2 create date: new entries will carry the date;
//   3 data choice, 4 account choice: the edited object's field gets the chosen text.
class EditingViewController final : public toolkit::ViewController, private toolkit::PickerViewDelegate {
    Q_OBJECT
public:
    enum DataMode { FieldEdit = 0, BudgetStart = 1, CreateDate = 2, DataChoice = 3, AccountChoice = 4 };

    EditingViewController(); // from the layout "EditingView"

    void setEditedObject(std::shared_ptr<KeyValueFields> object) { editedObject_ = std::move(object); }
    void setEditedFieldKey(std::string key) { editedFieldKey_ = std::move(key); }
    void setTextValue(const QString& text) { textValue_ = text; }
    void setDateValue(std::optional<double> date) { dateValue_ = date; }
    void setDateEditing(bool editing) { dateEditing_ = editing; }
    void setDataMode(int mode) { dataMode_ = mode; }
    int dataMode() const { return dataMode_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool performAction(const QString& action) override;

    void save();
    void cancel();
    void dateChanged();
    void alertSimpleAction(const QString& message, const QString& title);

    toolkit::TextField* textField = nullptr;
    toolkit::DatePicker* datePicker = nullptr;
    toolkit::PickerView* datamodePickerView = nullptr;
    QStringList pickerViewArray;

private:
    int numberOfRowsInComponent(toolkit::PickerView& picker, int component) override;
    QString titleForRow(toolkit::PickerView& picker, int row, int component) override;
    void didSelectRow(toolkit::PickerView& picker, int row, int component) override;
    void close();

    std::shared_ptr<KeyValueFields> editedObject_;
    std::string editedFieldKey_;
    QString textValue_;
    std::optional<double> dateValue_;
    bool dateEditing_ = false;
    int dataMode_ = FieldEdit;
};

} // namespace brindlet
