#include "Category.h"

#include "LedgerContext.h"

namespace brindlet {
namespace {

constexpr const char* kSpendInsertSql = "INSERT INTO tblCategories (category,income,budget,AccountID,BudgetOn,SubsON) "
                                        "VALUES('New Category','0','0.00',?,'1','1')";
constexpr const char* kSpendReadSharedSql =
    "SELECT COALESCE(a.category,'') category, COALESCE(budget,'0'), cast(COALESCE(b.totalspent,'') as text) "
    "totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN "
    "substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE date > "
    "COALESCE((select resetdate from tblbudgetresetdates order by resetdate desc limit 1),'0') AND Income='0' group "
    "by category) b on a.category = b.category where ID=? group by a.category";
constexpr const char* kSpendReadScopedSql =
    "SELECT COALESCE(a.category,'') category, COALESCE(budget,'0'), cast(COALESCE(b.totalspent,'') as text) "
    "totalspent, cast(COALESCE(sum(CASE substr(budget,length(budget)-2,1) WHEN ',' THEN "
    "substr(budget,1,length(budget)-3) + '.' || substr(budget,length(budget)-1,2) ELSE budget END - "
    "b.totalspent),'') as text) leftover, budgetON, subsON from tblcategories a left outer join (select CASE "
    "substr(amount,length(amount)-2,1) WHEN ',' THEN sum(substr(amount,1,length(amount)-3) + '.' || "
    "substr(amount,length(amount)-1,2)) ELSE sum(amount) END totalspent, category from tbltransactions WHERE date > "
    "COALESCE((select resetdate from tblbudgetresetdates WHERE AccountID=? order by resetdate desc limit 1),'0') AND "
    "AccountID=? AND Income='0' group by category) b on a.category = b.category where ID=? group by a.category";
constexpr const char* kSpendHydrateSql = "SELECT category, budget, BudgetON, SubsON FROM tblCategories WHERE ID=?";
constexpr const char* kSpendWriteBackSql =
    "UPDATE tblCategories SET category=?, budget=?, budgetON=?, subsON=? WHERE ID=?";

constexpr const char* kIncomeInsertSql =
    "INSERT INTO tblCategories (category, Income, AccountID, SubsON) VALUES('New Category', '1',?,'1')";
constexpr const char* kIncomeReadSharedSql =
    "SELECT COALESCE(a.category,'') category, cast(COALESCE(b.totalspent,'') as text) totalspent, subsON from "
    "tblcategories a left outer join (select CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, category from tbltransactions WHERE date > COALESCE((select resetdate from tblbudgetresetdates "
    "order by resetdate desc limit 1),'0') AND Income='1' group by category) b on a.category = b.category where "
    "ID=? group by a.category";
constexpr const char* kIncomeReadScopedSql =
    "SELECT COALESCE(a.category,'') category, cast(COALESCE(b.totalspent,'') as text) totalspent, subsON from "
    "tblcategories a left outer join (select CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, category from tbltransactions WHERE date > COALESCE((select resetdate from tblbudgetresetdates "
    "WHERE AccountID=? order by resetdate desc limit 1),'0') AND AccountID=? AND Income='1' group by category) b on "
    "a.category = b.category where ID=? group by a.category";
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
        category_ = row.columnText(0);
        budgetAmount_ = row.columnText(1);
        spentAmount_ = row.columnText(2);
        leftoverAmount_ = row.columnText(3);
        budgetON_ = row.columnText(4);
        subsON_ = row.columnText(5);
    } else {
        category_ = "No category";
        budgetAmount_ = spentAmount_ = leftoverAmount_ = "0.00";
        budgetON_ = subsON_ = "1";
    }
    row.reset();
    dirty_ = false;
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
        category_ = row.columnText(0);
        spentAmount_ = row.columnText(1);
        subsON_ = row.columnText(2);
    } else {
        category_ = "No category";
        spentAmount_ = "0.00";
        subsON_ = "1";
    }
    row.reset();
    dirty_ = false;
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
