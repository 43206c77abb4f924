#pragma once

#include "db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::reports {

// Find: the entries of the whole register that match what the user typed and the filters chosen.
//
// Words match the start of a word in the payee, memo, category, subcategory or cheque number,
// through the full-text index tblEntrySearch that triggers keep in step with
// tblTransactions (the upgrade makes both, core/DatabaseUpgrade.cpp). A word that reads as
// a number in the user's locale matches an entry of that amount, spend or earn, whatever its sign;
// digits alone also start a word as above (a cheque number). Every word must match; a word without
// a letter or digit is no word. Without words, the filters alone choose.

// Whether an entry must be cleared, pending, or either.
enum class ClearedFilter { Any, Cleared, Pending };

struct FindQuery {
    std::string words;
    std::optional<double> from; // date values, both ends included
    std::optional<double> to;
    std::optional<std::string> category; // a category name, spend or earn
    ClearedFilter cleared = ClearedFilter::Any;
    std::optional<std::string> accountID; // none: every account
    // What the charts list behind a bar or slice: spendings or earnings only, and no transfers.
    std::optional<bool> earnings;
    bool withoutTransfers = false;
};

struct FindResult {
    std::vector<int64_t> keys; // every match, the newest entry date first
    int64_t totalCents = 0;    // earnings less spendings of the matches
    bool totalTooLarge = false;
    bool readThrough = true; // false when a read failed part way (reported as "Could Not Read Entries")
};

// The full-text match expression for the typed words in the user's locale, or "" when no word is
// left once punctuation is dropped. Each word is quoted, so nothing the user types is read as the
// index's own syntax.
std::string matchExpression(const std::string& words, const std::string& locale);

// Every entry that meets the query, read in one statement.
FindResult findEntries(Database* db, const FindQuery& query, const std::string& locale);

// The names of every category, spend and earn, of every account, once each and in order: the choices
// of the category filter.
std::vector<std::string> categoryNames(Database* db);

} // namespace brindlet::reports
