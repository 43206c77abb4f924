// What of an import is new: duplicates by fingerprint and count, possible duplicates near by,
// the rows flipped and the totals that follow, and the categories the ledger lacks.
#include "ImportTestSupport.h"

#include "import/ImportReview.h"

#include <set>

using namespace brindlet::importing;
using namespace brindlet::importing::test;

namespace {

constexpr double kDay = 86400;
constexpr double kApril3 = 1712102400; // 2024-04-03 00:00 UTC
constexpr const char* kChosen = "Main";

// A ledger held in memory that answers as the working file will.
class FakeLedger final : public LedgerLookup {
public:
    // Within this class the name means this struct, which hides the plain Held used by the case
    // table further down.
    struct Held {
        std::string account;
        LedgerEntry entry;
    };

    // The range includes from and excludes to, so an entry on the border of two adjoining ranges
    // is found in just one of them. The calls are counted so that a test can check how often a
    // review goes to the ledger.
    std::vector<LedgerEntry> entriesBetween(const std::string& account, double from, double to) override {
        ++asked;
        std::vector<LedgerEntry> found;
        for (const Held& held : entries)
            if (held.account == account && held.entry.createdate >= from && held.entry.createdate < to)
                found.push_back(held.entry);
        return found;
    }
    bool hasCategory(const std::string& account, const std::string& income, const std::string& category,
                     const std::string& subcategory) override {
        // All four parts must match exactly, upper and lower case included. A category with a
        // subcategory does not imply that the bare category is held: each needs its own element in
        // the set.
        return categories.count({account, income, category, subcategory}) > 0;
    }

    void hold(const std::string& account, double date, const std::string& amount, const std::string& income,
              const std::string& payee) {
        // Keys follow the order of the calls and start at 1. The case table counts on this when it
        // names entries, and 0 stays free to mean "none".
        const int64_t key = static_cast<int64_t>(entries.size()) + 1;
        entries.push_back({account, {key, date, amount, income, payee, "", "", ""}});
    }
    // What the writer will store of the ticked rows: both halves of a transfer.
    void write(const ImportReview& review) {
        for (const ReviewRow& row : review.rows()) {
            if (!row.included) continue;
            // The account is the one the review settled on, not the one in the file's row, which
            // may have none. A transfer is stored under "To" and the other account's name in place
            // of the file's payee, so a second import has to recognise it in that form.
            hold(row.account, row.row.createdate, row.row.amount, row.row.income,
                 row.row.transferAccount ? "To " + *row.row.transferAccount : row.row.payee);
            // The second half has the accounts exchanged and the side flipped, while the amount
            // stays the same text: 20.00 spent in Main becomes 20.00 earned in Savings.
            if (row.row.transferAccount)
                hold(*row.row.transferAccount, row.row.createdate, row.row.amount, row.row.income == "0" ? "1" : "0",
                     "From " + row.account);
        }
    }

    std::vector<Held> entries;
    std::set<std::tuple<std::string, std::string, std::string, std::string>> categories;
    int asked = 0;
};

// Takes the cents as a positive number and builds an expense of them: 475 gives cents -475, income
// "0" and the amount "4.75". The account stays unset, so the row falls to the chosen account.
ImportRow spend(double date, const std::string& payee, int64_t cents = 475) {
    ImportRow row;
    row.createdate = date;
    row.payee = payee;
    row.cents = -cents;
    row.income = "0";
    row.amount = amountText(cents, '.');
    return row;
}

std::vector<Verdict> verdictsOf(const ImportReview& review) {
    std::vector<Verdict> verdicts;
    for (const ReviewRow& row : review.rows()) verdicts.push_back(row.verdict);
    return verdicts;
}

std::vector<int64_t> resembledOf(const ImportReview& review) {
    std::vector<int64_t> keys;
    // 0 can stand for a row without a matching entry because FakeLedger gives out no such key.
    for (const ReviewRow& row : review.rows()) keys.push_back(row.resembles ? row.resembles->key : 0);
    return keys;
}

struct Held {
    const char* account;
    double date;
    const char* amount;
    const char* income;
    const char* payee;
};

// The ledger's entries get the keys 1, 2, 3 in the order listed; verdicts and resembles each have
// one element for every row of file, in the same order.
struct DuplicateCase {
    const char* name;
    std::vector<Held> ledger;
    std::vector<ImportRow> file;
    std::vector<Verdict> verdicts;
    std::vector<int64_t> resembles; // the key of the ledger entry each row is paired with, 0 for none
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// the parameter would be shown as raw bytes.
void PrintTo(const DuplicateCase& c, std::ostream* out) { *out << c.name; }

constexpr Verdict kNew = Verdict::New;
constexpr Verdict kDuplicate = Verdict::Duplicate;
constexpr Verdict kPossible = Verdict::Possible;

// Has to be defined above kDuplicateCases, which copies it: objects of one source file that are
// built at run time are initialised in the order of their definitions.
const ImportRow kCoffee = spend(kApril3 + 9 * 3600, "COFFEE HOUSE #12");

// The row is taken by value, so shared rows such as kCoffee stay as they are.
ImportRow inAccount(ImportRow row, const char* account) {
    row.account = account;
    return row;
}

ImportRow transferTo(ImportRow row, const char* account) {
    row.transferAccount = account;
    return row;
}

// A duplicate has the same account, side, amount, calendar day and folded payee. The hour does not
// count (8:00 matches 9:00), nor does "4,75" against "4.75" or "#12" against "12". A possible
// duplicate needs the same account, side and amount, a day at most three away, and a payee that is
// similar or missing in the ledger. Each entry serves one row: with one coffee held and two in the
// file, the first is a duplicate of key 1 and the second is new.
const DuplicateCase kDuplicateCases[] = {
    {"TwoEqualCoffeesInAnEmptyLedgerAreBothNew", {}, {kCoffee, kCoffee}, {kNew, kNew}, {0, 0}},
    {"OneOfTwoCoffeesIsInTheLedger",
     {{kChosen, kApril3 + 8 * 3600, "4.75", "0", "Coffee House #12"}},
     {kCoffee, kCoffee},
     {kDuplicate, kNew},
     {1, 0}},
    {"BothCoffeesAreInTheLedger",
     {{kChosen, kApril3 + 8 * 3600, "4.75", "0", "Coffee House #12"},
      {kChosen, kApril3 + 10 * 3600, "4,75", "0", "coffee house 12"}},
     {kCoffee, kCoffee},
     {kDuplicate, kDuplicate},
     {1, 2}},
    {"ThreeInTheLedgerTwoInTheFile",
     {{kChosen, kApril3, "4.75", "0", "COFFEE HOUSE #12"},
      {kChosen, kApril3, "4.75", "0", "COFFEE HOUSE #12"},
      {kChosen, kApril3, "4.75", "0", "COFFEE HOUSE #12"}},
     {kCoffee, kCoffee},
     {kDuplicate, kDuplicate},
     {1, 2}},
    {"EnteredByHandUnderAShorterPayee",
     {{kChosen, kApril3 + 12 * 3600, "4.75", "0", "Coffee House"}},
     {kCoffee, kCoffee},
     {kPossible, kNew},
     {1, 0}},
    {"EnteredByHandWithoutPayeeTwoDaysLater",
     {{kChosen, kApril3 + 2 * kDay, "4.75", "0", ""}},
     {kCoffee},
     {kPossible},
     {1}},
    {"ADayOff", {{kChosen, kApril3 - kDay, "4.75", "0", "COFFEE HOUSE #12"}}, {kCoffee}, {kPossible}, {1}},
    {"ThreeDaysOff", {{kChosen, kApril3 + 3 * kDay, "4.75", "0", "Coffee House #21"}}, {kCoffee}, {kPossible}, {1}},
    {"FourDaysOff", {{kChosen, kApril3 - 4 * kDay, "4.75", "0", "COFFEE HOUSE #12"}}, {kCoffee}, {kNew}, {0}},
    {"AnotherAmount", {{kChosen, kApril3, "4.50", "0", "COFFEE HOUSE #12"}}, {kCoffee}, {kNew}, {0}},
    {"AnEarningOfTheSameAmount", {{kChosen, kApril3, "4.75", "1", "COFFEE HOUSE #12"}}, {kCoffee}, {kNew}, {0}},
    {"AnotherAccount", {{"Savings", kApril3, "4.75", "0", "COFFEE HOUSE #12"}}, {kCoffee}, {kNew}, {0}},
    {"AnotherPayee", {{kChosen, kApril3, "4.75", "0", "Bookshop"}}, {kCoffee}, {kNew}, {0}},
    // The entry the later row duplicates is not left to the earlier row as a possible one.
    {"AnExactMatchComesBeforeANearOne",
     {{kChosen, kApril3, "4.75", "0", "COFFEE HOUSE #12"}},
     {spend(kApril3 - kDay, "COFFEE HOUSE #12"), kCoffee},
     {kNew, kDuplicate},
     {0, 1}},
    // One entry serves one row: the second near row finds none left.
    {"OneEntryResemblesOneRow",
     {{kChosen, kApril3 + kDay, "4.75", "0", "Coffee House"}},
     {kCoffee, spend(kApril3 + 2 * kDay, "COFFEE HOUSE #12")},
     {kPossible, kNew},
     {1, 0}},
    // Our older exports dropped "&" from payees.
    {"AnOldExportWithoutAmpersands",
     {{kChosen, kApril3, "12.50", "0", "Tom & Jerry"}},
     {spend(kApril3 + 60, "Tom  Jerry", 1250)},
     {kDuplicate},
     {1}},
    {"CaseAndAccentsFoldProperly",
     {{kChosen, kApril3, "8.25", "0", "CAFÉ MÜLLER"}},
     {spend(kApril3, "Cafe\xCC\x81 Mu\xCC\x88ller", 825)},
     {kDuplicate},
     {1}},
    {"ATransferAsTheLedgerWritesIt",
     {{kChosen, kApril3, "20.00", "0", "To Savings"}},
     {transferTo(spend(kApril3, "Transfer to savings", 2000), "Savings")},
     {kDuplicate},
     {1}},
    {"ARowOfItsOwnAccount",
     {{"Visa", kApril3, "4.75", "0", "COFFEE HOUSE #12"}},
     {inAccount(kCoffee, "Visa"), kCoffee},
     {kDuplicate, kNew},
     {1, 0}},
};

class Duplicates : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(Duplicates, VerdictsAndTheEntriesTheyPointTo) {
    const DuplicateCase& c = GetParam();
    FakeLedger ledger;
    for (const Held& held : c.ledger) ledger.hold(held.account, held.date, held.amount, held.income, held.payee);
    ImportReview review(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    for (const ImportRow& row : c.file) review.add(row);
    // The verdicts are read only after this call. They depend on rows added later: in
    // AnExactMatchComesBeforeANearOne the first row is new because the second one claims the only
    // entry.
    review.finish();
    EXPECT_EQ(verdictsOf(review), c.verdicts);
    EXPECT_EQ(resembledOf(review), c.resembles);
    // Only new rows start out ticked. A possible duplicate is left out until someone ticks it.
    for (const ReviewRow& row : review.rows()) EXPECT_EQ(row.included, row.verdict == Verdict::New);
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Import, Duplicates, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.name); });

Read readUsBank() {
    const Read read = readFile(fixturePath("us-bank-debit-credit.csv"), {.locale = "en_US"});
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_FALSE(read.problem) << read.message();
    return read;
}

void addAll(ImportReview& review, const Read& read) {
    for (const ImportRow& row : read.rows) review.add(row);
    review.finish();
}

TEST(ImportReview, ASecondImportOfTheSameFileAddsNothing) {
    FakeLedger ledger;
    const Read read = readUsBank();
    ImportReview first(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    addAll(first, read);
    EXPECT_EQ(first.includedCount(), 6u); // the two coffees both
    // The ledger now holds what the first review ticked, including two equal coffees. The second
    // review must therefore match by count and not merely by presence.
    ledger.write(first);

    ImportReview again(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    addAll(again, read);
    EXPECT_EQ(verdictsOf(again), std::vector<Verdict>(6, Verdict::Duplicate));
    EXPECT_EQ(again.includedCount(), 0u);
    // With nothing ticked the totals may lack the account altogether, and at() would throw for a
    // missing key; both forms count as 0.
    EXPECT_EQ(again.totals().count(kChosen) ? again.totals().at(kChosen) : 0, 0);
    // Row 3 is the second of the two coffees, hence "number 2 in the file".
    EXPECT_EQ(again.rows()[3].reason.shown(),
              "Already in the ledger. Entries of this account, day, amount and payee: 2 in the ledger; this is number "
              "2 in the file.");
    // All of April in one account: asked once for the duplicates and once for the near entries.
    EXPECT_EQ(ledger.asked, 4);
}

TEST(ImportReview, ReasonsNameWhatWasFound) {
    FakeLedger ledger;
    ledger.hold(kChosen, kApril3, "4.75", "0", "COFFEE HOUSE #12");
    ledger.hold(kChosen, kApril3 - kDay, "3.00", "0", "Bakery");
    ledger.hold(kChosen, kApril3 + kDay, "9.00", "0", "");
    ImportReview review(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    // The first coffee uses up the only matching entry and the second finds none left. "BAKERY
    // LTD" contains the payee of the entry a day earlier, the Kiosk row of 9.00 meets the entry
    // without a payee a day later, and no entry has the amount 1.00. The dates in the reasons are
    // those of the ledger's entries, not of the rows.
    for (const ImportRow& row : {kCoffee, kCoffee, spend(kApril3, "BAKERY LTD", 300), spend(kApril3, "Kiosk", 900),
                                 spend(kApril3, "Kiosk", 100)})
        review.add(row);
    review.finish();
    const char* const reasons[] = {
        "Already in the ledger: an entry of this account, day, amount and payee.",
        "New. Entries of this account, day, amount and payee: 1 in the ledger; this is number 2 in the file.",
        "Perhaps already in the ledger: its entry of Apr 2, 2024 for \"Bakery\" has the same amount and a similar "
        "payee.",
        "Perhaps already in the ledger: its entry of Apr 4, 2024 has the same amount and no payee.",
        "New: the ledger holds no entry of this account, day, amount and payee.",
    };
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(review.rows().size(), std::size(reasons));
    for (size_t i = 0; i < std::size(reasons); ++i) EXPECT_EQ(review.rows()[i].reason.shown(), reasons[i]) << i;
}

TEST(ImportReview, TotalsFollowTheTickedRows) {
    FakeLedger ledger;
    ImportReview review(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    addAll(review, readUsBank());
    // The signed cents of the six rows in file order, 312349 in all. Row 3 is one of the two
    // coffees, so unticking it raises the total by 475 to 312824.
    const int64_t all = 325000 - 12500 - 475 - 475 - 1200 + 1999;
    EXPECT_EQ(review.totals().at(kChosen), all);
    review.setIncluded(3, false);
    EXPECT_EQ(review.totals().at(kChosen), all + 475);
    EXPECT_EQ(review.includedCount(), 5u);
    review.setIncluded(3, false); // unticking twice changes nothing
    EXPECT_EQ(review.totals().at(kChosen), all + 475);
    review.setIncluded(3, true);
    EXPECT_EQ(review.totals().at(kChosen), all);
    EXPECT_EQ(review.includedCount(), 6u);
}

TEST(ImportReview, ATransferMovesItsAmountBetweenTheTotals) {
    FakeLedger ledger;
    ImportReview review(ledger, {.chosenAccount = kChosen, .locale = "en_US"});
    const Read read = readFile(fixturePath("accounts-transfers.qif"), {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    addAll(review, read);
    // Each transfer counts in two accounts: 25000 leaves Checking for Savings, and 12000 leaves it
    // for Visa. The whole map is compared, so the chosen account must not appear: the rows here
    // bring accounts of their own.
    const std::map<std::string, int64_t> totals = {
        {"Checking", 150000 - 25000 - 4510 + 240000 - 12000}, {"Savings", 25000 + 125}, {"Visa", 12000 - 6000}};
    EXPECT_EQ(review.totals(), totals);
    // Both sides have to follow: Checking gets its 25000 back and Savings keeps only the 125 of
    // interest.
    review.setIncluded(1, false); // the transfer to Savings
    EXPECT_EQ(review.totals().at("Checking"), totals.at("Checking") + 25000);
    EXPECT_EQ(review.totals().at("Savings"), 125);
}

TEST(ImportReview, CategoriesTheLedgerLacksAreListedAndMapped) {
    FakeLedger ledger;
    ledger.categories = {{"Checking", "0", "Groceries", ""}, {"Checking", "1", "Income", ""}};
    ImportReview review(ledger, {.chosenAccount = "Checking", .locale = "en_US"});
    const Read read = readFile(fixturePath("accounts-transfers.qif"), {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    for (const ImportRow& row : read.rows) review.add(row);
    // The listed categories go in before finish(), so the rows are added by hand here instead of
    // through addAll, which ends with that call.
    for (const FileCategory& category : read.survey.categories) review.addListedCategory(category);
    review.finish();
    // Rows: the opening balance (no category), Groceries (known), Salary, Interest:Bank, Auto:Fuel;
    // the transfers have none. The list adds nothing new: its categories are in use.
    const std::vector<MissingCategory> missing = {
        {"Checking", "1", "", "", 1, 1, std::nullopt},        {"Checking", "1", "Salary", "", 1, 1, std::nullopt},
        {"Savings", "1", "Interest", "", 1, 1, std::nullopt}, {"Savings", "1", "Interest", "Bank", 1, 1, std::nullopt},
        {"Visa", "0", "Auto", "", 1, 1, std::nullopt},        {"Visa", "0", "Auto", "Fuel", 1, 1, std::nullopt},
        {"Checking", "0", "Auto", "", 0, 0, std::nullopt},    {"Checking", "0", "Auto", "Fuel", 0, 0, std::nullopt},
    };
    EXPECT_EQ(review.missingCategories(), missing);

    // mapCategory takes an index into missingCategories, whereas categoryOf and setIncluded take
    // the index of a row. The target need not be in the ledger: Income is held there, Income:Wages
    // is not.
    review.mapCategory(1, "Income", "Wages");   // Salary
    review.mapCategory(4, "Car", "");           // Auto: its subcategory stays
    review.mapCategory(3, "Interest", "Bonus"); // Interest:Bank
    EXPECT_EQ(review.categoryOf(3), (std::pair<std::string, std::string>{"Income", "Wages"}));
    // The row was Auto:Fuel. Mapping the bare Auto to Car changes only the category and carries
    // Fuel over, giving Car:Fuel.
    EXPECT_EQ(review.categoryOf(6), (std::pair<std::string, std::string>{"Car", "Fuel"}));
    // Here the item with the subcategory was mapped itself, so both parts are replaced, although
    // the bare Interest has no mapping.
    EXPECT_EQ(review.categoryOf(5), (std::pair<std::string, std::string>{"Interest", "Bonus"}));
    EXPECT_EQ(review.categoryOf(2), (std::pair<std::string, std::string>{"Groceries", ""}));

    review.setIncluded(3, false);
    // An item stays in the list when its last row is unticked; only the included count drops.
    // Indexes already handed to mapCategory thus keep their meaning.
    EXPECT_EQ(review.missingCategories()[1].includedRows, 0u);
    EXPECT_EQ(review.missingCategories()[1].rows, 1u);
}

TEST(ImportReview, SharedCategoriesAreListedOnceForAllAccounts) {
    FakeLedger ledger;
    ImportReview review(ledger, {.chosenAccount = kChosen, .sharedCategories = true, .locale = "en_US"});
    review.add(inAccount(spend(kApril3, "A"), "Checking"));
    review.add(inAccount(spend(kApril3, "B"), "Visa"));
    review.finish();
    ASSERT_EQ(review.missingCategories().size(), 1u);
    // With shared categories the account is left empty, so the rows of Checking and Visa fall into
    // one item that counts both. The category is empty because spend() sets none.
    EXPECT_EQ(review.missingCategories()[0], (MissingCategory{"", "0", "", "", 2, 2, std::nullopt}));
}

TEST(ImportReview, SimilarPayees) {
    struct Case {
        const char* a;
        const char* b;
        bool similar;
    };
    // The arguments are payees already folded. Being held in the other name counts from some
    // length on: four letters are enough, two are not. The edits allowed grow with the length: one
    // is too many for four letters and fine for six.
    const Case cases[] = {
        {"rewe", "rewe", true},
        {"rewe", "rewemarktgmbh", true}, // one held in the other
        {"", "anything", true},          // nothing to tell them apart
        {"amazon", "amazn", true},       // one edit in six
        {"coffeehouse", "cofeehouse", true},
        {"coffeehouse", "coffeehuose", true}, // two neighbours swapped
        {"bp", "bpstation", false},           // too short to be held in a name
        {"rent", "tent", false},              // one edit in four letters is too many
        {"rentco", "tentco", true},
        {"bookshop", "bakery", false},
        {"straße", "strasse", false}, // folding makes them equal before; raw they differ
    };
    for (const Case& c : cases) EXPECT_EQ(similarPayees(c.a, c.b), c.similar) << c.a << " " << c.b;
    // Three edits: k to s, e to i, and a g added at the end.
    EXPECT_EQ(payeeEdits("kitten", "sitting"), 3u);
    // Swapping two neighbours is one edit, where a plain Levenshtein distance would count two.
    EXPECT_EQ(payeeEdits("ab", "ba"), 1u);
}

} // namespace
