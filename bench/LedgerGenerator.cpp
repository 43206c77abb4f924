/*
 * Fills an opened working file with invented rows, from accounts and categories down to entries
 * and budget resets. The rows are tied together by account number and category name, so the loops
 * have to agree on names such as "Spend 3" and "Earn". The caller empties the two category tables
 * beforehand, and the rows go in under one transaction that ends with the commit.
 */
#include "LedgerGenerator.h"

#include <cstdio>
#include <random>
#include <string>

namespace brindlet::bench {

void generateLedger(Database& db, const LedgerShape& shape) {
    // The fixed seed repeats the same draws on each run. Adding, dropping or reordering a draw
    // shifts the rows after it, so such a change needs a higher kLedgerVersion.
    std::mt19937 random(20261218);
    SqlTransaction unit(db);
    sqlite3* handle = db.handle();

    Statement account(handle, "INSERT INTO tblAccounts (Name, SetDefault) VALUES (?, '0')");
    // Starts at 2 because account 1 is already in the file; later rows count on the new accounts
    // being numbered 2, 3 and so on.
    for (int a = 2; a <= shape.accounts; ++a) {
        account.bindText(1, "Account " + std::to_string(a));
        account.step();
        account.reset();
    }

    Statement category(handle, "INSERT INTO tblCategories (category, income, budget, AccountID, BudgetON, SubsON) "
                               "VALUES (?, ?, ?, ?, ?, ?)");
    Statement subcategory(handle, "INSERT INTO tblSubCategories (category, subcategory, income) VALUES (?, ?, ?)");
    for (int a = 1; a <= shape.accounts; ++a) {
        for (int c = 0; c < shape.categoriesPerAccount; ++c) {
            const std::string name = "Spend " + std::to_string(c);
            category.bindText(1, name);
            category.bindText(2, "0");
            // Odd accounts use a point and even ones a comma: category 2 gets "200.00" in account
            // 1 and "200,00" in account 2.
            category.bindText(3, std::to_string(100 + 50 * c) + (a % 2 ? ".00" : ",00"));
            category.bindText(4, std::to_string(a));
            category.bindText(5, c % 5 == 4 ? "0" : "1");
            category.bindText(6, "1");
            category.step();
            category.reset();
        }
        category.bindText(1, "Earn");
        category.bindText(2, "1");
        category.bindNull(3);
        category.bindText(4, std::to_string(a));
        category.bindText(5, "1");
        category.bindText(6, "0");
        category.step();
        category.reset();
    }
    // Subcategories carry no account, so one set per category name serves every account.
    for (int c = 0; c < shape.categoriesPerAccount; ++c) {
        for (int s = 0; s < shape.subcategoriesPerCategory; ++s) {
            subcategory.bindText(1, "Spend " + std::to_string(c));
            subcategory.bindText(2, "Sub " + std::to_string(s));
            subcategory.bindText(3, "0");
            subcategory.step();
            subcategory.reset();
        }
    }

    Statement entry(handle, "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, "
                            "AccountID, checknum, reconcile) VALUES (?, ?, ?, ?, ?, ?, '', ?, '', ?)");
    // Both ends are included, so accounts, categories and subcategories must each number at least
    // 1, or a range would be upside down.
    std::uniform_int_distribution<int> accountOf(1, shape.accounts), categoryOf(0, shape.categoriesPerAccount - 1),
        subOf(0, shape.subcategoriesPerCategory - 1), cents(100, 25000), percent(0, 99);
    std::uniform_real_distribution<double> dateOf(shape.firstDate, shape.lastDate);
    char amount[32];
    for (int t = 0; t < shape.transactions; ++t) {
        const int a = accountOf(random);
        const bool earning = percent(random) < 5;
        // In cents: 1.00 to 250.00 for spending, 20.00 to 5000.00 for earnings. A value of 1205 is
        // written as "12.05" in account 1, %02d keeping the zero.
        const int value = earning ? cents(random) * 20 : cents(random);
        std::snprintf(amount, sizeof amount, "%d%c%02d", value / 100, a % 2 ? '.' : ',', value % 100);
        entry.bindText(1, earning ? "Earn" : "Spend " + std::to_string(categoryOf(random)));
        entry.bindText(2, earning ? "" : "Sub " + std::to_string(subOf(random)));
        entry.bindText(3, amount);
        entry.bindText(4, earning ? "1" : "0");
        entry.bindDouble(5, dateOf(random));
        entry.bindText(6, "Payee " + std::to_string(t % 300));
        entry.bindText(7, std::to_string(a));
        entry.bindText(8, percent(random) < 25 ? "0" : "1");
        entry.step();
        entry.reset();
    }

    Statement reset(handle, "INSERT INTO tblBudgetResetDates (RESETDATE, AccountID) VALUES (?, ?)");
    for (int a = 1; a <= shape.accounts; ++a) {
        // With the default dates this is 1688342400, which the reports benchmark uses as its
        // period start.
        reset.bindDouble(1, (shape.firstDate + shape.lastDate) / 2);
        reset.bindText(2, std::to_string(a));
        reset.step();
        reset.reset();
    }
    unit.commit();
}

} // namespace brindlet::bench
