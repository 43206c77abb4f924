#pragma once

#include "FiledRecord.h"

#include <string>

namespace brindlet {

// A subcategory row of either kind, with the sum booked to its parent and itself in the current
// budget period. Also stands in, name-only, for a category that has subcategories turned off.
class SubCategory : public FiledRecord {
public:
    std::string subcategory() const { return text(subcategory_); }
    void setSubcategory(std::string value) { assign(subcategory_, std::move(value)); }

    const char* recordName() const override { return "Subcategory"; }

protected:
    SubCategory(int64_t key, Database* db, const Sql& sql);
    SubCategory(Database* db, const Statement& listRow, const Sql& sql) : FiledRecord(db, listRow, sql) {}
    SubCategory(std::string category, std::string subcategory, const Sql& sql);
    // The subcategories of the named parent, by name, with their figures, from one statement.
    template <class T> static RecordList<T> loadAll(Database* db, const Sql& sql, const std::string& parentName) {
        Statement query = listQuery(db, sql, 2, &parentName);
        return recordsOf<T>(query, db, "Could Not Read Subcategories");
    }

private:
    std::span<const Column> columns() const override;

    Field subcategory_;
};

class SpendCategory;
class IncomeCategory;

class SpendSubCategory final : public SubCategory {
public:
    SpendSubCategory(int64_t key, Database* db);                     // initWithPrimaryKey:database:
    SpendSubCategory(std::string category, std::string subcategory); // initWithCategory:subcategory:
    SpendSubCategory(Database* db, const Statement& listRow);        // from a row of the list load
    // The subcategories of the named spend parent, by name, with their figures, from one statement.
    static RecordList<SpendSubCategory> loadSpendSubCategories(Database* db, const std::string& parentName);
    static InsertResult insertNewSpendSubCategoryIntoDatabase(Database* db, const SpendCategory& spendcategory);
    static void finalizeStatements();
};

class IncomeSubCategory final : public SubCategory {
public:
    IncomeSubCategory(int64_t key, Database* db);
    IncomeSubCategory(std::string category, std::string subcategory);
    IncomeSubCategory(Database* db, const Statement& listRow);
    static RecordList<IncomeSubCategory> loadIncomeSubCategories(Database* db, const std::string& parentName);
    static InsertResult insertNewIncomeSubCategoryIntoDatabase(Database* db, const IncomeCategory& incomecategory);
    static void finalizeStatements();
};

} // namespace brindlet
