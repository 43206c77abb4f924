#pragma once

#include "records/KeyValueFields.h"
#include "toolkit/FormViewController.h"
#include "toolkit/Label.h"
#include "toolkit/Pickers.h"
#include "toolkit/TextField.h"

#include <memory>
#include <optional>

namespace brindlet {

// The one field editor of the program: a text, a date and time, or a choice of two texts.
// Each caller configures it completely (the shared instance keeps what the previous caller
// left), pushes it, and finds the result written back when it pops itself:
//     EditingViewController* editor = SharedEditor::shared().editingViewController();
//     editor->configure({.editedObject = transaction, .dataMode = EditingViewController::DataMode::FieldEdit,
//                        .editedFieldKey = "payee", .textValue = payee, .title = "Payee/From",
//                        .placeholder = "Payee/From"});
//     navigationController()->pushViewController(editor, true);
class EditingViewController final : public toolkit::FormViewController, private toolkit::PickerViewDelegate {
    Q_OBJECT
public:
    // What Save does.
    enum class DataMode {
        FieldEdit = 0,     // the edited object's field named by the key gets the text or the date
                           // ("amount" is checked and normalised first)
        BudgetStart = 1,   // the budget restarts at the date
        CreateDate = 2,    // new entries will carry the date
        DataChoice = 3,    // the edited object's field gets the chosen text: "Transactions", "Budget Totals"
        AccountChoice = 4, // the same with "Current Account", "All Accounts"
    };

    // Everything a caller sets, in one.
    struct Request {
        std::shared_ptr<KeyValueFields> editedObject{}; // none for the budget start and the create date
        DataMode dataMode = DataMode::FieldEdit;
        std::string editedFieldKey{};
        bool dateEditing = false;
        QString textValue{};               // edited when dateEditing is off
        std::optional<double> dateValue{}; // edited when it is on; none: now
        QString title{};
        QString placeholder{};
        // Names offered on the wheel while typing another stays possible; with `unknownHint`, a
        // typed name that is none of them is pointed out.
        QStringList suggestions{};
        QString unknownHint{};
    };

    EditingViewController(); // from the layout "EditingView"

    void configure(const Request& request);
    void setEditedObject(std::shared_ptr<KeyValueFields> object) { editedObject_ = std::move(object); }
    void setEditedFieldKey(std::string key) { editedFieldKey_ = std::move(key); }
    void setTextValue(const QString& text) { textValue_ = text; }
    void setDateValue(std::optional<double> date) { dateValue_ = date; }
    void setDateEditing(bool editing) { dateEditing_ = editing; }
    void setDataMode(DataMode mode) { dataMode_ = mode; }
    DataMode dataMode() const { return dataMode_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void save() override;
    void cancel() override;
    void dateChanged();
    void alertSimpleAction(const QString& message, const QString& title);

    toolkit::TextField* textField = nullptr;
    toolkit::DatePicker* datePicker = nullptr;
    toolkit::PickerView* datamodePickerView = nullptr;
    toolkit::Label* hintLabel = nullptr; // says when a typed name is none of the suggestions
    QStringList pickerViewArray;

private:
    int numberOfRowsInComponent(toolkit::PickerView& picker, int component) override;
    QString titleForRow(toolkit::PickerView& picker, int row, int component) override;
    void didSelectRow(toolkit::PickerView& picker, int row, int component) override;
    QString accessibilityLabelForComponent(toolkit::PickerView&, int) override { return title(); }
    void close();
    bool choosing() const { return dataMode_ == DataMode::DataChoice || dataMode_ == DataMode::AccountChoice; }
    bool suggesting() const { return !dateEditing_ && !choosing() && !unknownHint_.isEmpty(); }
    // Turns the wheel to the row of a value, or leaves it where it is when there is none.
    void showOnWheel(const QString& value);
    void typedTextChanged();

    std::shared_ptr<KeyValueFields> editedObject_;
    std::string editedFieldKey_;
    QString textValue_;
    std::optional<double> dateValue_;
    bool dateEditing_ = false;
    DataMode dataMode_ = DataMode::FieldEdit;
    QStringList suggestions_;
    QString unknownHint_;
};

} // namespace brindlet
