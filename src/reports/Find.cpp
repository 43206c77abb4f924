/*
 * Finds register entries by typed words and filters, and lists category names for the filter. The
 * typed words become one full-text expression; if it comes out empty, findEntries runs the
 * statement that leaves the index out. Both statements share one set of numbered filter
 * parameters, so the same binding code serves either. The rows are then stepped once, gathering
 * keys and a signed total together.
 */
#include "Find.h"

#include "format/Formatters.h"
#include "records/Record.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace brindlet::reports {
namespace {

// The filters as parameters 2 to 8: an unset one is NULL and lets every row through.
#define FIND_FILTERS                                                                                                   \
    "(?2 IS NULL OR t.date >= ?2) AND (?3 IS NULL OR t.date <= ?3) AND (?4 IS NULL OR t.category = ?4) AND "           \
    "(?5 IS NULL OR (COALESCE(t.reconcile,'0') = '1') = ?5) AND (?6 IS NULL OR t.AccountID = ?6) AND "            \
    "(?7 IS NULL OR t.Income = ?7) AND (?8 IS NULL OR NOT (t.category = 'Account' AND t.subcategory = 'Transfer')) "
// Column 0 is the key and column 1 the signed amount, earnings positive and all else negative;
// findEntries reads them by these positions.
#define FIND_COLUMNS "SELECT t.ID, CASE t.income WHEN '1' THEN cents(t.amount) ELSE -cents(t.amount) END "
// The ID settles the order of entries that share a date.
#define FIND_ORDER "ORDER BY t.date DESC, t.ID DESC"

constexpr const char* kFindWordsSql = FIND_COLUMNS "FROM tblEntrySearch s JOIN tblTransactions t ON t.ID = "
                                                   "s.rowid WHERE tblEntrySearch MATCH ?1 AND " FIND_FILTERS
                                                       FIND_ORDER;
// Has no ?1, yet the explicit numbers keep the filters at 2 to 8 here too.
constexpr const char* kFindFiltersSql = FIND_COLUMNS "FROM tblTransactions t WHERE " FIND_FILTERS FIND_ORDER;

#undef FIND_FILTERS
#undef FIND_COLUMNS
#undef FIND_ORDER

// Leaves out the index's cents column: otherwise the prefix 12 would also match an amount of 1250
// cents.
constexpr const char* kTextColumns = "{PAYEE MEMO category subcategory checknum}";

// Whether a word holds anything the index keeps: a letter or digit (any byte past ASCII may be one).
bool hasWordCharacter(const std::string& word) {
    // The bytes are taken as unsigned because isalnum is undefined for negative values and the
    // test against 0x80 would never hold for them.
    for (unsigned char c : word)
        if (std::isalnum(c) || c >= 0x80) return true;
    return false;
}

std::string quoted(const std::string& word) {
    std::string text = "\"";
    for (char c : word) {
        // A quote inside a quoted string is written twice, so 5"x becomes "5""x" and can't end the
        // string early.
        if (c == '"') text += '"';
        text += c;
    }
    return text + "\"";
}

} // namespace

std::string matchExpression(const std::string& words, const std::string& locale) {
    std::istringstream in(words);
    std::string word, expression;
    while (in >> word) {
        // A lone "&" adds no term, so it neither narrows the search nor makes it fail.
        if (!hasWordCharacter(word)) continue;
        std::string term = std::string(kTextColumns) + " : " + quoted(word) + "*";
        if (const std::optional<double> number = format::readLocaleNumber(word, locale)) {
            // The sign is dropped before rounding to cents, so a word read as -12.5 looks for
            // 1250.
            const double cents = std::round(std::fabs(*number) * 100);
            const std::string amount = "cents : \"" + std::to_string(static_cast<int64_t>(cents)) + "\"";
            // Digits alone may be a cheque number too; a sign or a separator makes it an amount only.
            const bool digitsOnly = word.find_first_not_of("0123456789") == std::string::npos;
            if (cents < 9e15) term = digitsOnly ? "(" + term + ") OR " + amount : amount;
        }
        // The parentheses around each term keep an OR inside it from mixing with the ANDs: 120
        // gives ((text term) OR cents : "12000").
        if (!expression.empty()) expression += " AND ";
        expression += "(" + term + ")";
    }
    return expression;
}

FindResult findEntries(Database* db, const FindQuery& query, const std::string& locale) {
    FindResult result;
    const std::string match = matchExpression(query.words, locale);
    Statement find(db, match.empty() ? kFindFiltersSql : kFindWordsSql);
    if (!match.empty()) find.bindText(1, match);
    // A parameter left unbound is NULL in SQLite, which is how an unset filter lets every row
    // through.
    if (query.from) find.bindDouble(2, *query.from);
    if (query.to) find.bindDouble(3, *query.to);
    if (query.category) find.bindText(4, *query.category);
    // Compared with a 0 or 1 from SQL, where a missing reconcile value counts as '0' and so as
    // pending.
    if (query.cleared != ClearedFilter::Any) find.bindInt(5, query.cleared == ClearedFilter::Cleared ? 1 : 0);
    if (query.accountID) find.bindText(6, *query.accountID);
    if (query.earnings) find.bindText(7, *query.earnings ? "1" : "0");
    if (query.withoutTransfers) find.bindInt(8, 1);
    int stepped;
    while ((stepped = find.step()) == SQLITE_ROW) {
        result.keys.push_back(find.columnInt64(0));
        // On overflow the stored sum has wrapped, so totalCents means nothing once totalTooLarge
        // is set; the keys go on being collected.
        if (__builtin_add_overflow(result.totalCents, find.columnInt64(1), &result.totalCents))
            result.totalTooLarge = true;
    }
    // The last step's result tells a finished read from a failed one; keys read before a failure
    // stay in the result.
    result.readThrough = brindlet::readThrough(find, stepped, "Could Not Read Entries");
    return result;
}

std::vector<std::string> categoryNames(Database* db) {
    std::vector<std::string> names;
    Statement query(db, "SELECT DISTINCT category FROM tblCategories WHERE category IS NOT NULL ORDER BY category");
    int stepped;
    while ((stepped = query.step()) == SQLITE_ROW) names.push_back(query.columnText(0));
    brindlet::readThrough(query, stepped, "Could Not Read Categories");
    return names;
}

} // namespace brindlet::reports
