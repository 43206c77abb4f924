#include "SubCategory.h"

#include "Category.h"
#include "CentsSql.h"

namespace brindlet {
namespace {

constexpr const char* kSpendInsertSql =
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','0')";
constexpr const char* kIncomeInsertSql =
    "INSERT INTO tblSubCategories (category,subcategory,income) VALUES(?,'New subcategory','1')";

} // namespace

SubCategory::SubCategory(int64_t key, Database* db, const Sql& sql, StatementSlots& slots)
    : EditableRecord(key, db), sql_(sql), slots_(slots) {
    Statement& row = slots_.init.use(db, forScope(sql_.readShared, sql_.readScoped));
    const Read read = stepScopedRead(row);
    noteRead(read, row);
    if (read == Read::Row) {
        takeFigureRow(row, 0);
    } else {
        category_ = "No category";
        subcategory_ = "No subcategory";
        spentAmount_ = "0.00";
    }
    row.reset();
    dirty_ = false;
}

SubCategory::SubCategory(Database* db, const Statement& listRow, const Sql& sql, StatementSlots& slots)
    : EditableRecord(db, listRow), sql_(sql), slots_(slots) {
    takeFigureRow(listRow, 1);
}

void SubCategory::takeFigureRow(const Statement& row, int first) {
    category_ = row.columnText(first);
    subcategory_ = row.columnText(first + 1);
    spentAmount_ = row.columnText(first + 2);
}

Statement SubCategory::listQuery(Database* db, const Sql& sql, const std::string& parentName) {
    const bool shared = inSharedScope();
    Statement query(db, forScope(sql.listShared, sql.listScoped));
    if (!shared) bindCurrentAccount(query, 2);
    query.bindText(shared ? 1 : 3, parentName);
    return query;
}

SubCategory::SubCategory(std::string category, std::string subcategory, const Sql& sql, StatementSlots& slots)
    : sql_(sql), slots_(slots) {
    setCategory(std::move(category));
    setSubcategory(std::move(subcategory));
}

void SubCategory::takeHydrateRow(const Statement& row, bool onlyDropped) {
    fill(category_, row.columnText(0), onlyDropped);
    fill(subcategory_, row.columnText(1), onlyDropped);
}

void SubCategory::takeHydrateDefaults() {
    category_ = "Unknown";
    subcategory_ = "";
}

// A subcategory moves to another parent only through the rename of its parent.
void SubCategory::bindWriteBack(Statement& update) const {
    update.bindText(1, subcategory());
    update.bindInt64(2, primaryKey_);
}

void SubCategory::dropFields() {
    category_.reset();
    subcategory_.reset();
}

InsertResult SubCategory::insert(Database* db, StatementSlots& slots, const char* sql, const std::string& parentName) {
    Statement& insert = slots.insert.prepareAgain(db, sql);
    insert.bindText(1, parentName);
    return insertedKey(db, insert, stepOnce(insert), "Subcategory");
}

namespace {

// The sums of the current period per category and subcategory name, in cents: the current
// account's period and rows (parameters 1 and 2), or every account's.
#define PAIR_SPENT(rows)                                                                                               \
    "(select COALESCE(category,'') category, sum(" BRINDLET_CENTS("amount") ") totalcents, subcategory from "          \
                                                                            "tbltransactions WHERE " rows              \
                                                                            " group by category, subcategory) b"
#define PAIR_SPENT_SCOPED(income) PAIR_SPENT(BRINDLET_PERIOD_ROWS_SCOPED(income))
#define PAIR_SPENT_SHARED(income) PAIR_SPENT(BRINDLET_PERIOD_ROWS_SHARED(income))
#define PAIR_COLUMNS                                                                                                   \
    "COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "                                       \
    "cast(COALESCE(b.totalcents/100.0,'') as text) totalspent from tblsubcategories a left outer join "
#define PAIR_JOIN " on a.subcategory = b.subcategory and a.category = b.category "
// One subcategory by key (the given statements with their sums in whole cents), and the
// subcategories of one parent with their figures in one pass, in the order of the given list load.
#define PAIR_SQL(income)                                                                                               \
    "SELECT " PAIR_COLUMNS PAIR_SPENT_SCOPED(income) PAIR_JOIN "WHERE ID=? group by a.subcategory",                    \
        "SELECT " PAIR_COLUMNS PAIR_SPENT_SHARED(income) PAIR_JOIN "WHERE ID=? group by a.subcategory",                \
        "SELECT a.ID, " PAIR_COLUMNS PAIR_SPENT_SCOPED(income) PAIR_JOIN "WHERE a.Category=? AND a.Income = '" income  \
                                                                         "' ORDER BY a.subcategory, a.ID",             \
        "SELECT a.ID, " PAIR_COLUMNS PAIR_SPENT_SHARED(income) PAIR_JOIN "WHERE a.Category=? AND a.Income = '" income  \
                                                                         "' ORDER BY a.subcategory, a.ID"

// The earn twin differs in its income flag and in the NULL handling of its hydrate statement.
constexpr SubCategory::Sql kSpendSql{
    PAIR_SQL("0"),
    "SELECT category, subcategory FROM tblSubCategories WHERE ID=?",
    "UPDATE tblSubCategories SET subcategory=? WHERE ID=?",
    "DELETE FROM tblSubCategories WHERE ID=?",
};

constexpr SubCategory::Sql kIncomeSql{
    PAIR_SQL("1"),
    "SELECT COALESCE(category,''), COALESCE(subcategory,'') FROM tblSubCategories WHERE ID=?",
    "UPDATE tblSubCategories SET subcategory=? WHERE ID=?",
    "DELETE FROM tblSubCategories WHERE ID=?",
};

StatementSlots& spendSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

StatementSlots& incomeSlots() {
    static StatementSlots classSlots;
    return classSlots;
}

} // namespace

SpendSubCategory::SpendSubCategory(int64_t key, Database* db) : SubCategory(key, db, kSpendSql, spendSlots()) {}

SpendSubCategory::SpendSubCategory(Database* db, const Statement& listRow)
    : SubCategory(db, listRow, kSpendSql, spendSlots()) {}

RecordList<SpendSubCategory> SpendSubCategory::loadSpendSubCategories(Database* db, const std::string& parentName) {
    Statement query = listQuery(db, kSpendSql, parentName);
    return recordsOf<SpendSubCategory>(query, db);
}

SpendSubCategory::SpendSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kSpendSql, spendSlots()) {}

InsertResult SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(Database* db, const SpendCategory& spendcategory) {
    return insert(db, spendSlots(), kSpendInsertSql, spendcategory.category());
}

void SpendSubCategory::finalizeStatements() { spendSlots().finalizeAll(); }

IncomeSubCategory::IncomeSubCategory(int64_t key, Database* db) : SubCategory(key, db, kIncomeSql, incomeSlots()) {}

IncomeSubCategory::IncomeSubCategory(Database* db, const Statement& listRow)
    : SubCategory(db, listRow, kIncomeSql, incomeSlots()) {}

RecordList<IncomeSubCategory> IncomeSubCategory::loadIncomeSubCategories(Database* db, const std::string& parentName) {
    Statement query = listQuery(db, kIncomeSql, parentName);
    return recordsOf<IncomeSubCategory>(query, db);
}

IncomeSubCategory::IncomeSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kIncomeSql, incomeSlots()) {}

InsertResult IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(Database* db,
                                                                       const IncomeCategory& incomecategory) {
    return insert(db, incomeSlots(), kIncomeInsertSql, incomecategory.category());
}

void IncomeSubCategory::finalizeStatements() { incomeSlots().finalizeAll(); }

} // namespace brindlet
