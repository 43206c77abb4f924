#include "Charts.h"

#include "ReportReads.h"
#include "records/Record.h"

#include <ctime>

namespace brindlet::reports {
namespace {

constexpr const char* kWhat = "Could Not Read Entries";

#define NOT_TRANSFER "NOT (category = 'Account' AND subcategory = 'Transfer')"
// The month of the twelve (0 to 11) a date falls in: how many of the starts of months 2 to 12
// (parameters 3 to 13) it has reached. Comparisons cost less than a local time for every row.
#define MONTH_INDEX                                                                                                    \
    "((date >= ?3) + (date >= ?4) + (date >= ?5) + (date >= ?6) + (date >= ?7) + (date >= ?8) + (date >= ?9) + "       \
    "(date >= ?10) + (date >= ?11) + (date >= ?12) + (date >= ?13))"

// Each statement comes in two forms, one account's and every account's, so each reads its rows in
// the order of an index that covers them.
constexpr const char* kByCategoryScopedSql =
    "SELECT category, sum(cents(amount)) spent FROM tblTransactions WHERE AccountID = ?2 AND date > ?1 AND "
    "Income='0' AND " NOT_TRANSFER " GROUP BY category ORDER BY spent DESC, category";
constexpr const char* kByCategorySharedSql =
    "SELECT category, sum(cents(amount)) spent FROM tblTransactions WHERE date > ?1 AND Income='0' AND " NOT_TRANSFER
    " GROUP BY category ORDER BY spent DESC, category";
constexpr const char* kByMonthScopedSql =
    "SELECT " MONTH_INDEX " month, Income, sum(cents(amount)) FROM tblTransactions WHERE AccountID = ?14 AND "
    "date >= ?1 AND date < ?2 AND Income IN ('0','1') AND " NOT_TRANSFER " GROUP BY month, Income";
constexpr const char* kByMonthSharedSql =
    "SELECT " MONTH_INDEX " month, Income, sum(cents(amount)) FROM tblTransactions WHERE date >= ?1 AND date < ?2 "
    "AND Income IN ('0','1') AND " NOT_TRANSFER " GROUP BY month, Income";
// An account's sums by month (parameter 14 the account): every earlier entry falls in the first
// month, so the running sum is the balance at each month's end. Read in the order of the index by
// account and date, which covers it.
constexpr const char* kBalancesByMonthSql =
    "SELECT " MONTH_INDEX " month, sum(CASE Income WHEN '1' THEN cents(amount) WHEN '0' THEN -cents(amount) END) "
    "FROM tblTransactions WHERE AccountID = ?14 AND date < ?2 GROUP BY month";
constexpr const char* kAccountsSql = "SELECT ID FROM tblAccounts ORDER BY Name, ID";

#undef NOT_TRANSFER
#undef MONTH_INDEX

double localMonthStart(int year, int month) {
    std::tm t{};
    t.tm_year = year - 1900 + (month - 1) / 12 - (month < 1 ? 1 : 0);
    t.tm_mon = ((month - 1) % 12 + 12) % 12;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// Binds the twelve months' span (parameters 1 and 2) and the starts of months 2 to 12 (3 to 13).
void bindMonths(Statement& query, const std::vector<Month>& months) {
    query.bindDouble(1, months.front().start);
    query.bindDouble(2, months.back().end);
    for (size_t i = 1; i < months.size(); ++i) query.bindDouble(static_cast<int>(i + 2), months[i].start);
}

} // namespace

std::vector<CategoryShare> spendingByCategory(Database* db, const std::optional<std::string>& accountID,
                                              std::optional<double> periodStart) {
    std::vector<CategoryShare> shares;
    Statement query(db, accountID ? kByCategoryScopedSql : kByCategorySharedSql);
    query.bindDouble(1, periodStart.value_or(-1e300));
    if (accountID) query.bindText(2, *accountID);
    readRows(query, kWhat, [&](const Statement& row) { shares.push_back({row.columnText(0), row.columnInt64(1)}); });
    return shares;
}

std::vector<Month> lastTwelveMonths(double now) {
    const std::time_t at = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&at, &local);
    const int year = local.tm_year + 1900, month = local.tm_mon + 1;
    std::vector<Month> months;
    for (int back = 11; back >= 0; --back) {
        int m = month - back, y = year;
        while (m < 1) {
            m += 12;
            --y;
        }
        char key[24];
        std::snprintf(key, sizeof key, "%04d-%02d", y, m);
        months.push_back({key, localMonthStart(y, m), localMonthStart(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1)});
    }
    return months;
}

std::vector<MonthFigures> spendAndEarnByMonth(Database* db, const std::optional<std::string>& accountID, double now) {
    std::vector<MonthFigures> figures;
    for (const Month& month : lastTwelveMonths(now)) figures.push_back({month});
    std::vector<Month> months;
    for (const auto& f : figures) months.push_back(f.month);
    Statement query(db, accountID ? kByMonthScopedSql : kByMonthSharedSql);
    bindMonths(query, months);
    if (accountID) query.bindText(14, *accountID);
    readRows(query, kWhat, [&](const Statement& row) {
        const int64_t i = row.columnInt64(0);
        if (i < 0 || i >= static_cast<int64_t>(months.size())) return;
        (row.columnText(1) == "1" ? figures[i].earnedCents : figures[i].spentCents) = row.columnInt64(2);
    });
    return figures;
}

std::vector<AccountLine> balancesByMonth(Database* db, double now) {
    const std::vector<Month> months = lastTwelveMonths(now);
    std::vector<AccountLine> lines;
    Statement accounts(db, kAccountsSql);
    readRows(accounts, kWhat, [&](const Statement& row) {
        lines.push_back({row.columnInt64(0), std::vector<int64_t>(months.size(), 0)});
    });
    for (AccountLine& line : lines) {
        std::vector<int64_t> sums(months.size(), 0);
        Statement byMonth(db, kBalancesByMonthSql);
        bindMonths(byMonth, months);
        byMonth.bindInt64(14, line.accountID);
        readRows(byMonth, kWhat, [&](const Statement& row) {
            const int64_t i = row.columnInt64(0);
            if (i >= 0 && i < static_cast<int64_t>(months.size())) sums[i] = row.columnInt64(1);
        });
        int64_t balance = 0;
        for (size_t i = 0; i < months.size(); ++i) line.balanceCents[i] = balance += sums[i];
    }
    return lines;
}

} // namespace brindlet::reports
