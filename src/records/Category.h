#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// What spend and earn categories share: a name, the subcategories switch and the sum booked to
// the category in the current budget period (earned, for an earn category).
class Category : public EditableRecord {
public:
    std::string category() const { return text(category_); }
    std::string subsON() const { return text(subsON_); }
    std::string spentAmount() const { return text(spentAmount_); }

    void setCategory(std::string value) { assign(category_, std::move(value)); }
    void setSubsON(std::string value) { assign(subsON_, std::move(value)); }

    const char* recordName() const override { return "Category"; }

    // The statements that differ between spend and earn categories.
    struct Sql {
        const char* readShared; // one by key, with every account's figures
        const char* readScoped; // one by key, with the current account's
        const char* listShared; // all of the scope, with figures
        const char* listScoped;
        const char* insert;
        RowStatements row;
    };

protected:
    Category(int64_t key, Database* db, const Sql& sql) : EditableRecord(key, db), sql_(sql) {}
    Category(Database* db, const Statement& listRow, const Sql& sql) : EditableRecord(db, listRow), sql_(sql) {}
    // The creation read of the category scope in force; called by the class that knows the columns.
    void readByKey();
    // The categories of the scope in force, by name, with their figures, from one statement.
    template <class T> static RecordList<T> loadAll(Database* db, const Sql& sql);
    // A new category of the current account.
    static InsertResult insert(Database* db, const Sql& sql);

    Field category_, subsON_, spentAmount_;

private:
    const RowStatements& rowStatements() const override { return sql_.row; }

    const Sql& sql_;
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
