#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// A subcategory row of either kind, with the sum booked to its parent and itself in the current
// budget period. Also stands in, name-only, for a category that has subcategories turned off.
class SubCategory : public EditableRecord {
public:
    std::string category() const { return text(category_); }
    std::string subcategory() const { return text(subcategory_); }
    std::string spentAmount() const { return text(spentAmount_); }

    void setCategory(std::string value) { assign(category_, std::move(value)); }
    void setSubcategory(std::string value) { assign(subcategory_, std::move(value)); }

    const char* recordName() const override { return "Subcategory"; }

    // The statements that differ between spend and earn subcategories.
    struct Sql {
        const char* readScoped; // one by key: current account's period and transactions
        const char* readShared; // one by key: every account's
        const char* listScoped; // all of one parent (its name is the last parameter), with figures
        const char* listShared;
        const char* insert; // a new subcategory of the parent named by the parameter
        RowStatements row;
    };

protected:
    SubCategory(int64_t key, Database* db, const Sql& sql);
    SubCategory(Database* db, const Statement& listRow, const Sql& sql);
    SubCategory(std::string category, std::string subcategory, const Sql& sql);
    // The one-pass list statement of the scope in force, bound for the parent.
    static Statement listQuery(Database* db, const Sql& sql, const std::string& parentName);
    static InsertResult insert(Database* db, const Sql& sql, const std::string& parentName);

private:
    std::span<const Column> columns() const override;
    const RowStatements& rowStatements() const override { return sql_.row; }

    const Sql& sql_;
    Field category_, subcategory_, spentAmount_;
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
