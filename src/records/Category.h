#pragma once

#include "FiledRecord.h"

#include <string>

namespace brindlet {

// What spend and earn categories share: a name, the subcategories switch and the sum booked to
// the category in the current budget period (earned, for an earn category).
class Category : public FiledRecord {
public:
    std::string subsON() const { return text(subsON_); }
    void setSubsON(std::string value) { assign(subsON_, std::move(value)); }

    const char* recordName() const override { return "Category"; }

protected:
    using FiledRecord::FiledRecord;
    // The categories of the scope in force, by name, with their figures, from one statement.
    template <class T> static RecordList<T> loadAll(Database* db, const Sql& sql) {
        Statement query = listQuery(db, sql, 3);
        return recordsOf<T>(query, db, "Could Not Read Categories");
    }

    Field subsON_;
};

// A spend row of tblCategories with its budget, spent and left-over figures.
class SpendCategory final : public Category {
public:
    SpendCategory(int64_t key, Database* db); // initWithPrimaryKey:database:
    // Made by loadSpendCategories from a row of its one-pass statement.
    SpendCategory(Database* db, const Statement& listRow);

    // The spend categories of the category scope in force, by name, each with its figures, from one
    // statement (the same figures a record made by key reads).
    static RecordList<SpendCategory> loadSpendCategories(Database* db);

    std::string budgetAmount() const { return text(budgetAmount_); }
    std::string leftoverAmount() const { return text(leftoverAmount_); }
    std::string budgetON() const { return text(budgetON_); }

    void setBudgetAmount(std::string value) { assign(budgetAmount_, std::move(value)); }
    void setBudgetON(std::string value) { assign(budgetON_, std::move(value)); }

    static InsertResult insertNewSpendCategoryIntoDatabase(Database* db);
    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;

    Field budgetAmount_, leftoverAmount_, budgetON_;
};

// An earn row of tblCategories with its earned figure; an earn category has no budget.
class IncomeCategory final : public Category {
public:
    IncomeCategory(int64_t key, Database* db);
    IncomeCategory(Database* db, const Statement& listRow);

    // The earn categories of the category scope in force, by name, with their figures, from one statement.
    static RecordList<IncomeCategory> loadIncomeCategories(Database* db);

    static InsertResult insertNewIncomeCategoryIntoDatabase(Database* db);
    static void finalizeStatements();

private:
    std::span<const Column> columns() const override;
};

} // namespace brindlet
