// The whole text of every figure statement, against tests/golden/sql: the statements are put
// together from fragments, and a change to any of them shows in review as a change of its file.
#include "records/FigureStatements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace brindlet::figures;

namespace {

// Reads a golden file whole. A file that can't be opened gives an empty string, as the failed
// stream yields no characters, and the caller tells a missing file by that.
std::string golden(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file, so the comparison is byte for byte
    // on every platform.
    std::ifstream file(std::string(BRINDLET_GOLDEN_DIR) + "/sql/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string read = text.str();
    // Drops one newline, the one that ends the file; a further one would count as part of the
    // statement.
    if (!read.empty() && read.back() == '\n') read.pop_back();
    return read;
}

} // namespace

TEST(FigureStatements, EachIsTheTextOfItsGoldenFile) {
    struct Case {
        const char* file;
        const char* sql;
    };
    // Nothing walks the golden folder or the header: a new statement is compared only once it has
    // a row here and a file of that name.
    const Case cases[] = {
        {"spend-category-read-shared.sql", kSpendReadSharedSql},
        {"spend-category-read-scoped.sql", kSpendReadScopedSql},
        {"spend-category-list-shared.sql", kSpendListSharedSql},
        {"spend-category-list-scoped.sql", kSpendListScopedSql},
        {"income-category-read-shared.sql", kIncomeReadSharedSql},
        {"income-category-read-scoped.sql", kIncomeReadScopedSql},
        {"income-category-list-shared.sql", kIncomeListSharedSql},
        {"income-category-list-scoped.sql", kIncomeListScopedSql},
        {"spend-subcategory-read-scoped.sql", kSpendSubReadScopedSql},
        {"spend-subcategory-read-shared.sql", kSpendSubReadSharedSql},
        {"spend-subcategory-list-scoped.sql", kSpendSubListScopedSql},
        {"spend-subcategory-list-shared.sql", kSpendSubListSharedSql},
        {"income-subcategory-read-scoped.sql", kIncomeSubReadScopedSql},
        {"income-subcategory-read-shared.sql", kIncomeSubReadSharedSql},
        {"income-subcategory-list-scoped.sql", kIncomeSubListScopedSql},
        {"income-subcategory-list-shared.sql", kIncomeSubListSharedSql},
        {"export-budget-read-shared.sql", kBudgetReadSharedSql},
        {"export-budget-read-scoped.sql", kBudgetReadScopedSql},
        {"export-budget-list-shared.sql", kBudgetListSharedSql},
        {"export-budget-list-scoped.sql", kBudgetListScopedSql},
        {"balances.sql", kBalancesSql},
        {"balances-by-account.sql", kBalancesByAccountSql},
        {"budget-totals-shared.sql", kBudgetTotalsSharedSql},
        {"budget-totals.sql", kBudgetTotalsSql},
    };
    for (const Case& c : cases) {
        const std::string expected = golden(c.file);
        // Stops at the first missing file, with its name, where a comparison would print the whole
        // statement against nothing.
        ASSERT_FALSE(expected.empty()) << c.file << " is missing";
        // The right side is a std::string, so this compares characters and not addresses. A
        // difference doesn't end the loop, and one run shows all the statements that changed.
        EXPECT_EQ(c.sql, expected) << c.file;
    }
}
