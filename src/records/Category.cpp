/*
 * Implements two kinds of category over one table, tblCategories, told apart by the Income flag.
 * Each kind supplies a Category::Sql, a column list and its own statement slots, and the inherited
 * code loads and inserts with them. A record made by key reads its row in the constructor, while a
 * list load makes each record from a row of one query.
 */
#include "Category.h"

#include "FigureStatements.h"
#include "LedgerContext.h"

namespace brindlet {
namespace {

using namespace figures;

StatementSlots spendSlots, incomeSlots;
constexpr const char* kDeleteSql = "DELETE FROM tblCategories WHERE ID=?";

// The write-back's parameters 1 to 4 follow the Written columns of SpendCategory::columns, with ID
// as 5. The select by ID keeps the same order and leaves out the Snapshot figures.
constexpr Category::Sql kSpendSql{
    kSpendReadSharedSql,
    kSpendReadScopedSql,
    kSpendListSharedSql,
    kSpendListScopedSql,
    "INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) "
    "VALUES('New Category','0','0.00',?,'1','1')",
    {spendSlots, "SELECT category, budget, BudgetON, SubsON FROM tblCategories WHERE ID=?",
     "UPDATE tblCategories SET category=?, budget=?, budgetON=?, subsON=? WHERE ID=?", kDeleteSql},
    "0",
};

constexpr Category::Sql kIncomeSql{
    kIncomeReadSharedSql,
    kIncomeReadScopedSql,
    kIncomeListSharedSql,
    kIncomeListScopedSql,
    "INSERT INTO tblCategories (category, Income, AccountID, SubsON) VALUES('New Category', '1',?,'1')",
    {incomeSlots, "SELECT COALESCE(category,''), SubsON FROM tblCategories WHERE ID=?",
     "UPDATE tblCategories SET category=?, subsON=? WHERE ID=?", kDeleteSql},
    "1",
};

} // namespace

// Called here and not in the base constructor, where virtual calls would not yet reach
// SpendCategory::columns and this class's own fields would not be built.
SpendCategory::SpendCategory(int64_t key, Database* db) : Category(key, db, kSpendSql) { readByKey(); }

SpendCategory::SpendCategory(Database* db, const Statement& listRow) : Category(db, listRow, kSpendSql) {}

// The figures stay when the record is dehydrated: they are a snapshot of the period, refreshed by
// the next load.
std::span<const Column> SpendCategory::columns() const {
    // The order is that of the select list in BRINDLET_SPEND_FIGURES. A budget of "100.00" with
    // 2550 cents spent leaves 10000 - 2550 = 7450 cents, read as "74.5". With no bookings in the
    // period the outer join gives NULL, and both figures are selected as ''.
    static constexpr Column kColumns[] = {
        Column::text("category", &SpendCategory::category_, Column::Written, "No category", "Unknown"),
        Column::text("budgetAmount", &SpendCategory::budgetAmount_, Column::Written, "0.00", "0.00"),
        Column::text("spentAmount", &SpendCategory::spentAmount_, Column::Snapshot, "0.00"),
        Column::text("leftoverAmount", &SpendCategory::leftoverAmount_, Column::Snapshot, "0.00"),
        Column::text("budgetON", &SpendCategory::budgetON_, Column::Written, "1", "1"),
        Column::text("subsON", &SpendCategory::subsON_, Column::Written, "1", "1"),
    };
    return kColumns;
}

RecordList<SpendCategory> SpendCategory::loadSpendCategories(Database* db) {
    return loadAll<SpendCategory>(db, kSpendSql);
}

InsertResult SpendCategory::insertNewSpendCategoryIntoDatabase(Database* db) {
    // The new row goes to the account that is current at the time of the call.
    return insert(db, "tblCategories", kSpendSql, ledgerContext().currentAccountID(), "Category");
}

void SpendCategory::finalizeStatements() { spendSlots.finalizeAll(); }

IncomeCategory::IncomeCategory(int64_t key, Database* db) : Category(key, db, kIncomeSql) { readByKey(); }

IncomeCategory::IncomeCategory(Database* db, const Statement& listRow) : Category(db, listRow, kIncomeSql) {}

std::span<const Column> IncomeCategory::columns() const {
    static constexpr Column kColumns[] = {
        Column::text("category", &IncomeCategory::category_, Column::Written, "No category", "Unknown"),
        Column::text("spentAmount", &IncomeCategory::spentAmount_, Column::Snapshot, "0.00"),
        Column::text("subsON", &IncomeCategory::subsON_, Column::Written, "1", "1"),
    };
    return kColumns;
}

RecordList<IncomeCategory> IncomeCategory::loadIncomeCategories(Database* db) {
    return loadAll<IncomeCategory>(db, kIncomeSql);
}

InsertResult IncomeCategory::insertNewIncomeCategoryIntoDatabase(Database* db) {
    return insert(db, "tblCategories", kIncomeSql, ledgerContext().currentAccountID(), "Category");
}

// Covers the income slots alone; the spend slots need SpendCategory's own call.
void IncomeCategory::finalizeStatements() { incomeSlots.finalizeAll(); }

} // namespace brindlet
