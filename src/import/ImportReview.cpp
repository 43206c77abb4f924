/*
 * Compares the rows of an import with the ledger and decides which are new, perhaps known or
 * duplicates, then keeps totals and missing categories in step with the rows the user includes.
 * Rows and listed categories are added first; finish() then numbers equal rows, pairs exact
 * matches, pairs near ones among what is left, and counts the new rows. Vectors parallel to rows_
 * carry each row's day, folded payee and counts from one step to the next, and a set of claimed
 * ledger keys keeps one entry from answering for two rows. setIncluded(), mapCategory() and
 * categoryOf() work on what finish() has set up.
 */
#include "ImportReview.h"

#include "Folding.h"
#include "format/Formatters.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace brindlet::importing {
namespace {

// An entry may lie this many days before or after a row and still be its possible match.
constexpr int64_t kNearDays = 3;
// The rows of about a month are looked up together.
constexpr int64_t kDaysAsked = 31;
// Counted in code points, not bytes; it caps the work of payeeEdits at a table of 64 by 64.
constexpr size_t kComparedLength = 64;
// Marks a category or subcategory that is not missing; no position in missing_ can reach this
// value.
constexpr size_t kNone = static_cast<size_t>(-1);

// Gives ledger entries the sign convention of ImportRow::cents, negative for a spend, so the two
// can be compared directly.
int64_t signedCents(const LedgerEntry& entry) {
    const int64_t cents = ledgerCents(entry.amount);
    return entry.income == "1" ? cents : -cents;
}

// The payee the ledger gives the half of a transfer in the row's account.
std::string fingerprintPayee(const ImportRow& row) {
    if (!row.transferAccount) return foldText(row.payee);
    // The sign gives the direction: -5000 with the other account Savings is compared as "To
    // Savings", a positive amount as "From Savings".
    return foldText((row.cents < 0 ? "To " : "From ") + *row.transferAccount);
}

// A fingerprint without its account (the rows are looked at one account at a time).
using Fingerprint = std::tuple<int64_t, int64_t, std::string_view>; // day, cents, folded payee

ImportMessage message(const char* text, std::vector<std::string> parts = {}) { return {text, std::move(parts)}; }

} // namespace

// Counts the insertions, deletions, replacements and neighbour swaps that turn one text into the
// other, looking only at the first kComparedLength code points. "marekt" and "market" are one edit
// apart, since the swap of two neighbours counts once.
size_t payeeEdits(std::string_view foldedA, std::string_view foldedB) {
    std::u32string a = codePoints(foldedA), b = codePoints(foldedB);
    a.resize(std::min(a.size(), kComparedLength));
    b.resize(std::min(b.size(), kComparedLength));
    // Edits with neighbours swapped counting one (optimal string alignment), three rows at a time.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    // Row zero of the table: reaching the first j characters from an empty text takes j
    // insertions.
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // A swap uses up two characters on both sides, so it builds on the row two back, which
            // is why before is kept.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The two swaps rotate the rows without copying. The row just finished ends up in
        // previous, which is why the result is read from there, and the oldest becomes current, to
        // be overwritten in full.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

// An empty payee contradicts nothing and so counts as similar. Otherwise one text must contain the
// other or be only a few edits away.
bool similarPayees(std::string_view foldedA, std::string_view foldedB) {
    if (foldedA.empty() || foldedB.empty() || foldedA == foldedB) return true;
    const std::string_view shorter = foldedA.size() < foldedB.size() ? foldedA : foldedB;
    const std::string_view longer = foldedA.size() < foldedB.size() ? foldedB : foldedA;
    // The minimum of three characters keeps a very short payee from matching every text it happens
    // to occur in.
    if (codePoints(shorter).size() >= 3 && longer.find(shorter) != std::string_view::npos) return true;
    const size_t longerLength = std::min(codePoints(longer).size(), kComparedLength);
    // Fewer than a quarter of the longer text may differ: at 12 characters 2 edits pass (8 < 12)
    // and 3 do not (12 < 12 fails). The length is capped as in payeeEdits, so characters beyond
    // the cut do not loosen the limit.
    return payeeEdits(foldedA, foldedB) * 4 < longerLength;
}

// What the review works out per row before it decides.
struct ImportReview::Index {
    explicit Index(const std::string& timeZone) : calendar(timeZone) {}

    LocalCalendar calendar;
    // These vectors run parallel to rows_: add() appends to days and payees, finish() sizes
    // occurrence and inLedger.
    std::vector<int64_t> days;
    std::vector<std::string> payees;
    // How many rows of the file up to this one share its fingerprint, and how many entries of the
    // ledger have it.
    std::vector<int64_t> occurrence;
    std::vector<int64_t> inLedger;
    // The entries paired with a row.
    std::set<int64_t> claimed;

    // The result holds a view into payees, so it must not be kept across an add(), which may move
    // the texts.
    Fingerprint fingerprint(size_t row, int64_t cents) const { return {days[row], cents, payees[row]}; }
};

// Rows of one account close enough in days to be looked up together, in file order.
struct ImportReview::Run {
    std::vector<size_t> rows;
    int64_t firstDay;
    int64_t lastDay;
};

// The index reads the time zone from options_, not from the parameter, which has been moved from
// by then; options_ must therefore stay declared before index_.
ImportReview::ImportReview(LedgerLookup& ledger, ReviewOptions options)
    : ledger_(ledger), options_(std::move(options)), index_(std::make_unique<Index>(options_.timeZone)) {}

ImportReview::~ImportReview() = default;

// Only saves reallocations; more or fewer rows may follow.
void ImportReview::reserve(size_t rows) {
    rows_.reserve(rows);
    index_->days.reserve(rows);
    index_->payees.reserve(rows);
}

void ImportReview::add(ImportRow row) {
    ReviewRow review;
    // Taken before the row is moved away on the next line; from there on only review.row may be
    // read.
    review.account = row.account.value_or(options_.chosenAccount);
    review.row = std::move(row);
    index_->days.push_back(index_->calendar.dayOf(review.row.createdate));
    index_->payees.push_back(fingerprintPayee(review.row));
    rows_.push_back(std::move(review));
}

// Only finish() looks at this list, so categories must be added before it is called.
void ImportReview::addListedCategory(const FileCategory& category) { listed_.push_back(category); }

// Needs every row to have been added. The steps build on each other: numbering, then duplicates,
// then possibles, then missing categories, then the counts.
void ImportReview::finish() {
    Index& index = *index_;
    index.occurrence.assign(rows_.size(), 0);
    index.inLedger.assign(rows_.size(), 0);
    std::map<std::string, std::vector<size_t>> byAccount;
    for (size_t i = 0; i < rows_.size(); ++i) byAccount[rows_[i].account].push_back(i);
    for (auto& [account, sorted] : byAccount) {
        // By fingerprint, then file order: equal fingerprints follow each other, counted in turn.
        std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
            // The day leads the fingerprint, so this order is also by day, which runsOf() relies
            // on. The row number comes last to keep equal rows in file order.
            return std::tuple(index.fingerprint(a, rows_[a].row.cents), a) <
                   std::tuple(index.fingerprint(b, rows_[b].row.cents), b);
        });
        for (size_t at = 0; at < sorted.size(); ++at) {
            // Equal rows are numbered 1, 2, 3 and so on, so two identical purchases in the file
            // need two entries in the ledger before both count as duplicates.
            const bool same = at > 0 && index.fingerprint(sorted[at], rows_[sorted[at]].row.cents) ==
                                            index.fingerprint(sorted[at - 1], rows_[sorted[at - 1]].row.cents);
            index.occurrence[sorted[at]] = same ? index.occurrence[sorted[at - 1]] + 1 : 1;
        }
    }
    // Every duplicate first, so a near entry is never given to a row while a later row has it exactly.
    for (const auto& [account, sorted] : byAccount) decideDuplicates(account, sorted);
    for (const auto& [account, sorted] : byAccount) decidePossibles(account, sorted);

    totals_.clear();
    includedCount_ = 0;
    // Possible matches start out excluded like duplicates; the user can take them in with
    // setIncluded().
    for (ReviewRow& row : rows_) row.included = row.verdict == Verdict::New;
    // Must run before the counting below, because count() reads missingOfRow_ and updates the
    // entries of missing_.
    listMissingCategories();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].included) count(i, +1);
}

// Expects the rows by ascending day. A run starting on day 100 takes rows up to day 130, and one
// on day 131 opens the next. Its first row always fits, so each turn of the outer loop moves on.
std::vector<ImportReview::Run> ImportReview::runsOf(const std::vector<size_t>& sorted) const {
    const auto& days = index_->days;
    std::vector<Run> runs;
    for (size_t first = 0; first < sorted.size();) {
        Run run{{}, days[sorted[first]], days[sorted[first]]};
        size_t last = first;
        while (last < sorted.size() && days[sorted[last]] < run.firstDay + kDaysAsked) {
            run.lastDay = days[sorted[last]];
            run.rows.push_back(sorted[last++]);
        }
        // Back to file order, so that where several rows could take the same ledger entry, the
        // earlier one in the file gets it.
        std::sort(run.rows.begin(), run.rows.end());
        runs.push_back(std::move(run));
        first = last;
    }
    return runs;
}

// The nth row with a fingerprint is paired with the nth ledger entry that has it. Equal rows share
// a day and so fall into one run, and their differing numbers keep them from sharing an entry.
void ImportReview::decideDuplicates(const std::string& account, const std::vector<size_t>& sorted) {
    Index& index = *index_;
    for (const Run& run : runsOf(sorted)) {
        std::vector<LedgerEntry> entries = ledger_.entriesBetween(account, index.calendar.startOfDay(run.firstDay),
                                                                  index.calendar.startOfDay(run.lastDay + 1));
        // Sorting by key makes the pairing independent of the order in which the ledger answers.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        std::vector<std::string> payees;
        payees.reserve(entries.size());
        for (const LedgerEntry& entry : entries) payees.push_back(foldText(entry.payee));
        // The keys hold views into payees, so this map is filled only after that vector is
        // complete.
        std::map<Fingerprint, std::vector<size_t>> exact;
        for (size_t e = 0; e < entries.size(); ++e)
            exact[{index.calendar.dayOf(entries[e].createdate), signedCents(entries[e]), payees[e]}].push_back(e);
        for (const size_t i : run.rows) {
            ReviewRow& row = rows_[i];
            const auto found = exact.find(index.fingerprint(i, row.row.cents));
            const int64_t held = found == exact.end() ? 0 : static_cast<int64_t>(found->second.size());
            const int64_t number = index.occurrence[i];
            index.inLedger[i] = held;
            // With 1 entry held, row number 2 is left for decidePossibles(); inLedger is already
            // noted for its reason text.
            if (held < number) continue;
            row.verdict = Verdict::Duplicate;
            // The entry is copied because entries lives only for this run, while the row keeps
            // what it resembles.
            row.resembles =
                std::make_shared<const LedgerEntry>(entries[found->second[static_cast<size_t>(number - 1)]]);
            index.claimed.insert(row.resembles->key);
            row.reason = held == 1 && number == 1
                             ? message(QT_TRANSLATE_NOOP("Brindlet", "Already in the ledger: an entry of this "
                                                                     "account, day, amount and payee."))
                             : message(QT_TRANSLATE_NOOP("Brindlet", "Already in the ledger. Entries of this account, "
                                                                     "day, amount and payee: %1 in the ledger; this "
                                                                     "is number %2 in the file."),
                                       {std::to_string(held), std::to_string(number)});
        }
    }
}

// Looks for near matches for the rows that decideDuplicates() left. Amount and side must agree
// exactly; day and payee may differ a little. Rows choose in file order, each taking the best
// entry still unclaimed.
void ImportReview::decidePossibles(const std::string& account, const std::vector<size_t>& sorted) {
    Index& index = *index_;
    const std::string locale = options_.locale.empty() ? format::deviceLocale() : options_.locale;
    struct Candidate {
        const LedgerEntry* entry;
        int64_t day;
        std::string payee;
    };
    for (const Run& run : runsOf(sorted)) {
        // Widened by kNearDays at both ends, so rows at the edge of a run see all their
        // neighbours. Runs can therefore fetch the same entry twice, and claimed stops a second
        // pairing. The vector must stay unchanged below, as the candidates point into it.
        const std::vector<LedgerEntry> entries =
            ledger_.entriesBetween(account, index.calendar.startOfDay(run.firstDay - kNearDays),
                                   index.calendar.startOfDay(run.lastDay + kNearDays + 1));
        std::unordered_map<int64_t, std::vector<Candidate>> byCents;
        for (const LedgerEntry& entry : entries)
            byCents[signedCents(entry)].push_back(
                {&entry, index.calendar.dayOf(entry.createdate), foldText(entry.payee)});
        for (const size_t i : run.rows) {
            ReviewRow& row = rows_[i];
            if (row.verdict == Verdict::Duplicate) continue;
            const Candidate* best = nullptr;
            std::tuple<int64_t, size_t, int64_t> bestScore{};
            if (const auto same = byCents.find(row.row.cents); same != byCents.end())
                for (const Candidate& candidate : same->second) {
                    const int64_t apart = std::abs(candidate.day - index.days[i]);
                    if (apart > kNearDays || index.claimed.count(candidate.entry->key) ||
                        !similarPayees(index.payees[i], candidate.payee))
                        continue;
                    // Compared from left to right: fewer days apart wins, then fewer edits, then
                    // the lower key. An entry 1 day away with 2 edits beats one 2 days away with
                    // the same payee.
                    const std::tuple<int64_t, size_t, int64_t> score{
                        apart, payeeEdits(index.payees[i], candidate.payee), candidate.entry->key};
                    if (!best || score < bestScore) best = &candidate, bestScore = score;
                }
            if (best) {
                row.verdict = Verdict::Possible;
                row.resembles = std::make_shared<const LedgerEntry>(*best->entry);
                // Claimed at once, so later rows of this run or another cannot resemble the same
                // entry.
                index.claimed.insert(best->entry->key);
                const std::string date = format::dateText(best->entry->createdate, format::DateStyle::Medium,
                                                          format::DateStyle::None, locale);
                row.reason = best->entry->payee.empty()
                                 ? message(QT_TRANSLATE_NOOP("Brindlet", "Perhaps already in the ledger: its entry of "
                                                                         "%1 has the same amount and no payee."),
                                           {date})
                                 : message(QT_TRANSLATE_NOOP("Brindlet", "Perhaps already in the ledger: its entry of "
                                                                         "%1 for \"%2\" has the same amount and a "
                                                                         "similar payee."),
                                           {date, best->entry->payee});
            } else if (index.inLedger[i] == 0) {
                row.reason = message(QT_TRANSLATE_NOOP("Brindlet", "New: the ledger holds no entry of this account, "
                                                                   "day, amount and payee."));
            } else {
                // The ledger has such entries, but earlier rows of the file took them all: with 1
                // held, the second equal row ends here.
                row.reason = message(QT_TRANSLATE_NOOP("Brindlet", "New. Entries of this account, day, amount and "
                                                                   "payee: %1 in the ledger; this is number %2 in the "
                                                                   "file."),
                                     {std::to_string(index.inLedger[i]), std::to_string(index.occurrence[i])});
            }
        }
    }
}

// Lists each category the ledger lacks once, and notes for each row which entries of that list it
// depends on. A row can depend on two, its category and its subcategory.
void ImportReview::listMissingCategories() {
    missing_.clear();
    missingOfRow_.assign(rows_.size(), {kNone, kNone});
    // Asked of the ledger once per account, side, category and subcategory; the texts are the rows'
    // own (or the listed categories'), which stay in place.
    using Asked = std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>;
    // Keyed by views to spare copies. It remembers answers per account, while listed below merges
    // accounts when categories are shared, so several questions can lead to one entry.
    std::map<Asked, size_t> answers;
    std::map<std::tuple<std::string, std::string, std::string, std::string>, size_t> listed;
    // Static because views of it are stored in answers; a temporary empty string would leave them
    // dangling.
    static const std::string kNoSubcategory;
    auto missingEntry = [&](const std::string& account, const std::string& income, const std::string& category,
                            const std::string& subcategory) {
        const Asked asked{account, income, category, subcategory};
        if (const auto known = answers.find(asked); known != answers.end()) return known->second;
        size_t at = kNone;
        // A row without a category is listed as missing too, without asking the ledger, so the
        // user can map it.
        if (category.empty() || !ledger_.hasCategory(account, income, category, subcategory)) {
            const auto key =
                std::tuple(options_.sharedCategories ? std::string() : account, income, category, subcategory);
            auto found = listed.find(key);
            if (found == listed.end()) {
                // The size before push_back is the position of the entry added on the next line.
                found = listed.emplace(key, missing_.size()).first;
                missing_.push_back({std::get<0>(key), income, category, subcategory, 0, 0, std::nullopt});
            }
            at = found->second;
        }
        answers.emplace(asked, at);
        return at;
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ImportRow& row = rows_[i].row;
        // A transfer has no category to look up and keeps kNone for both places.
        if (row.transferAccount) continue;
        const std::string& account = rows_[i].account;
        const size_t category = missingEntry(account, row.income, row.category, kNoSubcategory);
        const size_t subcategory = row.category.empty() || row.subcategory.empty()
                                       ? kNone
                                       : missingEntry(account, row.income, row.category, row.subcategory);
        missingOfRow_[i] = {category, subcategory};
        for (const size_t at : {category, subcategory})
            if (at != kNone) ++missing_[at].rows;
    }
    // Done after the rows, so entries that only the file's category list names follow those that
    // rows use, and their row count stays 0. They are looked up in the chosen account.
    for (const FileCategory& category : listed_) {
        if (category.category.empty()) continue;
        missingEntry(options_.chosenAccount, category.income, category.category, kNoSubcategory);
        if (!category.subcategory.empty())
            missingEntry(options_.chosenAccount, category.income, category.category, category.subcategory);
    }
}

// Adds a row to the running figures with sign +1 and takes it out with -1, so each call must match
// a real change of included.
void ImportReview::count(size_t row, int sign) {
    const ReviewRow& review = rows_[row];
    totals_[review.account] += sign * review.row.cents;
    // A transfer moves the other account the opposite way: -5000 here is +5000 there.
    if (review.row.transferAccount) totals_[*review.row.transferAccount] -= sign * review.row.cents;
    // Goes through int64_t because sign can be -1 and size_t is unsigned.
    includedCount_ = static_cast<size_t>(static_cast<int64_t>(includedCount_) + sign);
    for (const size_t at : {missingOfRow_[row].first, missingOfRow_[row].second})
        if (at != kNone)
            missing_[at].includedRows = static_cast<size_t>(static_cast<int64_t>(missing_[at].includedRows) + sign);
}

void ImportReview::setIncluded(size_t row, bool included) {
    // Ignoring an unchanged state is what keeps a repeated call from counting the row twice.
    if (row >= rows_.size() || rows_[row].included == included) return;
    rows_[row].included = included;
    count(row, included ? +1 : -1);
}

// An empty category takes an earlier mapping back. Rows are not touched; categoryOf() applies the
// mapping when asked.
void ImportReview::mapCategory(size_t missing, std::string category, std::string subcategory) {
    if (missing >= missing_.size()) return;
    if (category.empty())
        missing_[missing].mappedTo.reset();
    else
        missing_[missing].mappedTo = std::make_pair(std::move(category), std::move(subcategory));
}

// The row number is not checked and must be below the number of rows, and finish() must have run.
std::pair<std::string, std::string> ImportReview::categoryOf(size_t row) const {
    const ImportRow& imported = rows_[row].row;
    const auto [category, subcategory] = missingOfRow_[row];
    // The subcategory's mapping is tried first, as the more specific one, then that of the whole
    // category.
    for (const size_t at : {subcategory, category}) {
        if (at == kNone || !missing_[at].mappedTo) continue;
        const auto& [mappedCategory, mappedSubcategory] = *missing_[at].mappedTo;
        // A mapping without a subcategory keeps the row's own: Food:Groceries, with Food mapped to
        // Household alone, becomes Household:Groceries.
        return {mappedCategory, mappedSubcategory.empty() ? imported.subcategory : mappedSubcategory};
    }
    return {imported.category, imported.subcategory};
}

} // namespace brindlet::importing
