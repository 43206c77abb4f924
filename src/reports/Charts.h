#pragma once

#include "db/Database.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::reports {

// The data behind the report charts, each read in one statement over the entries it sums, in
// whole cents. Transfers between accounts (category "Account", subcategory "Transfer") are no
// spending or earning and stay out of the first two; the balances count them, as the register does.
// `accountID` none means every account.

struct CategoryShare {
    std::string category;
    int64_t spentCents = 0;
};
// Spending per category since `periodStart` (none: all of it), the largest first.
std::vector<CategoryShare> spendingByCategory(Database* db, const std::optional<std::string>& accountID,
                                              std::optional<double> periodStart);

// The local month a date falls in, as "YYYY-MM", and the first moment of that month and of the
// months before and after it, as date values, in the user's time zone.
struct Month {
    std::string key;  // "2026-03"
    double start = 0; // the first second of the month
    double end = 0;   // the first second of the next month
};
// The twelve months that end with the month of `now`, oldest first.
std::vector<Month> lastTwelveMonths(double now);

struct MonthFigures {
    Month month;
    int64_t spentCents = 0;
    int64_t earnedCents = 0;
};
std::vector<MonthFigures> spendAndEarnByMonth(Database* db, const std::optional<std::string>& accountID, double now);

struct AccountLine {
    int64_t accountID = 0;
    std::vector<int64_t> balanceCents; // at the end of each of the twelve months, oldest first
};
// Each account's balance at the end of each of the last twelve months (all of its entries up to
// then), by account key.
std::vector<AccountLine> balancesByMonth(Database* db, double now);

} // namespace brindlet::reports
