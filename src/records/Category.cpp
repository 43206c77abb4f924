#include "Category.h"

#include "CentsSql.h"
#include "LedgerContext.h"

namespace brindlet {
namespace {

constexpr const char* kSpendInsertSql = "INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) "
                                        "VALUES('New Category','0','0.00',?,'1','1')";
#define INCOME_COLUMNS                                                                                                 \
    "COALESCE(a.category,'') category, cast(COALESCE(b.totalcents/100.0,'') as text) totalspent, subsON from "         \
    "tblcategories a left outer join "

// One category by key, for a record made alone (after an insert): the given statements with their
// sums in whole cents.
constexpr const char* kSpendReadSharedSql = "SELECT " BRINDLET_SPEND_ROW_FIGURES BRINDLET_PERIOD_SPENT_SHARED(
    "0") " on a.category = b.category where ID=? group by a.category";
constexpr const char* kSpendReadScopedSql = "SELECT " BRINDLET_SPEND_ROW_FIGURES BRINDLET_PERIOD_SPENT_SCOPED(
    "0") " on a.category = b.category where ID=? group by a.category";
// Every category of the scope with its figures in one pass: the same grouping run once and joined
// to the categories, in the order of the given list load.
constexpr const char* kSpendListSharedSql = "SELECT a.ID, " BRINDLET_SPEND_LIST_FIGURES BRINDLET_PERIOD_SPENT_SHARED(
    "0") " on a.category = b.category WHERE a.Income = '0' ORDER BY a.category, a.ID";
constexpr const char* kSpendListScopedSql = "SELECT a.ID, " BRINDLET_SPEND_LIST_FIGURES BRINDLET_PERIOD_SPENT_SCOPED(
    "0") " on a.category = b.category WHERE a.Income = '0' AND a.AccountID=? ORDER BY a.category, a.ID";
constexpr const char* kSpendHydrateSql = "SELECT category, budget, BudgetON, SubsON FROM tblCategories WHERE ID=?";
constexpr const char* kSpendWriteBackSql =
    "UPDATE tblCategories SET category=?, budget=?, budgetON=?, subsON=? WHERE ID=?";

constexpr const char* kIncomeInsertSql =
    "INSERT INTO tblCategories (category, Income, AccountID, SubsON) VALUES('New Category', '1',?,'1')";
constexpr const char* kIncomeReadSharedSql = "SELECT " INCOME_COLUMNS BRINDLET_PERIOD_SPENT_SHARED(
    "1") " on a.category = b.category where ID=? group by a.category";
constexpr const char* kIncomeReadScopedSql = "SELECT " INCOME_COLUMNS BRINDLET_PERIOD_SPENT_SCOPED(
    "1") " on a.category = b.category where ID=? group by a.category";
constexpr const char* kIncomeListSharedSql = "SELECT a.ID, " INCOME_COLUMNS BRINDLET_PERIOD_SPENT_SHARED(
    "1") " on a.category = b.category WHERE a.Income = '1' ORDER BY a.category, a.ID";
constexpr const char* kIncomeListScopedSql = "SELECT a.ID, " INCOME_COLUMNS BRINDLET_PERIOD_SPENT_SCOPED(
    "1") " on a.category = b.category WHERE a.Income = '1' AND a.AccountID=? ORDER BY a.category, a.ID";
constexpr const char* kIncomeHydrateSql = "SELECT COALESCE(category,''), SubsON FROM tblCategories WHERE ID=?";
constexpr const char* kIncomeWriteBackSql = "UPDATE tblCategories SET category=?, subsON=? WHERE ID=?";

constexpr const char* kDeleteSql = "DELETE FROM tblCategories WHERE ID=?";

StatementSlots spendSlots, incomeSlots;

InsertResult insertForCurrentAccount(Database* db, StatementSlots& slots, const char* sql) {
    Statement& insert = slots.insert.prepareAgain(db, sql);
    insert.bindText(1, ledgerContext().currentAccountID());
    return insertedKey(db, insert, stepOnce(insert), "Category");
}

} // namespace

SpendCategory::SpendCategory(int64_t key, Database* db) : Category(key, db) {
    Statement& row = spendSlots.init.use(db, forScope(kSpendReadSharedSql, kSpendReadScopedSql));
    takeCreationRead(row, stepScopedRead(row));
}

SpendCategory::SpendCategory(Database* db, const Statement& listRow) : Category(db, listRow) { takeListRow(listRow); }

// The figures stay when the record is dehydrated: they are a snapshot of the period, refreshed by
// the next load.
std::span<const Column> SpendCategory::columns() const {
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
    Statement query(db, forScope(kSpendListSharedSql, kSpendListScopedSql));
    if (!inSharedScope()) bindCurrentAccount(query, 3);
    return recordsOf<SpendCategory>(query, db);
}

const RowStatements& SpendCategory::rowStatements() const {
    static const RowStatements statements{spendSlots, kSpendHydrateSql, kSpendWriteBackSql, kDeleteSql};
    return statements;
}

InsertResult SpendCategory::insertNewSpendCategoryIntoDatabase(Database* db) {
    return insertForCurrentAccount(db, spendSlots, kSpendInsertSql);
}

void SpendCategory::finalizeStatements() { spendSlots.finalizeAll(); }

IncomeCategory::IncomeCategory(int64_t key, Database* db) : Category(key, db) {
    Statement& row = incomeSlots.init.use(db, forScope(kIncomeReadSharedSql, kIncomeReadScopedSql));
    takeCreationRead(row, stepScopedRead(row));
}

IncomeCategory::IncomeCategory(Database* db, const Statement& listRow) : Category(db, listRow) {
    takeListRow(listRow);
}

std::span<const Column> IncomeCategory::columns() const {
    static constexpr Column kColumns[] = {
        Column::text("category", &IncomeCategory::category_, Column::Written, "No category", "Unknown"),
        Column::text("spentAmount", &IncomeCategory::spentAmount_, Column::Snapshot, "0.00"),
        Column::text("subsON", &IncomeCategory::subsON_, Column::Written, "1", "1"),
    };
    return kColumns;
}

RecordList<IncomeCategory> IncomeCategory::loadIncomeCategories(Database* db) {
    Statement query(db, forScope(kIncomeListSharedSql, kIncomeListScopedSql));
    if (!inSharedScope()) bindCurrentAccount(query, 3);
    return recordsOf<IncomeCategory>(query, db);
}

const RowStatements& IncomeCategory::rowStatements() const {
    static const RowStatements statements{incomeSlots, kIncomeHydrateSql, kIncomeWriteBackSql, kDeleteSql};
    return statements;
}

InsertResult IncomeCategory::insertNewIncomeCategoryIntoDatabase(Database* db) {
    return insertForCurrentAccount(db, incomeSlots, kIncomeInsertSql);
}

void IncomeCategory::finalizeStatements() { incomeSlots.finalizeAll(); }

} // namespace brindlet
