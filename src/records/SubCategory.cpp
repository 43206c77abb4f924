/*
 * Implements the spend and income kinds of subcategory over one table, tblSubCategories, whose
 * income column tells them apart. The two final classes add no behaviour: each hands its constant
 * Sql block to the shared constructors, list load and insert. That block names the statements to
 * run and the slots that hold them, so a change to one kind's SQL leaves the other alone.
 */
#include "SubCategory.h"

#include "Category.h"
#include "FigureStatements.h"

namespace brindlet {
// The read runs in this body and not in a base constructor because a virtual call made during
// construction reaches only the class under construction: from here columns() answers with the
// table below.
SubCategory::SubCategory(int64_t key, Database* db, const Sql& sql) : FiledRecord(key, db, sql) { readByKey(); }

SubCategory::SubCategory(std::string category, std::string subcategory, const Sql& sql) : FiledRecord(sql) {
    // Going through the setters marks the new record dirty, since an empty field differs even from
    // an empty string.
    setCategory(std::move(category));
    setSubcategory(std::move(subcategory));
}

// A subcategory moves to another parent only through the rename of its parent: the parent's name
// is read again, never written.
std::span<const Column> SubCategory::columns() const {
    // The order must match the statements: the hydrate statements select category and then
    // subcategory. Only subcategory is Written, so the update binds the name as 1 and the key as
    // 2.
    static constexpr Column kColumns[] = {
        Column::text("category", &SubCategory::category_, Column::Cached, "No category", "Unknown"),
        Column::text("subcategory", &SubCategory::subcategory_, Column::Written, "No subcategory", ""),
        Column::text("spentAmount", &SubCategory::spentAmount_, Column::Snapshot, "0.00"),
    };
    return kColumns;
}

namespace {

// Each kind has its own slots, so working with spend and income records in turn does not force a
// new prepare each time.
StatementSlots spendSlots, incomeSlots;

// The earn twin differs in its income flag and in the NULL handling of its hydrate statement.
constexpr SubCategory::Sql kSpendSql{
    figures::kSpendSubReadSharedSql,
    figures::kSpendSubReadScopedSql,
    figures::kSpendSubListSharedSql,
    figures::kSpendSubListScopedSql,
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','0')",
    {spendSlots, "SELECT category, subcategory FROM tblSubCategories WHERE ID=?",
     "UPDATE tblSubCategories SET subcategory=? WHERE ID=?", "DELETE FROM tblSubCategories WHERE ID=?"},
    "0",
};

// COALESCE turns a NULL category or name into an empty string when an income row is hydrated.
constexpr SubCategory::Sql kIncomeSql{
    figures::kIncomeSubReadSharedSql,
    figures::kIncomeSubReadScopedSql,
    figures::kIncomeSubListSharedSql,
    figures::kIncomeSubListScopedSql,
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','1')",
    {incomeSlots, "SELECT COALESCE(category,''), COALESCE(subcategory,'') FROM tblSubCategories WHERE ID=?",
     "UPDATE tblSubCategories SET subcategory=? WHERE ID=?", "DELETE FROM tblSubCategories WHERE ID=?"},
    "1",
};

} // namespace

SpendSubCategory::SpendSubCategory(int64_t key, Database* db) : SubCategory(key, db, kSpendSql) {}

SpendSubCategory::SpendSubCategory(Database* db, const Statement& listRow) : SubCategory(db, listRow, kSpendSql) {}

RecordList<SpendSubCategory> SpendSubCategory::loadSpendSubCategories(Database* db, const std::string& parentName) {
    return loadAll<SpendSubCategory>(db, kSpendSql, parentName);
}

SpendSubCategory::SpendSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kSpendSql) {}

InsertResult SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(Database* db, const SpendCategory& spendcategory) {
    // A subcategory is tied to its parent by name, not by key, so the parent passed in must hold
    // the name its row has in the file.
    return insert(db, "tblSubCategories", kSpendSql, spendcategory.category(), "Subcategory");
}

// Finalized slots remain usable, as use() prepares again when it finds nothing prepared. SQLite's
// plain close refuses a connection that still has unfinalized statements.
void SpendSubCategory::finalizeStatements() { spendSlots.finalizeAll(); }

IncomeSubCategory::IncomeSubCategory(int64_t key, Database* db) : SubCategory(key, db, kIncomeSql) {}

IncomeSubCategory::IncomeSubCategory(Database* db, const Statement& listRow) : SubCategory(db, listRow, kIncomeSql) {}

RecordList<IncomeSubCategory> IncomeSubCategory::loadIncomeSubCategories(Database* db, const std::string& parentName) {
    return loadAll<IncomeSubCategory>(db, kIncomeSql, parentName);
}

IncomeSubCategory::IncomeSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kIncomeSql) {}

InsertResult IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(Database* db,
                                                                       const IncomeCategory& incomecategory) {
    return insert(db, "tblSubCategories", kIncomeSql, incomecategory.category(), "Subcategory");
}

void IncomeSubCategory::finalizeStatements() { incomeSlots.finalizeAll(); }

} // namespace brindlet
