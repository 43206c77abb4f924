/*
 * Compares the search with a slow but simple reference: the same question put as plain SQL with
 * LIKE. generateLedger() fills the table from short word lists, and each FindCase holds the words
 * as typed along with their meaning for the reference, from which referenceSql() builds the
 * statement. expectSameAsReference() then compares keys, order and total. The table of cases runs
 * first on a fresh ledger, one test per case, and later tests run it again after entries were
 * changed, imported, undone or indexed anew. Separate tests cover accents, typed index syntax and
 * a failing read.
 */
#include "journal/Journal.h"
#include "reports/Find.h"
#include "support/TestLedger.h"

#include <random>
#include <sstream>

using namespace brindlet;
using namespace brindlet::test;
using reports::ClearedFilter;
using reports::FindQuery;

namespace {

// The words of the generated entries: plain letters, so a LIKE on word starts finds what the
// index's tokens find.
const char* const kPayees[] = {"Corner Market", "Plumber Jones", "City Power", "Market Hall", "Jones Garage",
                               "Bakery",        "Landlord",      "",           "Water Works"};
const char* const kMemos[] = {"", "weekly shop", "pipe repair", "march bill", "spare key", "shop again"};
const char* const kCategories[][2] = {{"Groceries", ""},    {"Home", "Repairs"}, {"Home", "Rent"},
                                      {"Utilities", "Power"}, {"Auto", "Fuel"},   {"Salary", ""}};
// The list mixes points, commas, a missing leading digit and a negative amount. 1042.00 shares its
// digits with a cheque number below, so a typed "1042" can match either column.
const char* const kAmounts[] = {"12.50", "12,50", "40.00", ".50", "1042.00", "7,25", "-3.10", "100.00"};
const char* const kCheques[] = {"", "", "1042", "77", "5001"};

// A seeded ledger of a few hundred entries in two accounts.
void generateLedger(TestLedger& ledger, int entries) {
    ledger.addAccount("Savings");
    std::mt19937 random(25);
    // The lists have different element types and lengths, so the lambda is generic and takes the
    // length from the array itself.
    auto pick = [&](const auto& list) { return list[random() % std::size(list)]; };
    std::ostringstream sql;
    // The default precision of six digits would write a date as 1.76891e+09 and lose its days; 17
    // digits keep a double exactly.
    sql.precision(17);
    sql << "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, "
           "checknum, reconcile) VALUES ";
    // All rows go into one INSERT, which is much quicker than one statement per entry. The comma
    // stands before each row but the first.
    for (int i = 0; i < entries; ++i) {
        // An element of this list is a pair of names; it arrives as a pointer to the first of
        // them.
        const auto* category = pick(kCategories);
        // Only Salary is an earning. Dates fall on 300 different days, so a ledger of 600 entries
        // has many that share a date and depend on the second sort key. About a third go to
        // account 2, and about a quarter are pending.
        sql << (i ? "," : "") << "('" << category[0] << "', '" << category[1] << "', '" << pick(kAmounts) << "', '"
            << (std::string(category[0]) == "Salary" ? "1" : "0") << "', " << day(1 + static_cast<int>(random() % 300))
            << ", '" << pick(kPayees) << "', '" << pick(kMemos) << "', '" << (random() % 3 ? "1" : "2") << "', '"
            << pick(kCheques) << "', '" << (random() % 4 ? "1" : "0") << "')";
    }
    ledger.exec(sql.str());
}

// The same query in plain SQL: each word (ASCII, lower case) starts a word of a text column, or a
// number equals the amount's cents without sign. `number` is the word's cents when it reads as one;
// a number with a separator or a sign matches only the amount (its word is empty here).
std::string referenceSql(const std::vector<std::pair<std::string, std::optional<int64_t>>>& words,
                         const FindQuery& query) {
    std::ostringstream sql;
    sql.precision(17);
    // The second column is the signed amount, positive for earnings and negative for the rest,
    // from which the total is summed. "WHERE 1" lets each condition below be appended with AND.
    sql << "SELECT ID, CASE income WHEN '1' THEN cents(amount) ELSE -cents(amount) END FROM tblTransactions WHERE 1";
    for (const auto& [word, number] : words) {
        // The leading 0 is false, so the alternatives can be appended with OR. Words are joined by
        // AND: each has to match somewhere, though not in the same column.
        sql << " AND (0";
        // The blank put in front lets one pattern cover the start of the column as well: ' corner
        // market' contains both ' corner' and ' market', but not ' arket'. COALESCE keeps a NULL
        // column from making the whole text NULL.
        for (const char* column : {"PAYEE", "MEMO", "category", "subcategory", "checknum"})
            if (!word.empty()) sql << " OR ' ' || lower(COALESCE(" << column << ",'')) LIKE '% " << word << "%'";
        // The sign is dropped, so 310 finds the amount stored as "-3.10".
        if (number) sql << " OR abs(cents(amount)) = " << *number;
        sql << ")";
    }
    // Both ends of the date range are included.
    if (query.from) sql << " AND date >= " << *query.from;
    if (query.to) sql << " AND date <= " << *query.to;
    if (query.category) sql << " AND category = '" << *query.category << "'";
    if (query.cleared == ClearedFilter::Cleared) sql << " AND reconcile = '1'";
    // A flag that was never set counts as pending.
    if (query.cleared == ClearedFilter::Pending) sql << " AND COALESCE(reconcile,'0') = '0'";
    if (query.accountID) sql << " AND AccountID = " << *query.accountID;
    // Newest first, and among entries of the same date the higher key first. Without the second
    // key the order of equal dates would be left open and the comparison of lists could fail by
    // chance.
    sql << " ORDER BY date DESC, ID DESC";
    return sql.str();
}

struct Expected {
    std::vector<int64_t> keys;
    int64_t totalCents = 0;
};

// Keeps the keys in the order of the statement, since the order of the results is compared as
// well.
Expected referenceOf(TestLedger& ledger, const std::string& sql) {
    Expected expected;
    for (const auto& row : ledger.rows(sql)) {
        expected.keys.push_back(std::stoll(row[0]));
        expected.totalCents += std::stoll(row[1]);
    }
    return expected;
}

// One search: what the user types, its reading for the reference, the filters, and the locale that
// decides how a typed number is read.
struct FindCase {
    const char* name;
    const char* words;
    std::vector<std::pair<std::string, std::optional<int64_t>>> reference; // the words as the reference reads them
    FindQuery filters;
    const char* locale = "en_US";
};

FindQuery withWords(const std::string& words) {
    FindQuery query;
    query.words = words;
    return query;
}

// Lets an entry of the table set just the filters it needs and leave the others at their defaults.
FindQuery filtered(std::function<void(FindQuery&)> set) {
    FindQuery query;
    set(query);
    return query;
}

// "40" is read twice, as the start of a word and as 4000 cents. "12.50" has a separator, so its
// word is empty and it stands only for 1250 cents. "12,50" gets the same meaning through the
// German locale. A case with no words tests its filters alone.
const FindCase kCases[] = {
    {"OneWordStart", "plumb", {{"plumb", {}}}, {}},
    {"TwoWordsEachMustMatch", "market CORNER", {{"market", {}}, {"corner", {}}}, {}},
    {"WordsAcrossColumns", "jones repair", {{"jones", {}}, {"repair", {}}}, {}},
    {"ACategoryName", "groceries", {{"groceries", {}}}, {}},
    {"ASubcategoryName", "fuel", {{"fuel", {}}}, {}},
    {"AnAmountWithAPoint", "12.50", {{"", 1250}}, {}},
    {"AnAmountWithoutDecimals", "40", {{"40", 4000}}, {}},
    {"HalfAUnit", ".50", {{"", 50}}, {}},
    {"ANegativeAmountMatchesItsSize", "3.10", {{"", 310}}, {}},
    {"AGermanAmount", "12,50", {{"", 1250}}, {}, "de_DE"},
    {"AChequeNumberOrAnAmount", "1042", {{"1042", 104200}}, {}},
    {"AWordNoEntryHas", "zebra", {{"zebra", {}}}, {}},
    {"PunctuationAloneIsNoWord", "shop -", {{"shop", {}}}, {}},
    {"ADateRange", "", {}, filtered([](FindQuery& q) {
         q.from = day(30);
         q.to = day(60);
     })},
    {"ADateRangeEndsIncluded", "", {}, filtered([](FindQuery& q) {
         // Generated entries are dated exactly day(n), so a range that begins and ends on day(100)
         // finds something only if both ends are included.
         q.from = day(100);
         q.to = day(100);
     })},
    {"ACategory", "shop", {{"shop", {}}}, filtered([](FindQuery& q) { q.category = "Groceries"; })},
    {"PendingOnly", "", {}, filtered([](FindQuery& q) { q.cleared = ClearedFilter::Pending; })},
    {"ClearedOnly", "bill", {{"bill", {}}}, filtered([](FindQuery& q) { q.cleared = ClearedFilter::Cleared; })},
    {"ThisAccountOnly", "home", {{"home", {}}}, filtered([](FindQuery& q) { q.accountID = "2"; })},
    {"EveryFilterAtOnce", "shop", {{"shop", {}}}, filtered([](FindQuery& q) {
         // All five filters narrow the same word, which shows that they are combined and do not
         // replace one another.
         q.from = day(10);
         q.to = day(250);
         q.category = "Groceries";
         q.cleared = ClearedFilter::Cleared;
         q.accountID = "1";
     })},
};

class FindTest : public LedgerTest {
protected:
    // The search gets the typed words while the reference gets the reading from the table; both
    // share the same filters. A wrong splitting of the words therefore appears as a difference.
    void expectSameAsReference(const FindCase& c) {
        FindQuery query = c.filters;
        query.words = c.words;
        const reports::FindResult found = reports::findEntries(db(), query, c.locale);
        const Expected expected = referenceOf(ledger, referenceSql(c.reference, query));
        // An incomplete read would also give a shorter list; this tells the two failures apart.
        EXPECT_TRUE(found.readThrough);
        EXPECT_EQ(found.keys, expected.keys) << c.name;
        EXPECT_EQ(found.totalCents, expected.totalCents) << c.name;
    }
    // Every case of the table, on the ledger as it is now.
    void expectEveryCaseRight() {
        // The cases only read, so they can run one after another on the same ledger.
        for (const FindCase& c : kCases) expectSameAsReference(c);
    }
};

class FindCases : public FindTest, public ::testing::WithParamInterface<FindCase> {};

// Failure messages show the name of the case instead of the bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

} // namespace

TEST_P(FindCases, FindsWhatPlainSqlFinds) {
    generateLedger(ledger, 600);
    const FindCase& c = GetParam();
    expectSameAsReference(c);
    // The case finds something, unless it is meant to find nothing, so the comparison means something.
    FindQuery query = c.filters;
    query.words = c.words;
    if (std::string(c.name) != "AWordNoEntryHas") {
        // Two empty results would also agree, so a case that no longer matches any generated entry
        // must fail here.
        EXPECT_FALSE(reports::findEntries(db(), query, c.locale).keys.empty()) << c.name;
    }
}

// Each case becomes a test of its own, named after the first field of its row.
INSTANTIATE_TEST_SUITE_P(Queries, FindCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, ResultsAreNotCappedAt500) {
    generateLedger(ledger, 1500);
    // The search has no words and just the account as a filter. About two thirds of the 1500
    // entries are in account 1, well above 500.
    FindQuery query;
    query.accountID = "1";
    const reports::FindResult found = reports::findEntries(db(), query, "en_US");
    EXPECT_GT(found.keys.size(), 500u);
    EXPECT_EQ(std::to_string(found.keys.size()), ledger.scalar("SELECT count(*) FROM tblTransactions WHERE AccountID=1"));
}

TEST_F(FindTest, CaseAndAccentsDoNotMatter) {
    const int64_t key = ledger.addRow("Groceries", "", "5.00", "0", day(3));
    ledger.exec("UPDATE tblTransactions SET payee = 'Müller Bäckerei' WHERE ID = " + std::to_string(key));
    // The words leave out or keep the accents, change the case or give only the beginning. All
    // four must lead to the one entry, so stored text and typed text have to be folded alike.
    for (const char* words : {"müller", "MULLER", "backer", "Bäck"}) {
        FindQuery query;
        query.words = words;
        EXPECT_EQ(reports::findEntries(db(), query, "de_DE").keys, std::vector<int64_t>{key}) << words;
    }
}

TEST_F(FindTest, TheIndexSyntaxTypedIsSearchedAsText) {
    ledger.addRow("Groceries", "", "5.00", "0", day(3));
    // These are operators of the FTS5 query language: NOT, OR, a column filter, the prefix star,
    // NEAR, the start marker and quotes. Passed on raw, some would be syntax errors and others
    // would change the meaning. As text they match nothing in the one entry, and the read must
    // still complete.
    for (const char* words : {"NOT", "a OR b", "payee:x", "x*", "NEAR(a b)", "^a", "\"a\" OR \"b"}) {
        FindQuery query;
        query.words = words;
        const reports::FindResult found = reports::findEntries(db(), query, "en_US");
        EXPECT_TRUE(found.readThrough) << words;
        EXPECT_TRUE(found.keys.empty()) << words;
    }
}

// Words without a letter or digit are no words: what remains is searched, or the filters alone choose.
TEST_F(FindTest, PunctuationAloneLeavesTheFiltersToChoose) {
    generateLedger(ledger, 50);
    // An empty query matches every entry and gives the list to compare with. Typing only
    // punctuation has to answer the same keys in the same order.
    const auto all = reports::findEntries(db(), FindQuery{}, "en_US").keys;
    EXPECT_EQ(all.size(), 50u);
    for (const char* words : {"\"", "(", "- * :"})
        EXPECT_EQ(reports::findEntries(db(), withWords(words), "en_US").keys, all) << words;
}

// The index follows every way an entry changes: the screens' add, edit and delete, a bulk insert as
// an import writes it, a delete of a whole account's entries, and the journal's undo and redo.
TEST_F(FindTest, TheIndexStaysRightThroughAddEditDeleteImportAndUndo) {
    generateLedger(ledger, 300);
    expectEveryCaseRight();

    SpendSubCategory lunch("Groceries", "");
    // The new entry matches several cases at once: by payee ("plumb"), by amount (12.50), by
    // cheque number (1042) and by category.
    const auto added = app().addTransaction(lunch, "12.50", "Plumber Smith", "march", "1042");
    ASSERT_NE(added, nullptr);
    expectEveryCaseRight();

    // The edit takes away the words and the amount the entry was found by and brings in others. An
    // index that only added the new text would still find it under "plumb".
    added->setPayee("Corner Bakery");
    added->setAmount("40,00");
    added->setMemo("pipe");
    ASSERT_TRUE(added->updateTransactionValues());
    expectEveryCaseRight();

    app().loadTransactions();
    ASSERT_FALSE(app().transactions().empty());
    ASSERT_TRUE(app().removeTransaction(app().transactions().front()));
    expectEveryCaseRight();

    // An import's rows, many in one unit.
    {
        // The block ends the unit before the searches below, which then see the committed rows.
        SqlTransaction unit(*db());
        // Copies about a seventh of the entries in a single statement, each dated one second
        // later, so many rows reach the index at once.
        ledger.exec("INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, "
                    "checknum, reconcile) SELECT category, subcategory, amount, income, date + 1, payee, 'imported', "
                    "accountid, checknum, '0' FROM tblTransactions WHERE ID % 7 = 0");
        ASSERT_TRUE(unit.commit());
    }
    expectEveryCaseRight();

    // Removes all entries of account 2, so the case limited to that account now has to find
    // nothing, just like its reference.
    ASSERT_TRUE(app().deleteAllTransactions(2));
    expectEveryCaseRight();

    // Undo and redo apply changesets; the triggers follow them as they follow any write.
    ASSERT_TRUE(journal::prepareJournal(*db()));
    {
        // The changes inside the block are recorded as one action, so a single undo takes back the
        // update and the delete together.
        journal::Action action(*db());
        ASSERT_TRUE(action.isActive());
        // The update writes "Zebra", a word no generated entry contains, so one search tells
        // whether the action is in force. The case AWordNoEntryHas still holds, because it is
        // compared with the reference and not with an empty list.
        ledger.exec("UPDATE tblTransactions SET payee = 'Zebra Crossing', amount = '99.99' WHERE ID % 5 = 0; "
                    "DELETE FROM tblTransactions WHERE ID % 11 = 0");
        ASSERT_TRUE(action.commit("change many", day(301)));
    }
    const FindQuery zebra = withWords("zebra");
    EXPECT_FALSE(reports::findEntries(db(), zebra, "en_US").keys.empty());
    expectEveryCaseRight();
    ASSERT_EQ(journal::undo(*db(), day(302)).outcome, journal::Replay::Outcome::Done);
    // After the undo the new word must be gone from the index, and the cases below confirm that
    // the old words and the deleted entries are back.
    EXPECT_TRUE(reports::findEntries(db(), zebra, "en_US").keys.empty());
    expectEveryCaseRight();
    ASSERT_EQ(journal::redo(*db(), day(303)).outcome, journal::Replay::Outcome::Done);
    EXPECT_FALSE(reports::findEntries(db(), zebra, "en_US").keys.empty());
    expectEveryCaseRight();

    // FTS5 takes an insert into the column named after the table as a command. This one adds no
    // entry but checks the index and ends in an error if it is damaged.
    ledger.exec("INSERT INTO tblEntrySearch(tblEntrySearch) VALUES ('integrity-check')");
}

TEST_F(FindTest, AFileFromBeforeTheIndexIsIndexedAtItsNextStart) {
    generateLedger(ledger, 200);
    // The triggers go along with the index, since they write to it and would make later changes of
    // entries fail without it.
    ledger.exec("DROP TRIGGER trgTransactionsSearchInsert; DROP TRIGGER trgTransactionsSearchDelete; "
                "DROP TRIGGER trgTransactionsSearchUpdate; DROP TABLE tblEntrySearch");
    ledger.restart();
    expectEveryCaseRight();
    // A second start adds nothing twice.
    const std::string indexed = ledger.scalar("SELECT count(*) FROM tblEntrySearch");
    // The count is compared across a second restart because a repeated build would put every entry
    // into the index again.
    ledger.restart();
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblEntrySearch"), indexed);
    EXPECT_EQ(indexed, ledger.scalar("SELECT count(*) FROM tblTransactions"));
}

TEST_F(FindTest, AReadThatFailsIsToldAndEndsTheResults) {
    generateLedger(ledger, 50);
    // With the index gone, a search by words cannot run. The empty list then comes with
    // readThrough false, which lets a caller tell a failure from a search that found nothing.
    ledger.exec("DROP TABLE tblEntrySearch");
    const reports::FindResult found = reports::findEntries(db(), withWords("shop"), "en_US");
    EXPECT_FALSE(found.readThrough);
    EXPECT_TRUE(found.keys.empty());
}
