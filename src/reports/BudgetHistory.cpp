/*
 * Works out, for each budgeted spend category, what was budgeted, carried in and spent in each
 * budget period, and stores the rollover modes that decide the carry. budgetHistory reads period
 * starts, categories, mode changes and spending into memory one after another, then walks each
 * category's periods oldest first, because a carry depends on the period before it. currentCarries
 * takes the last period of that result, and budgetHistoryCsv prints the periods that have ended.
 * The modes setRolloverMode writes are read back at each call, so nothing computed here is cached.
 */
#include "BudgetHistory.h"

#include "db/SqlFunctions.h"
#include "format/Formatters.h"
#include "journal/Journal.h"
#include "ReportReads.h"
#include "records/Record.h"

#include <algorithm>

namespace brindlet::reports {
namespace {

constexpr const char* kWhat = "Could Not Read Budget";

// The start of the current period of the account (parameter 1), or of every account; the
// periods are the kept start dates up to it.
#define CURRENT_START_SCOPED "(SELECT resetdate FROM tblBudgetResetDates WHERE AccountID=?1 ORDER BY resetdate DESC LIMIT 1)"
#define CURRENT_START_SHARED "(SELECT resetdate FROM tblBudgetResetDates ORDER BY resetdate DESC LIMIT 1)"
// With no reset date for the account the inner select gives NULL, the comparison is then never
// true, and the account has no periods.
constexpr const char* kPeriodsScopedSql =
    "SELECT DISTINCT RESETDATE FROM tblBudgetPeriods WHERE AccountID=?1 AND RESETDATE <= " CURRENT_START_SCOPED
    " ORDER BY RESETDATE";
// DISTINCT matters here: two accounts starting on the same date must give one period, not a second
// one of zero length.
constexpr const char* kPeriodsSharedSql =
    "SELECT DISTINCT RESETDATE FROM tblBudgetPeriods WHERE RESETDATE <= " CURRENT_START_SHARED " ORDER BY RESETDATE";
// The spending of one period (after parameter 2, up to parameter 3) per category name, read in the
// order of the index by account and date, or by date.
constexpr const char* kSpentScopedSql = "SELECT category, sum(cents(amount)) FROM tblTransactions WHERE "
                                        "AccountID=?1 AND date > ?2 AND date <= ?3 AND Income='0' GROUP BY category";
// Keeps the numbers ?2 and ?3 although ?1 is absent, so the caller binds the dates alike for both
// forms. An entry dated exactly on a start counts in the period that ends there.
constexpr const char* kSpentSharedSql = "SELECT category, sum(cents(amount)) FROM tblTransactions WHERE "
                                        "date > ?2 AND date <= ?3 AND Income='0' GROUP BY category";
constexpr const char* kCategoriesScopedSql = "SELECT ID, COALESCE(category,''), budget FROM tblCategories WHERE "
                                             "Income='0' AND BudgetON='1' AND AccountID=?1 ORDER BY category, ID";
constexpr const char* kCategoriesSharedSql = "SELECT ID, COALESCE(category,''), budget FROM tblCategories WHERE "
                                             "Income='0' AND BudgetON='1' ORDER BY category, ID";
// budgetHistory lets the last matching change win, so this order must agree with kModeOfSql, which
// takes the first row of the reverse order.
constexpr const char* kModesSql = "SELECT CategoryID, Mode, Since FROM tblRolloverModes ORDER BY Since, ID";
constexpr const char* kAnyCarrySql = "SELECT 1 FROM tblRolloverModes WHERE Mode <> '0' LIMIT 1";
// With changes since 100, 200 and 300, a period starting at 250 gets the mode of 200.
constexpr const char* kModeOfSql =
    "SELECT Mode FROM tblRolloverModes WHERE CategoryID=? AND Since <= ? ORDER BY Since DESC, ID DESC LIMIT 1";
constexpr const char* kDropModeSql = "DELETE FROM tblRolloverModes WHERE CategoryID=? AND Since=?";
constexpr const char* kAddModeSql = "INSERT INTO tblRolloverModes (CategoryID, Mode, Since) VALUES (?, ?, ?)";
#undef CURRENT_START_SCOPED
#undef CURRENT_START_SHARED

// Text other than "1" or "2" counts as starting fresh. The digits are the enum's values as
// setRolloverMode stores them.
RolloverMode modeOfText(const std::string& text) {
    if (text == "1") return RolloverMode::CarryLeft;
    if (text == "2") return RolloverMode::CarryLeftAndOverspent;
    return RolloverMode::StartFresh;
}

// Binds the account to parameter 1 when the scope is one account's.
Statement scoped(Database* db, const std::optional<std::string>& accountID, const char* scopedSql,
                 const char* sharedSql) {
    // Both texts must use the same parameter numbers for everything but the account, since callers
    // bind the rest without knowing which form was chosen.
    Statement query(db, accountID ? scopedSql : sharedSql);
    if (accountID) query.bindText(1, *accountID);
    return query;
}

} // namespace

// A category with no change at or before the start has the mode StartFresh, and so does one whose
// read fails.
RolloverMode rolloverModeOf(Database* db, int64_t categoryID, double periodStart) {
    Statement query(db, kModeOfSql);
    query.bindInt64(1, categoryID);
    query.bindDouble(2, periodStart);
    const int stepped = query.step();
    if (stepped == SQLITE_ROW) return modeOfText(query.columnText(0));
    readThrough(query, stepped, kWhat);
    return RolloverMode::StartFresh;
}

WriteResult setRolloverMode(Database* db, int64_t categoryID, RolloverMode mode, double periodStart) {
    constexpr const char* what = "Could Not Save Category";
    if (!db || !db->isOpen()) return reportFailure(WriteResult::failed(kNoDatabaseMessage), what);
    SqlTransaction unit(*db);
    if (!unit.isActive()) return reportFailure(unit.began(), what);
    // Removing the row with the same start first makes a second choice within one period replace
    // the first. Deleting no row is a success too, so a first choice passes through here as well.
    Statement drop(db, kDropModeSql);
    drop.bindInt64(1, categoryID);
    drop.bindDouble(2, periodStart);
    WriteResult written = writeResultOf(drop, drop.step());
    if (written) {
        Statement add(db, kAddModeSql);
        add.bindInt64(1, categoryID);
        // Stored as text because the readers compare it with text: modeOfText with "1" and "2",
        // kAnyCarrySql with '0'.
        add.bindText(2, std::to_string(static_cast<int>(mode)));
        add.bindDouble(3, periodStart);
        written = writeResultOf(add, add.step());
        // A key no other device and no undo can hand out again.
        if (written) written = journal::placeAboveRememberedKeys(*db, "tblRolloverModes", db->lastInsertRowId()).result;
    }
    // Reached with a success only when the delete, the insert and the key placement all went
    // through; otherwise the unit is left uncommitted.
    if (written) written = unit.commit();
    return reportFailure(std::move(written), what);
}

BudgetHistory budgetHistory(Database* db, const std::optional<std::string>& accountID) {
    BudgetHistory history;
    std::vector<double> starts;
    Statement periods = scoped(db, accountID, kPeriodsScopedSql, kPeriodsSharedSql);
    // Once a read fails, the && below skips the later ones and the flag stays false. The figures
    // are still built from what was read, so callers must check readThrough before relying on
    // them.
    history.readThrough = readRows(periods, kWhat, [&](const Statement& row) { starts.push_back(row.columnDouble(0)); });

    struct Category {
        int64_t id;
        std::string name;
        int64_t budget;
    };
    std::vector<Category> categories;
    Statement listed = scoped(db, accountID, kCategoriesScopedSql, kCategoriesSharedSql);
    history.readThrough = history.readThrough && readRows(listed, kWhat, [&](const Statement& row) {
        // A budget that cannot be read as an amount counts as 0.
        categories.push_back({row.columnInt64(0), row.columnText(1), centsOf(row.columnText(2)).value_or(0)});
    });

    // Each category's mode changes, in the order they take effect.
    std::map<int64_t, std::vector<std::pair<double, RolloverMode>>> modes;
    Statement chosen(db, kModesSql);
    history.readThrough = history.readThrough && readRows(chosen, kWhat, [&](const Statement& row) {
        modes[row.columnInt64(0)].push_back({row.columnDouble(2), modeOfText(row.columnText(1))});
    });

    // Spent per category name and period (1 = the first period), one statement a period: each
    // reads only its own rows.
    std::map<std::pair<std::string, int64_t>, int64_t> spent;
    for (size_t i = 0; i < starts.size() && history.readThrough; ++i) {
        Statement sums = scoped(db, accountID, kSpentScopedSql, kSpentSharedSql);
        sums.bindDouble(2, starts[i]);
        // The last period has no next start, so its end is a number beyond any date and entries
        // dated ahead count in it.
        sums.bindDouble(3, i + 1 < starts.size() ? starts[i + 1] : 1e300);
        history.readThrough = readRows(sums, kWhat, [&](const Statement& row) {
            spent[{row.columnText(0), static_cast<int64_t>(i + 1)}] = row.columnInt64(1);
        });
    }

    for (const Category& category : categories) {
        CategoryHistory figures{category.id, category.name, {}};
        // A category without changes gets an empty list here, which leaves its periods at
        // StartFresh.
        const auto& changes = modes[category.id];
        int64_t carry = 0;
        for (size_t i = 0; i < starts.size(); ++i) {
            PeriodFigures period;
            period.from = starts[i];
            if (i + 1 < starts.size()) period.to = starts[i + 1];
            // Changes are sorted by start, so the last one not after this period's start stays in
            // force.
            for (const auto& [since, mode] : changes)
                if (since <= period.from) period.mode = mode;
            period.budget = category.budget;
            // Points into the vector, so it must be used before the push_back below, which can
            // move the elements. The mode of the receiving period decides, not that of the
            // previous one. Budget 10000 and spent 12000 leave -2000: CarryLeft brings in 0,
            // CarryLeftAndOverspent -2000. If 7000 is spent next, the latter carries 10000 - 2000
            // - 7000 = 1000 onward.
            const PeriodFigures* previous = figures.periods.empty() ? nullptr : &figures.periods.back();
            if (previous && period.mode != RolloverMode::StartFresh)
                carry = period.mode == RolloverMode::CarryLeft ? std::max<int64_t>(0, previous->left()) : previous->left();
            else
                carry = 0;
            period.carry = carry;
            // The grouped sums have no row for a category without spending in the period, hence
            // the 0.
            const auto found = spent.find({category.name, static_cast<int64_t>(i + 1)});
            period.spent = found == spent.end() ? 0 : found->second;
            figures.periods.push_back(period);
        }
        history.categories.push_back(std::move(figures));
    }
    return history;
}

std::map<int64_t, int64_t> currentCarries(Database* db, const std::optional<std::string>& accountID) {
    std::map<int64_t, int64_t> carries;
    // A cheap test that spares the whole history when no stored mode carries. The map is then
    // empty, which callers must read as 0 for each category.
    Statement any(db, kAnyCarrySql);
    const int stepped = any.step();
    if (stepped != SQLITE_ROW) {
        readThrough(any, stepped, kWhat);
        return carries;
    }
    // The loop's reference to the member keeps the whole temporary history alive until the loop
    // ends.
    for (const CategoryHistory& category : budgetHistory(db, accountID).categories)
        if (!category.periods.empty()) carries[category.categoryID] = category.periods.back().carry;
    return carries;
}

std::string budgetHistoryCsv(const BudgetHistory& history) {
    auto quoted = [](const std::string& text) {
        std::string field = "\"";
        // A quote inside a field is doubled, so a"b becomes "a""b".
        for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
        return field + "\"";
    };
    auto date = [](double value) { return format::dateText(value, format::DateStyle::Short, format::DateStyle::Short); };
    auto money = [](int64_t cents) {
        // The sign is written apart because -5 / 100 is 0 and would lose it: -5 cents gives
        // "-0.05".
        const int64_t size = cents < 0 ? -cents : cents;
        return std::string(cents < 0 ? "-" : "") + std::to_string(size / 100) + "." + (size % 100 < 10 ? "0" : "") +
               std::to_string(size % 100);
    };
    std::string text = kBudgetHistoryCsvHeader;
    for (const CategoryHistory& category : history.categories)
        for (const PeriodFigures& period : category.periods) {
            // Skips the current period, and guards the dereference of its end below.
            if (!period.to) continue;
            text += quoted(date(period.from)) + "," + quoted(date(*period.to)) + "," + quoted(category.name) + "," +
                    quoted(money(period.budget)) + "," + quoted(money(period.carry)) + "," +
                    quoted(money(period.spent)) + "," + quoted(money(period.left())) + "\r\n";
        }
    return text;
}

} // namespace brindlet::reports
