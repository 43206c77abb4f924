#pragma once

// The spend and earn screens by the names a reader looks for, each the shared screen of its side:
// categories, subcategories, amount entry, category editor and subcategory editor.
#include "AmountEntryScreen.h"
#include "CategoryEditorScreen.h"
#include "CategoryListScreen.h"
#include "EditingSpendCatViewController.h"
#include "EntrySides.h"
#include "SpendCatViewController.h"
#include "SubCategoryEditorScreen.h"
#include "SubCategoryListScreen.h"
#include "SubCategoryRowCell.h"

namespace brindlet {

using IncomeCatViewController = CategoryListScreen<IncomeSide>; // SpendCatViewController adds the budget panel
using SpendSubCatViewController = SubCategoryListScreen<SpendSide>;
using IncomeSubCatViewController = SubCategoryListScreen<IncomeSide>;
using EditingGetAmountViewController = AmountEntryScreen<SpendSide>;
using EditingGetIncomeAmountViewController = AmountEntryScreen<IncomeSide>;
using EditingIncomeCatViewController =
    CategoryEditorScreen<IncomeSide>; // EditingSpendCatViewController adds the budget
using EditingSpendSubCatViewController = SubCategoryEditorScreen<SpendSide>;
using EditingIncomeSubCatViewController = SubCategoryEditorScreen<IncomeSide>;
using SpendSubCustomCell = SubCategoryCustomCell<EntryKind::Spend>; // the rows of the subcategory screens
using IncomeSubCustomCell = SubCategoryCustomCell<EntryKind::Earn>;

} // namespace brindlet
