#include "SubCategory.h"

#include "Category.h"
#include "FigureStatements.h"

namespace brindlet {
SubCategory::SubCategory(int64_t key, Database* db, const Sql& sql) : EditableRecord(key, db), sql_(sql) {
    Statement& row = sql_.row.classSlots.init.use(db, forScope(sql_.readShared, sql_.readScoped));
    takeCreationRead(row, stepScopedRead(row));
}

SubCategory::SubCategory(Database* db, const Statement& listRow, const Sql& sql)
    : EditableRecord(db, listRow), sql_(sql) {}

SubCategory::SubCategory(std::string category, std::string subcategory, const Sql& sql) : sql_(sql) {
    setCategory(std::move(category));
    setSubcategory(std::move(subcategory));
}

// A subcategory moves to another parent only through the rename of its parent: the parent's name
// is read again, never written.
std::span<const Column> SubCategory::columns() const {
    static constexpr Column kColumns[] = {
        Column::text("category", &SubCategory::category_, Column::Cached, "No category", "Unknown"),
        Column::text("subcategory", &SubCategory::subcategory_, Column::Written, "No subcategory", ""),
        Column::text("spentAmount", &SubCategory::spentAmount_, Column::Snapshot, "0.00"),
    };
    return kColumns;
}

Statement SubCategory::listQuery(Database* db, const Sql& sql, const std::string& parentName) {
    const bool shared = inSharedScope();
    Statement query(db, forScope(sql.listShared, sql.listScoped));
    if (!shared) bindCurrentAccount(query, 2);
    query.bindText(shared ? 1 : 3, parentName);
    return query;
}

InsertResult SubCategory::insert(Database* db, const Sql& sql, const std::string& parentName) {
    Statement& insert = sql.row.classSlots.insert.prepareAgain(db, sql.insert);
    insert.bindText(1, parentName);
    return insertedKey(db, insert, stepOnce(insert), "Subcategory");
}

namespace {

StatementSlots spendSlots, incomeSlots;

// The earn twin differs in its income flag and in the NULL handling of its hydrate statement.
constexpr SubCategory::Sql kSpendSql{
    figures::kSpendSubReadScopedSql,
    figures::kSpendSubReadSharedSql,
    figures::kSpendSubListScopedSql,
    figures::kSpendSubListSharedSql,
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','0')",
    {spendSlots, "SELECT category, subcategory FROM tblSubCategories WHERE ID=?",
     "UPDATE tblSubCategories SET subcategory=? WHERE ID=?", "DELETE FROM tblSubCategories WHERE ID=?"},
};

constexpr SubCategory::Sql kIncomeSql{
    figures::kIncomeSubReadScopedSql,
    figures::kIncomeSubReadSharedSql,
    figures::kIncomeSubListScopedSql,
    figures::kIncomeSubListSharedSql,
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','1')",
    {incomeSlots, "SELECT COALESCE(category,''), COALESCE(subcategory,'') FROM tblSubCategories WHERE ID=?",
     "UPDATE tblSubCategories SET subcategory=? WHERE ID=?", "DELETE FROM tblSubCategories WHERE ID=?"},
};

} // namespace

SpendSubCategory::SpendSubCategory(int64_t key, Database* db) : SubCategory(key, db, kSpendSql) {}

SpendSubCategory::SpendSubCategory(Database* db, const Statement& listRow) : SubCategory(db, listRow, kSpendSql) {}

RecordList<SpendSubCategory> SpendSubCategory::loadSpendSubCategories(Database* db, const std::string& parentName) {
    Statement query = listQuery(db, kSpendSql, parentName);
    return recordsOf<SpendSubCategory>(query, db);
}

SpendSubCategory::SpendSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kSpendSql) {}

InsertResult SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(Database* db, const SpendCategory& spendcategory) {
    return insert(db, kSpendSql, spendcategory.category());
}

void SpendSubCategory::finalizeStatements() { spendSlots.finalizeAll(); }

IncomeSubCategory::IncomeSubCategory(int64_t key, Database* db) : SubCategory(key, db, kIncomeSql) {}

IncomeSubCategory::IncomeSubCategory(Database* db, const Statement& listRow) : SubCategory(db, listRow, kIncomeSql) {}

RecordList<IncomeSubCategory> IncomeSubCategory::loadIncomeSubCategories(Database* db, const std::string& parentName) {
    Statement query = listQuery(db, kIncomeSql, parentName);
    return recordsOf<IncomeSubCategory>(query, db);
}

IncomeSubCategory::IncomeSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kIncomeSql) {}

InsertResult IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(Database* db,
                                                                       const IncomeCategory& incomecategory) {
    return insert(db, kIncomeSql, incomecategory.category());
}

void IncomeSubCategory::finalizeStatements() { incomeSlots.finalizeAll(); }

} // namespace brindlet
