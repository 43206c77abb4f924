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

StatementSlots& spendSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

StatementSlots& incomeSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

InsertResult insertForCurrentAccount(Database* db, StatementSlots& slots, const char* sql) {
    Statement& insert = slots.insert.prepareAgain(db, sql);
    insert.bindText(1, ledgerContext().currentAccountID());
    return insertedKey(db, insert, stepOnce(insert), "Category");
}

} // namespace

const char* Category::deleteSql() const { return kDeleteSql; }

SpendCategory::SpendCategory(int64_t key, Database* db) : Category(key, db) {
    Statement& row = spendSlots().init.use(db, forScope(kSpendReadSharedSql, kSpendReadScopedSql));
    const Read read = stepScopedRead(row);
    noteRead(read, row);
    if (read == Read::Row) {
        takeFigureRow(row, 0);
    } else {
        category_ = "No category";
        budgetAmount_ = spentAmount_ = leftoverAmount_ = "0.00";
        budgetON_ = subsON_ = "1";
    }
    row.reset();
    dirty_ = false;
}

SpendCategory::SpendCategory(Database* db, const Statement& listRow) : Category(db, listRow) {
    takeFigureRow(listRow, 1);
}

void SpendCategory::takeFigureRow(const Statement& row, int first) {
    category_ = row.columnText(first);
    budgetAmount_ = row.columnText(first + 1);
    spentAmount_ = row.columnText(first + 2);
    leftoverAmount_ = row.columnText(first + 3);
    budgetON_ = row.columnText(first + 4);
    subsON_ = row.columnText(first + 5);
}

RecordList<SpendCategory> SpendCategory::loadSpendCategories(Database* db) {
    Statement query(db, forScope(kSpendListSharedSql, kSpendListScopedSql));
    if (!inSharedScope()) bindCurrentAccount(query, 3);
    return recordsOf<SpendCategory>(query, db);
}

StatementSlots& SpendCategory::statementSlots() const { return spendSlots(); }
const char* SpendCategory::hydrateSql() const { return kSpendHydrateSql; }
const char* SpendCategory::writeBackSql() const { return kSpendWriteBackSql; }

void SpendCategory::takeHydrateRow(const Statement& row, bool onlyDropped) {
    fill(category_, row.columnText(0), onlyDropped);
    fill(budgetAmount_, row.columnText(1), onlyDropped);
    fill(budgetON_, row.columnText(2), onlyDropped);
    fill(subsON_, row.columnText(3), onlyDropped);
}

void SpendCategory::takeHydrateDefaults() {
    category_ = "Unknown";
    budgetAmount_ = "0.00";
    budgetON_ = subsON_ = "1";
}

bool SpendCategory::hasDroppedFields() const { return !category_ || !budgetAmount_ || !budgetON_ || !subsON_; }

void SpendCategory::bindWriteBack(Statement& update) const {
    update.bindText(1, category());
    update.bindText(2, budgetAmount());
    update.bindText(3, budgetON());
    update.bindText(4, subsON());
    update.bindInt64(5, primaryKey_);
}

// The figures stay: they are a snapshot of the period, refreshed by the next load.
void SpendCategory::dropFields() {
    category_.reset();
    budgetAmount_.reset();
    budgetON_.reset();
    subsON_.reset();
}

InsertResult SpendCategory::insertNewSpendCategoryIntoDatabase(Database* db) {
    return insertForCurrentAccount(db, spendSlots(), kSpendInsertSql);
}

void SpendCategory::finalizeStatements() { spendSlots().finalizeAll(); }

IncomeCategory::IncomeCategory(int64_t key, Database* db) : Category(key, db) {
    Statement& row = incomeSlots().init.use(db, forScope(kIncomeReadSharedSql, kIncomeReadScopedSql));
    const Read read = stepScopedRead(row);
    noteRead(read, row);
    if (read == Read::Row) {
        takeFigureRow(row, 0);
    } else {
        category_ = "No category";
        spentAmount_ = "0.00";
        subsON_ = "1";
    }
    row.reset();
    dirty_ = false;
}

IncomeCategory::IncomeCategory(Database* db, const Statement& listRow) : Category(db, listRow) {
    takeFigureRow(listRow, 1);
}

void IncomeCategory::takeFigureRow(const Statement& row, int first) {
    category_ = row.columnText(first);
    spentAmount_ = row.columnText(first + 1);
    subsON_ = row.columnText(first + 2);
}

RecordList<IncomeCategory> IncomeCategory::loadIncomeCategories(Database* db) {
    Statement query(db, forScope(kIncomeListSharedSql, kIncomeListScopedSql));
    if (!inSharedScope()) bindCurrentAccount(query, 3);
    return recordsOf<IncomeCategory>(query, db);
}

StatementSlots& IncomeCategory::statementSlots() const { return incomeSlots(); }
const char* IncomeCategory::hydrateSql() const { return kIncomeHydrateSql; }
const char* IncomeCategory::writeBackSql() const { return kIncomeWriteBackSql; }

void IncomeCategory::takeHydrateRow(const Statement& row, bool onlyDropped) {
    fill(category_, row.columnText(0), onlyDropped);
    fill(subsON_, row.columnText(1), onlyDropped);
}

void IncomeCategory::takeHydrateDefaults() {
    category_ = "Unknown";
    subsON_ = "1";
}

bool IncomeCategory::hasDroppedFields() const { return !category_ || !subsON_; }

void IncomeCategory::bindWriteBack(Statement& update) const {
    update.bindText(1, category());
    update.bindText(2, subsON());
    update.bindInt64(3, primaryKey_);
}

void IncomeCategory::dropFields() {
    category_.reset();
    subsON_.reset();
}

InsertResult IncomeCategory::insertNewIncomeCategoryIntoDatabase(Database* db) {
    return insertForCurrentAccount(db, incomeSlots(), kIncomeInsertSql);
}

void IncomeCategory::finalizeStatements() { incomeSlots().finalizeAll(); }

} // namespace brindlet
