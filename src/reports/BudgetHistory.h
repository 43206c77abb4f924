#pragma once

#include "db/Database.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::reports {

// Budget periods, rollover and the budget history.
//
// A budget period is the span between two budget start dates: every start date an account was
// given is kept in tblBudgetPeriods (the budget reset adds each new one and drops those after it,
// so a start moved back ends the periods it passes; periods past the current start date, which an
// undone reset leaves, do not count). Spending belongs to the period
// whose start it follows and whose end it does not pass, as the category figures count it. The
// span before the first start date is no period: the first period begins with a carry of 0.
//
// Rollover: each spend category starts each period fresh, or carries what was left of the one
// before, or carries that and what was overspent too. The carry into a period is the previous
// period's budget plus its carry minus what was spent in it (floored at zero when only what is
// left carries), so it chains. It is computed from the entries at each read, never stored: an
// entry edited in a past period changes every later carry. A mode chosen takes effect from the
// period it was chosen in (tblRolloverModes), so earlier periods keep the mode they had.

enum class RolloverMode { StartFresh = 0, CarryLeft = 1, CarryLeftAndOverspent = 2 };

// The mode of a category for the period that begins at `periodStart` (0: before any start date).
RolloverMode rolloverModeOf(Database* db, int64_t categoryID, double periodStart);
// Chooses the mode of a category from the period that begins at `periodStart` on, in one unit.
WriteResult setRolloverMode(Database* db, int64_t categoryID, RolloverMode mode, double periodStart);

// One period of one category, in whole cents.
struct PeriodFigures {
    double from = 0;
    std::optional<double> to; // none: the current period
    RolloverMode mode = RolloverMode::StartFresh;
    int64_t budget = 0;
    int64_t carry = 0; // carried into the period
    int64_t spent = 0;
    int64_t left() const { return budget + carry - spent; }
};

// A budgeted spend category of the scope with its periods, oldest first, the current one last
// (none when the scope has no start date yet).
struct CategoryHistory {
    int64_t categoryID = 0;
    std::string name;
    std::vector<PeriodFigures> periods;
};

struct BudgetHistory {
    std::vector<CategoryHistory> categories; // by name
    bool readThrough = true;                 // false when a read failed (reported as "Could Not Read Budget")
};

// The history of the budgeted spend categories of one account (its categories, start dates and
// spending), or of every account (`accountID` none: the shared scope, whose periods are the
// start dates of every account).
BudgetHistory budgetHistory(Database* db, const std::optional<std::string>& accountID);

// What each budgeted category of the scope carries into the current period, by key: 0 for all
// when no category carries anything (then no entry is read).
std::map<int64_t, int64_t> currentCarries(Database* db, const std::optional<std::string>& accountID);

// The history as CSV text, one line per past period and category: a header, then from, to (local
// dates, as the export writes them), category, budget, carry, spent and left, every field quoted,
// lines ending in CR LF. The current period is not part of the history.
// Amounts are written with "." and two decimals, whatever the locale, so other programs read them.
inline constexpr const char* kBudgetHistoryCsvHeader = "From,To,Category,Budget,Carry,Spent,Left\r\n";
std::string budgetHistoryCsv(const BudgetHistory& history);

} // namespace brindlet::reports
