#pragma once

// What of an import is new: every row the reader gives is held with its verdict (new, duplicate,
// possible duplicate) and the reason; the user flips rows, the totals per account follow, and the
// categories the ledger lacks are listed, each to be made or mapped onto one it has.
//
//     SqlLedgerLookup ledger(db);                 // the caller's LedgerLookup, on the working file
//     ImportReview review(ledger, {.chosenAccount = "Main",
//                                  .sharedCategories = settings.categoryScope() == CategoryScope::Shared});
//     review.reserve(reader.surveyed().records);
//     reader.readRows([&](ImportRow&& row) { review.add(std::move(row)); return true; });
//     review.finish();                             // asks the ledger, decides every row
//     review.setIncluded(3, true);                 // the user ticks a possible duplicate
//     for (size_t i = 0; i < review.rows().size(); ++i)
//         if (review.rows()[i].included) write(review.rows()[i], review.categoryOf(i));
//
// Duplicates. A row's fingerprint is its account, its local day, its amount in cents (signed: a
// spend is negative) and its payee folded (foldText: case folded, only letters, marks and digits;
// a transfer's payee is the ledger's "To "/"From " and the other account). A row is a duplicate when
// the ledger already holds at least as many entries with its fingerprint as the file has up to and
// including it: a second import of a file adds nothing, and of two equal coffees on one day both
// are kept when the ledger holds neither (and one when it holds one). Each duplicate is paired with
// one such entry of the ledger, which no other row can then resemble.
//
// Possible duplicates. A row that is no duplicate resembles an entry of the ledger of the same
// account and amount, at most 3 days apart, with a similar payee (similarPayees), that no other row
// is paired with: the closest in days, then in payee, then the oldest entry. Looked for only after
// every duplicate is known, in file order, so an entry serves one row at most.
//
// Duplicates and possible duplicates start unticked, new rows ticked.

#include "ImportReader.h"
#include "ImportRow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlet::importing {

// An entry of the ledger, as the review compares and shows it.
struct LedgerEntry {
    int64_t key = 0;
    double createdate = 0;
    std::string amount;
    std::string income;
    std::string payee;
    std::string memo;
    std::string category;
    std::string subcategory;
    bool operator==(const LedgerEntry& other) const = default;
};

// What the review asks of the ledger. The caller answers from the working file.
class LedgerLookup {
public:
    virtual ~LedgerLookup() = default;
    // The entries of the account of this name dated from `from` up to, not including, `to`, in any
    // order (one statement: ... FROM tblTransactions WHERE AccountID=? AND date>=? AND date<?).
    // The review asks once for each month of the file and account, with three days on each side.
    virtual std::vector<LedgerEntry> entriesBetween(const std::string& account, double from, double to) = 0;
    // Whether the ledger has the category of that side ("0" spend, "1" earn) when `subcategory`
    // is "", or that subcategory under it; for entries of the account of this name, under the
    // category scope the caller applies.
    virtual bool hasCategory(const std::string& account, const std::string& income, const std::string& category,
                             const std::string& subcategory) = 0;
};

// Folded payees (foldText of Folding.h) that may name the same payee: equal; one of them empty
// (nothing tells them apart); one held in the other and at least 3 characters long ("rewe" and
// "rewemarktgmbh", a bank's longer form); or fewer edits (a character more, less or changed, or
// two neighbours swapped) than one in four characters of the longer one ("amazon" and "amazn",
// not "rent" and "tent").
bool similarPayees(std::string_view foldedA, std::string_view foldedB);
// The number of such edits between two folded texts (of their first 64 characters).
size_t payeeEdits(std::string_view foldedA, std::string_view foldedB);

enum class Verdict { New, Duplicate, Possible };

struct ReviewRow {
    ImportRow row;
    // The row's account, or the chosen one.
    std::string account;
    Verdict verdict = Verdict::New;
    // Why, for the user (ImportMessage::shown()).
    ImportMessage reason;
    // The ledger's entry it duplicates or may duplicate; none for a new row.
    std::shared_ptr<const LedgerEntry> resembles;
    // Ticked: it will be written.
    bool included = true;
};

// A category or subcategory that rows use (or a QIF category list names) and the ledger lacks.
struct MissingCategory {
    // The account whose categories it belongs to; "" when all accounts share categories.
    std::string account;
    std::string income;
    std::string category;
    // "" for the category itself; else a subcategory under `category` (which may exist).
    std::string subcategory;
    size_t rows = 0;
    size_t includedRows = 0;
    // The existing category and subcategory the user chose for it instead of making it.
    std::optional<std::pair<std::string, std::string>> mappedTo;
    bool operator==(const MissingCategory& other) const = default;
};

struct ReviewOptions {
    // The account of the rows that name none.
    std::string chosenAccount = {};
    // The category scope is CategoryScope::Shared (core/Settings): categories are shared by all accounts.
    bool sharedCategories = false;
    // For the dates in the reasons (an ICU locale name) and the local days (an ICU zone name);
    // empty: the user's own.
    std::string locale = {};
    std::string timeZone = {};
};

class ImportReview {
public:
    ImportReview(LedgerLookup& ledger, ReviewOptions options);
    ~ImportReview();

    // Room for as many rows as the survey counted (ImportSurvey::records), so they are not moved
    // as they arrive.
    void reserve(size_t rows);
    // Takes the rows in file order, as the reader hands them.
    void add(ImportRow row);
    // A category of the file's category list, to be listed when the ledger lacks it.
    void addListedCategory(const FileCategory& category);
    // Asks the ledger and decides every row; then the rows, totals and categories are ready.
    void finish();

    const std::vector<ReviewRow>& rows() const { return rows_; }
    void setIncluded(size_t row, bool included);
    size_t includedCount() const { return includedCount_; }
    // The balance change the ticked rows make, in cents, per account (a transfer moves its amount
    // from one account to the other).
    const std::map<std::string, int64_t>& totals() const { return totals_; }

    const std::vector<MissingCategory>& missingCategories() const { return missing_; }
    // Uses an existing category (and subcategory, or "" for the row's own) for the rows of a
    // missing one: a subcategory's choice for its rows, a category's for its other rows. An empty
    // category takes the choice back: the missing one is made.
    void mapCategory(size_t missing, std::string category, std::string subcategory);
    // The category and subcategory row `row` is to be written with.
    std::pair<std::string, std::string> categoryOf(size_t row) const;

private:
    struct Index;
    struct Run;

    std::vector<Run> runsOf(const std::vector<size_t>& sorted) const;
    void decideDuplicates(const std::string& account, const std::vector<size_t>& sorted);
    void decidePossibles(const std::string& account, const std::vector<size_t>& sorted);
    void listMissingCategories();
    void count(size_t row, int sign);

    LedgerLookup& ledger_;
    ReviewOptions options_;
    std::unique_ptr<Index> index_;
    std::vector<ReviewRow> rows_;
    std::vector<FileCategory> listed_;
    std::map<std::string, int64_t> totals_;
    size_t includedCount_ = 0;
    std::vector<MissingCategory> missing_;
    // Per row, the missing category and subcategory it uses (npos for none).
    std::vector<std::pair<size_t, size_t>> missingOfRow_;
};

} // namespace brindlet::importing
