#include "Charts.h"

#include "ReportReads.h"
#include "records/Record.h"

#include <ctime>

namespace brindlet::reports {
namespace {

constexpr const char* kWhat = "Could Not Read Entries";

#define NOT_TRANSFER "NOT (category = 'Account' AND subcategory = 'Transfer')"
#define LOCAL_MONTH "strftime('%Y-%m', date, 'unixepoch', 'localtime')"

constexpr const char* kByCategorySql =
    "SELECT category, sum(cents(amount)) spent FROM tblTransactions WHERE Income='0' AND date > ?1 AND "
    "(?2 IS NULL OR AccountID = ?2) AND " NOT_TRANSFER " GROUP BY category ORDER BY spent DESC, category";
constexpr const char* kByMonthSql =
    "SELECT " LOCAL_MONTH " month, Income, sum(cents(amount)) FROM tblTransactions WHERE date >= ?1 AND date < ?2 "
    "AND (?3 IS NULL OR AccountID = ?3) AND Income IN ('0','1') AND " NOT_TRANSFER " GROUP BY month, Income";
constexpr const char* kBalancesBeforeSql = "SELECT AccountID, sum(CASE Income WHEN '1' THEN cents(amount) ELSE "
                                           "-cents(amount) END) FROM tblTransactions WHERE date < ?1 AND Income IN "
                                           "('0','1') GROUP BY AccountID";
constexpr const char* kBalancesByMonthSql =
    "SELECT AccountID, " LOCAL_MONTH " month, sum(CASE Income WHEN '1' THEN cents(amount) ELSE -cents(amount) END) "
    "FROM tblTransactions WHERE date >= ?1 AND date < ?2 AND Income IN ('0','1') GROUP BY AccountID, month";
constexpr const char* kAccountsSql = "SELECT ID FROM tblAccounts ORDER BY Name, ID";

#undef NOT_TRANSFER
#undef LOCAL_MONTH

double localMonthStart(int year, int month) {
    std::tm t{};
    t.tm_year = year - 1900 + (month - 1) / 12 - (month < 1 ? 1 : 0);
    t.tm_mon = ((month - 1) % 12 + 12) % 12;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

size_t monthIndex(const std::vector<Month>& months, const std::string& key) {
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i].key == key) return i;
    return months.size();
}

} // namespace

std::vector<CategoryShare> spendingByCategory(Database* db, const std::optional<std::string>& accountID,
                                              std::optional<double> periodStart) {
    std::vector<CategoryShare> shares;
    Statement query(db, kByCategorySql);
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
    Statement query(db, kByMonthSql);
    query.bindDouble(1, months.front().start);
    query.bindDouble(2, months.back().end);
    if (accountID) query.bindText(3, *accountID);
    readRows(query, kWhat, [&](const Statement& row) {
        const size_t i = monthIndex(months, row.columnText(0));
        if (i == months.size()) return;
        (row.columnText(1) == "1" ? figures[i].earnedCents : figures[i].spentCents) = row.columnInt64(2);
    });
    return figures;
}

std::vector<AccountLine> balancesByMonth(Database* db, double now) {
    const std::vector<Month> months = lastTwelveMonths(now);
    std::vector<AccountLine> lines;
    std::map<int64_t, size_t> lineOf;
    Statement accounts(db, kAccountsSql);
    readRows(accounts, kWhat, [&](const Statement& row) {
        lineOf[row.columnInt64(0)] = lines.size();
        lines.push_back({row.columnInt64(0), std::vector<int64_t>(months.size(), 0)});
    });
    std::map<int64_t, int64_t> before;
    Statement earlier(db, kBalancesBeforeSql);
    earlier.bindDouble(1, months.front().start);
    readRows(earlier, kWhat, [&](const Statement& row) { before[row.columnInt64(0)] = row.columnInt64(1); });
    Statement byMonth(db, kBalancesByMonthSql);
    byMonth.bindDouble(1, months.front().start);
    byMonth.bindDouble(2, months.back().end);
    std::map<int64_t, std::vector<int64_t>> net;
    readRows(byMonth, kWhat, [&](const Statement& row) {
        const size_t i = monthIndex(months, row.columnText(1));
        if (i == months.size()) return;
        auto& sums = net[row.columnInt64(0)];
        sums.resize(months.size(), 0);
        sums[i] = row.columnInt64(2);
    });
    for (AccountLine& line : lines) {
        int64_t balance = before[line.accountID];
        const auto& sums = net[line.accountID];
        for (size_t i = 0; i < months.size(); ++i) {
            if (i < sums.size()) balance += sums[i];
            line.balanceCents[i] = balance;
        }
    }
    return lines;
}

} // namespace brindlet::reports
