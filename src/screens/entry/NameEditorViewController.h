#pragma once

#include "records/Record.h"
#include "toolkit/FormViewController.h"
#include "toolkit/TextField.h"

#include <memory>
#include <string>

namespace brindlet {

// What the category and subcategory editors share: a layout with the name field, Cancel and Save.
// An editor opens in "new" mode right after "+" stored a record with its defaults, so Cancel
// deletes it again, or in "existing" mode, where Cancel restores the record as stored: nothing of
// a cancelled edit stays in memory for a later write-back to save.
class NameEditorViewController : public toolkit::FormViewController {
public:
    static constexpr int kExistingRecord = 2; // openMode of an existing record; anything else is new

    int openMode() const { return openMode_; }
    void setOpenMode(int mode) { openMode_ = mode; }
    bool editsExistingRecord() const { return openMode_ == kExistingRecord; }
    // The record being edited; the opener asks, so as not to open a second editor on it.
    const std::shared_ptr<EditableRecord>& editedObject() const { return editedObject_; }
    const std::string& editedFieldKey() const { return editedFieldKey_; }
    void setEditedFieldKey(std::string key) { editedFieldKey_ = std::move(key); }
    const QString& textValue() const { return textValue_; }
    void setTextValue(const QString& text) { textValue_ = text; }

    void viewDidLoad() override; // awakeFromNib
    void viewWillAppear(bool animated) override;

    void cancel() override;
    // The record as the file has it now, what was typed kept; gone with the record.
    bool dataChanged() override;

    toolkit::TextField* textField = nullptr;

protected:
    explicit NameEditorViewController(const QString& layoutName);
    void setEditedObject(std::shared_ptr<EditableRecord> record) { editedObject_ = std::move(record); }
    // Takes a newly added record out of its list and the file again; answers whether it went.
    virtual bool removeNewRecord() = 0;
    void close();
    // An alert with one "OK"; the editor stays as it is.
    static void alert(const QString& title, const QString& message);

private:
    int openMode_ = 0;
    std::shared_ptr<EditableRecord> editedObject_;
    std::string editedFieldKey_;
    QString textValue_;
};

} // namespace brindlet
