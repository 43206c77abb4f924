#include "SubCategory.h"

#include "Category.h"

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
        category_ = row.columnText(0);
        subcategory_ = row.columnText(1);
        spentAmount_ = row.columnText(2);
    } else {
        category_ = "No category";
        subcategory_ = "No subcategory";
        spentAmount_ = "0.00";
    }
    row.reset();
    dirty_ = false;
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

// The earn twin differs in its income flag and in the NULL handling of its hydrate statement.
constexpr SubCategory::Sql kSpendSql{
    "SELECT COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent from tblsubcategories a left outer join "
    "(select COALESCE(category,'') category, CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, subcategory from tbltransactions WHERE date > COALESCE((select resetdate from "
    "tblbudgetresetdates WHERE AccountID=? order by resetdate desc limit 1),'0') AND AccountID=? AND Income='0' "
    "group by category, subcategory) b on a.subcategory = b.subcategory and a.category = b.category WHERE ID=? "
    "group by a.subcategory",
    "SELECT COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent from tblsubcategories a left outer join "
    "(select COALESCE(category,'') category, CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, subcategory from tbltransactions WHERE date > COALESCE((select resetdate from "
    "tblbudgetresetdates order by resetdate desc limit 1),'0') AND Income='0' "
    "group by category, subcategory) b on a.subcategory = b.subcategory and a.category = b.category WHERE ID=? "
    "group by a.subcategory",
    "SELECT category, subcategory FROM tblSubCategories WHERE ID=?",
    "UPDATE tblSubCategories SET subcategory=? WHERE ID=?",
    "DELETE FROM tblSubCategories WHERE ID=?",
};

constexpr SubCategory::Sql kIncomeSql{
    "SELECT COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent from tblsubcategories a left outer join "
    "(select COALESCE(category,'') category, CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, subcategory from tbltransactions WHERE date > COALESCE((select resetdate from "
    "tblbudgetresetdates WHERE AccountID=? order by resetdate desc limit 1),'0') AND AccountID=? AND Income='1' "
    "group by category, subcategory) b on a.subcategory = b.subcategory and a.category = b.category WHERE ID=? "
    "group by a.subcategory",
    "SELECT COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "
    "cast(COALESCE(b.totalspent,'') as text) totalspent from tblsubcategories a left outer join "
    "(select COALESCE(category,'') category, CASE substr(amount,length(amount)-2,1) WHEN ',' THEN "
    "sum(substr(amount,1,length(amount)-3) + '.' || substr(amount,length(amount)-1,2)) ELSE sum(amount) END "
    "totalspent, subcategory from tbltransactions WHERE date > COALESCE((select resetdate from "
    "tblbudgetresetdates order by resetdate desc limit 1),'0') AND Income='1' "
    "group by category, subcategory) b on a.subcategory = b.subcategory and a.category = b.category WHERE ID=? "
    "group by a.subcategory",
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

SpendSubCategory::SpendSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kSpendSql, spendSlots()) {}

InsertResult SpendSubCategory::insertNewSpendSubCategoryIntoDatabase(Database* db, const SpendCategory& spendcategory) {
    return insert(db, spendSlots(), kSpendInsertSql, spendcategory.category());
}

void SpendSubCategory::finalizeStatements() { spendSlots().finalizeAll(); }

IncomeSubCategory::IncomeSubCategory(int64_t key, Database* db) : SubCategory(key, db, kIncomeSql, incomeSlots()) {}

IncomeSubCategory::IncomeSubCategory(std::string category, std::string subcategory)
    : SubCategory(std::move(category), std::move(subcategory), kIncomeSql, incomeSlots()) {}

InsertResult IncomeSubCategory::insertNewIncomeSubCategoryIntoDatabase(Database* db,
                                                                       const IncomeCategory& incomecategory) {
    return insert(db, incomeSlots(), kIncomeInsertSql, incomecategory.category());
}

void IncomeSubCategory::finalizeStatements() { incomeSlots().finalizeAll(); }

} // namespace brindlet
