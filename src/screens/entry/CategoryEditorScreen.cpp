/*
 * Edits a category's name and its subcategories switch for both sides. The opener sets the record,
 * the fields are filled from it, and save() checks the entries, copies them into the record and
 * writes it. Derived editors join in through the hooks save() calls in a fixed order:
 * acceptsEntries, takeEntries and, inside the write itself, saveBesideRow.
 */
#include "CategoryEditorScreen.h"

#include "EntryLook.h"
#include "EntrySides.h"
#include "core/AppDelegate.h"
#include "toolkit/Resources.h"
#include "toolkit/Styles.h"
#include "toolkit/Text.h"

namespace brindlet {

using namespace toolkit;

// The record is kept twice: typed in category_ for this class, and as the base's edited object,
// which the category list compares to avoid opening a second editor on the same record.
template <class Side> void CategoryEditorScreen<Side>::setCategory(std::shared_ptr<Record> category) {
    category_ = std::move(category);
    setEditedObject(category_);
}

template <class Side> void CategoryEditorScreen<Side>::showStoredEntries() {
    if (category_) textField->setText(toQString(category_->category()));
}

template <class Side> void CategoryEditorScreen<Side>::viewDidLoad() {
    // The base goes first, as the tab order set below starts from textField, which isn't made
    // here.
    NameEditorViewController::viewDidLoad();
    switchSubs = new Switch(QRect(200, 145, 94, 27), view());
    switchSubs->setObjectName("switchSubs");
    switchSubs->onValueChanged([this] { switchSubsAction(); });
    // Captions end just before their switch, so a longer translation grows to the left.
    subsLabel = makeLabel(view(), TextStyle::plain(18).colored(kEntryDarkGrey).aligned(Qt::AlignRight).shrinkingTo(12),
                          QRect(42, 143, 150, 30), localizedString("Subcategories:"));
    switchSubs->setAccessibleName(subsLabel->text());
    QWidget::setTabOrder(textField, switchSubs);
}

template <class Side> void CategoryEditorScreen<Side>::viewWillAppear(bool animated) {
    NameEditorViewController::viewWillAppear(animated);
    if (category_) switchSubs->setOn(category_->subsON() == "1");
}

// The record takes the switch's state at once, because viewWillAppear sets the switch from the
// record; otherwise a flip would be lost when the editor reappears from under another screen.
template <class Side> void CategoryEditorScreen<Side>::switchSubsAction() {
    if (category_) category_->setSubsON(switchSubs->isOn() ? "1" : "0");
}

template <class Side> void CategoryEditorScreen<Side>::alertCategoryError() {
    alert(localizedString("Category"), localizedString("Missing Entry"));
}

template <class Side> void CategoryEditorScreen<Side>::save() {
    // The hook runs before the name check, so with both a refused extra entry and an empty name
    // the user sees the hook's alert first.
    if (!category_ || !acceptsEntries()) return;
    const QString name = textField->text();
    if (name.isEmpty()) return alertCategoryError();
    // Taken before setCategory overwrites it: on a rename from Food to Meals, the subcategories
    // are still filed under Food, and the write needs that name to find them.
    const std::string storedName = category_->category();
    category_->setCategory(toStdString(name));
    category_->setSubsON(switchSubs->isOn() ? "1" : "0");
    takeEntries(*category_);
    // A failure was shown to the user and nothing landed: the editor stays open as typed.
    if (AppDelegate::shared()->saveCategoryWithSubCategories(*category_, storedName,
                                                             [this] { return saveBesideRow(*category_); }))
        close();
}

template <class Side> bool CategoryEditorScreen<Side>::removeNewRecord() {
    return category_ && Side::removeCategory(*AppDelegate::shared(), category_).succeeded();
}

template class CategoryEditorScreen<SpendSide>;
template class CategoryEditorScreen<IncomeSide>;

} // namespace brindlet
