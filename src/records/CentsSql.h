#pragma once

// The comma-decimal value of one amount text, in whole cents, as an SQL expression over the column
// or expression `x`. Each text is read by its own separator and keeps its sign: when its third-last
// character is "," that comma becomes the decimal point ("-12,34" is -1234, "-,50" is -50),
// otherwise the text is read by SQLite's text-to-number conversion as before ("12.34" is 1234, a
// text that is no number gives its numeric prefix, or 0). Summing these integers is exact; a figure
// text is made from the sum only at the end, as SQLite's text of sum / 100.0.
#define BRINDLET_CENTS_SQL(x)                                                                                          \
    "CAST(round((CASE substr(" x ",length(" x ")-2,1) WHEN ',' THEN substr(" x ",1,length(" x ")-3) || '.' || "        \
    "substr(" x ",length(" x ")-1,2) ELSE " x " END)*100) AS INTEGER)"

// What the statements use: the same value from the connection's cents() function (db/SqlFunctions.h).
#define BRINDLET_CENTS(x) "cents(" x ")"

// The start of the current budget period: the last reset date of every account (`accountCondition`
// ""), or of the current account ("WHERE AccountID=? ", a parameter).
#define BRINDLET_PERIOD_START(accountCondition)                                                                        \
    "COALESCE((select resetdate from tblbudgetresetdates " accountCondition "order by resetdate desc limit 1),'0')"

// The sums of the rows that meet `condition` per category name, in cents: the subquery b that the
// figure statements join to their categories.
#define BRINDLET_SPENT_BY_CATEGORY(condition)                                                                          \
    "(select sum(" BRINDLET_CENTS("amount") ") totalcents, category from tbltransactions WHERE " condition             \
                                            " group by category) b"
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
#define BRINDLET_SPEND_ROW_FIGURES BRINDLET_SPEND_FIGURES("sum(" BRINDLET_CENTS("budget") " - b.totalcents)")
#define BRINDLET_SPEND_LIST_FIGURES BRINDLET_SPEND_FIGURES("(" BRINDLET_CENTS("budget") " - b.totalcents)")
