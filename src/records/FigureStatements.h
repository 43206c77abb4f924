#pragma once

// The statements that compute figures: the sums of amounts per category, subcategory, account or
// date range, in whole cents, and the texts made from them at the end. Their parts recur, so they
// are put together from the fragments below; the whole text of each is kept in tests/golden/sql/,
// where FigureStatementsTest compares it, so a change to any of them shows in review. The records
// and the budget figures of the application object run them.

#include "db/SqlFunctions.h"

// What the statements use: the same value from the connection's cents() function (db/SqlFunctions.h).
#define BRINDLET_CENTS(x) "cents(" x ")"

// What a transaction adds to its account's balance, in whole cents: its amount (as cents() reads it,
// in plain SQL) for an earning (income "1"), less it for a spending ("0"), nothing (NULL, which
// sums skip) for any other kind. The index by account holds this value for every row, so a
// statement that writes exactly this expression reads it from the index instead of the row.
#define BRINDLET_BALANCE_CENTS                                                                                         \
    "CASE income WHEN '1' THEN " BRINDLET_CENTS_OF_TEXT("amount") " WHEN '0' THEN -" BRINDLET_CENTS_OF_TEXT(          \
        "amount") " END"

// The start of the current budget period: the last reset date of every account (`accountCondition`
// ""), or of the current account ("WHERE AccountID=? ", a parameter).
#define BRINDLET_PERIOD_START(accountCondition)                                                                        \
    "COALESCE((select resetdate from tblbudgetresetdates " accountCondition "order by resetdate desc limit 1),'0')"

// The sums in cents of the rows that meet `condition` per value of the column `name`, as rows of
// `name` and totalcents: one pass over the table, summed by name as the rows come
// (sumsByName(), db/SqlFunctions.h), so neither an index by name nor a sort is needed; the table
// is read in its own order (NOT INDEXED), since the rows of a long period reached through the
// index by account and date would each be looked up in the table by key, in no order.
#define BRINDLET_SUMS_BY(name, condition)                                                                              \
    "(select key " name ", value totalcents from json_each((select sumsByName(" name ", " BRINDLET_CENTS(            \
        "amount") ") from tbltransactions NOT INDEXED WHERE " condition ")))"
// The sums per category name: the subquery b that the figure statements join to their categories.
#define BRINDLET_SPENT_BY_CATEGORY(condition) BRINDLET_SUMS_BY("category", condition) " b"
// The rows of the current period that are spendings (`income` "0") or earnings ("1"): every
// account's, or the current account's period and rows (parameters 1 and 2).
#define BRINDLET_PERIOD_ROWS_SHARED(income) "date > " BRINDLET_PERIOD_START("") " AND Income='" income "'"
#define BRINDLET_PERIOD_ROWS_SCOPED(income)                                                                            \
    "date > " BRINDLET_PERIOD_START("WHERE AccountID=? ") " AND AccountID=? AND Income='" income "'"
// Their sums per category name.
#define BRINDLET_PERIOD_SPENT_SHARED(income) BRINDLET_SPENT_BY_CATEGORY(BRINDLET_PERIOD_ROWS_SHARED(income))
#define BRINDLET_PERIOD_SPENT_SCOPED(income) BRINDLET_SPENT_BY_CATEGORY(BRINDLET_PERIOD_ROWS_SCOPED(income))

// A spend category's name, budget and figure texts (made from the cents only at the end) and its
// switches, from the categories a joined to the subquery b that follows; `leftover` is the
// expression of its left-over cents.
#define BRINDLET_SPEND_FIGURES(leftover)                                                                               \
    "COALESCE(a.category,'') category, COALESCE(budget,'0'), cast(COALESCE(b.totalcents/100.0,'') as text) "           \
    "totalspent, cast(COALESCE(" leftover "/100.0,'') as text) leftover, budgetON, subsON from tblcategories a left "  \
    "outer join "
// Of one category read by key, grouped by its name, and of each row of a one-pass list.
#define SPEND_ROW_FIGURES BRINDLET_SPEND_FIGURES("sum(" BRINDLET_CENTS("budget") " - b.totalcents)")
#define SPEND_LIST_FIGURES BRINDLET_SPEND_FIGURES("(" BRINDLET_CENTS("budget") " - b.totalcents)")

namespace brindlet::figures {

// ---- spend and earn categories (records/Category.cpp)

// An earn category's name, earned figure and subcategories switch.
#define INCOME_COLUMNS                                                                                                 \
    "COALESCE(a.category,'') category, cast(COALESCE(b.totalcents/100.0,'') as text) totalspent, subsON from "         \
    "tblcategories a left outer join "

// One category by key, for a record made alone (after an insert), and every category of the scope
// with its figures in one pass: the same grouping run once and joined to the categories, ordered
// by name. `columns` are the kind's own, `spent` the subquery b of its sums.
#define CATEGORY_BY_KEY(columns, spent)                                                                                \
    "SELECT " columns spent " on a.category = b.category where ID=? group by a.category"
#define CATEGORY_LIST(columns, spent, rows)                                                                            \
    "SELECT a.ID, " columns spent " on a.category = b.category WHERE " rows " ORDER BY a.category, a.ID"

constexpr const char* kSpendReadSharedSql = CATEGORY_BY_KEY(SPEND_ROW_FIGURES, BRINDLET_PERIOD_SPENT_SHARED("0"));
constexpr const char* kSpendReadScopedSql = CATEGORY_BY_KEY(SPEND_ROW_FIGURES, BRINDLET_PERIOD_SPENT_SCOPED("0"));
constexpr const char* kSpendListSharedSql =
    CATEGORY_LIST(SPEND_LIST_FIGURES, BRINDLET_PERIOD_SPENT_SHARED("0"), "a.Income = '0'");
constexpr const char* kSpendListScopedSql =
    CATEGORY_LIST(SPEND_LIST_FIGURES, BRINDLET_PERIOD_SPENT_SCOPED("0"), "a.Income = '0' AND a.AccountID=?");

constexpr const char* kIncomeReadSharedSql = CATEGORY_BY_KEY(INCOME_COLUMNS, BRINDLET_PERIOD_SPENT_SHARED("1"));
constexpr const char* kIncomeReadScopedSql = CATEGORY_BY_KEY(INCOME_COLUMNS, BRINDLET_PERIOD_SPENT_SCOPED("1"));
constexpr const char* kIncomeListSharedSql =
    CATEGORY_LIST(INCOME_COLUMNS, BRINDLET_PERIOD_SPENT_SHARED("1"), "a.Income = '1'");
constexpr const char* kIncomeListScopedSql =
    CATEGORY_LIST(INCOME_COLUMNS, BRINDLET_PERIOD_SPENT_SCOPED("1"), "a.Income = '1' AND a.AccountID=?");

// ---- subcategories (records/SubCategory.cpp)

// The sums of the current period per subcategory name within one category, in cents: the current
// account's period and rows (parameters 1 and 2), or every account's; the category's name is
// parameter `parent`.
#define PAIR_SPENT(rows, parent)                                                                                       \
    BRINDLET_SUMS_BY("subcategory", rows " AND COALESCE(category,'') = " parent) " b"
#define PAIR_COLUMNS                                                                                                   \
    "COALESCE(a.category,'') category, COALESCE(a.subcategory,'') subcategory, "                                       \
    "cast(COALESCE(b.totalcents/100.0,'') as text) totalspent from tblsubcategories a left outer join "
#define PAIR_JOIN " on a.subcategory = b.subcategory "
// One subcategory by key (parameter `key`, the sums of its own category's rows), and the
// subcategories of one parent (its name parameter `key`) with their figures in one pass, ordered
// by name.
#define PAIR_READ(rows, key)                                                                                           \
    "SELECT " PAIR_COLUMNS PAIR_SPENT(rows, "(SELECT COALESCE(category,'') FROM tblsubcategories WHERE ID=?" key ")")  \
        PAIR_JOIN "WHERE ID=?" key " group by a.subcategory"
#define PAIR_LIST(rows, key, income)                                                                                   \
    "SELECT a.ID, " PAIR_COLUMNS PAIR_SPENT(rows, "?" key) PAIR_JOIN "WHERE a.Category=?" key " AND a.Income = '"      \
        income "' ORDER BY a.subcategory, a.ID"
constexpr const char* kSpendSubReadScopedSql = PAIR_READ(BRINDLET_PERIOD_ROWS_SCOPED("0"), "3");
constexpr const char* kSpendSubReadSharedSql = PAIR_READ(BRINDLET_PERIOD_ROWS_SHARED("0"), "1");
constexpr const char* kSpendSubListScopedSql = PAIR_LIST(BRINDLET_PERIOD_ROWS_SCOPED("0"), "3", "0");
constexpr const char* kSpendSubListSharedSql = PAIR_LIST(BRINDLET_PERIOD_ROWS_SHARED("0"), "1", "0");
constexpr const char* kIncomeSubReadScopedSql = PAIR_READ(BRINDLET_PERIOD_ROWS_SCOPED("1"), "3");
constexpr const char* kIncomeSubReadSharedSql = PAIR_READ(BRINDLET_PERIOD_ROWS_SHARED("1"), "1");
constexpr const char* kIncomeSubListScopedSql = PAIR_LIST(BRINDLET_PERIOD_ROWS_SCOPED("1"), "3", "1");
constexpr const char* kIncomeSubListSharedSql = PAIR_LIST(BRINDLET_PERIOD_ROWS_SHARED("1"), "1", "1");

// ---- export budget figures (records/ExportRecords.cpp)

// The spending dated within the range (parameters 1 and 2, both ends included) per category name,
// in cents: every account's, or the current account's (parameter 3).
#define RANGE_SPENT_SHARED BRINDLET_SPENT_BY_CATEGORY("(date >= ? AND date <= ?) AND Income='0'")
#define RANGE_SPENT_SCOPED BRINDLET_SPENT_BY_CATEGORY("(date >= ? AND date <= ?) AND AccountID=? AND Income='0'")

// One spend category by key, with its sums in whole cents.
constexpr const char* kBudgetReadSharedSql =
    "SELECT " SPEND_ROW_FIGURES RANGE_SPENT_SHARED " on a.category = b.category where ID=? group by a.category";
constexpr const char* kBudgetReadScopedSql =
    "SELECT " SPEND_ROW_FIGURES RANGE_SPENT_SCOPED " on a.category = b.category where ID=? group by a.category";
// Every spend category of every account with its figures, in one pass, ordered by name.
constexpr const char* kBudgetListSharedSql =
    "SELECT a.ID, " SPEND_LIST_FIGURES RANGE_SPENT_SHARED
    " on a.category = b.category WHERE a.Income = '0' ORDER BY a.category, a.ID";
constexpr const char* kBudgetListScopedSql =
    "SELECT a.ID, " SPEND_LIST_FIGURES RANGE_SPENT_SCOPED
    " on a.category = b.category WHERE a.Income = '0' ORDER BY a.category, a.ID";

// ---- balances (records/Transaction.cpp)

// The balance and the cleared balance of one account in one pass over its entries in the index by
// account (idxTransactionsByAccount), which holds each entry's clearing flag and what it adds to
// the balance: the index alone is read, once, and nothing is sorted.
constexpr const char* kBalancesSql = "SELECT sum(" BRINDLET_BALANCE_CENTS "), sum(CASE reconcile WHEN '1' THEN "
                                     BRINDLET_BALANCE_CENTS " END) FROM tblTransactions WHERE AccountID=?";
// Every account's balance and cleared balance from one statement over the same index, grouped in its order.
constexpr const char* kBalancesByAccountSql = "SELECT AccountID, sum(" BRINDLET_BALANCE_CENTS
                                              "), sum(CASE reconcile WHEN '1' THEN " BRINDLET_BALANCE_CENTS
                                              " END) FROM tblTransactions GROUP BY AccountID";

// ---- budget totals (core/AppDelegateBudget.cpp)

// The totals of the budgeted spend categories, with every sum in whole cents: the inner select hands each budgeted
// category's budget text, spent cents and left-over cents to the outer one, which adds them up
// (a category without spending adds 0, as its empty figure text did) and makes the texts.
#define TOTALS_OUTER                                                                                                   \
    "SELECT cast(COALESCE(sum(" BRINDLET_CENTS(                                                                        \
        "budget") ")/100.0,'') as text) TotalBudget, "                                                                 \
                  "cast(COALESCE(sum(totalspent)/100.0,'') as text) TotalSpent, "                                      \
                  "cast(COALESCE(sum(leftover)/100.0,'') as text) "                                                    \
                  "TotalLeftOver FROM (SELECT COALESCE(a.category,'') category, "
#define TOTALS_FIGURES                                                                                                 \
    "COALESCE(b.totalcents,0) totalspent, COALESCE(sum(" BRINDLET_CENTS(                                               \
        "budget") " - b.totalcents),0) leftover, budgetON, subsON from tblcategories a left outer join "
constexpr const char* kBudgetTotalsSharedSql =
    TOTALS_OUTER "COALESCE(budget,'0') AS budget, " TOTALS_FIGURES BRINDLET_PERIOD_SPENT_SHARED(
        "0") " on a.category = b.category WHERE income='0' group by a.category having budgeton='1' and income='0')";
// The current account's period and rows, as BRINDLET_PERIOD_ROWS_SCOPED but with a lower-case "and".
#define TOTALS_ROWS_SCOPED "date > " BRINDLET_PERIOD_START("WHERE AccountID=? ") " AND AccountID=? and Income='0'"
constexpr const char* kBudgetTotalsSql =
    TOTALS_OUTER "COALESCE(budget,'0') AS Budget, " TOTALS_FIGURES BRINDLET_SPENT_BY_CATEGORY(
        TOTALS_ROWS_SCOPED) " on a.category = b.category WHERE accountid=? and income='0' group by a.category "
                            "having accountid=? and budgeton='1' and income='0')";

} // namespace brindlet::figures

#undef INCOME_COLUMNS
#undef CATEGORY_BY_KEY
#undef SPEND_ROW_FIGURES
#undef SPEND_LIST_FIGURES
#undef CATEGORY_LIST
#undef PAIR_SPENT
#undef PAIR_COLUMNS
#undef PAIR_JOIN
#undef PAIR_READ
#undef PAIR_LIST
#undef RANGE_SPENT_SHARED
#undef RANGE_SPENT_SCOPED
#undef TOTALS_OUTER
#undef TOTALS_FIGURES
#undef TOTALS_ROWS_SCOPED
