#include "SubCategoryEditorScreen.h"

#include "EntrySides.h"
#include "core/AppDelegate.h"
#include "toolkit/Text.h"

namespace brindlet {

template <class Side> void SubCategoryEditorScreen<Side>::save() {
    if (!subcategory_) return;
    // A failure was shown to the user: the editor stays open as typed.
    if (AppDelegate::shared()->renameSubCategory(*subcategory_, toolkit::toStdString(textField->text()))) close();
}

template <class Side> bool SubCategoryEditorScreen<Side>::removeNewRecord() {
    return subcategory_ && Side::removeSubCategory(*AppDelegate::shared(), subcategory_).succeeded();
}

template class SubCategoryEditorScreen<SpendSide>;
template class SubCategoryEditorScreen<IncomeSide>;

} // namespace brindlet
