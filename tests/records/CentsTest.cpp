// The cents() function of our connections computes exactly what its SQL expression computes (the
// one the index by account holds, which every other program computes too), and sumsByName() sums
// them by name as GROUP BY does.
#include "db/SqlFunctions.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

// Three readings of a text must agree: cents() called from SQL, the SQL expression pasted in from
// the macro, and centsOf() called straight from C++. The expression is the oracle, so a text added
// to the list needs no expected number beside it. The list mixes signs, separators, stray
// characters, exponents and sizes past 64 bits.
TEST_F(LedgerTest, CentsAreWhatTheSqlExpressionGivesForEveryKindOfText) {
    const char* texts[] = {"12,34",
                           "-12,34",
                           "-,50",
                           ",75",
                           "12.34",
                           "1.50",
                           "",
                           ".00",
                           "0.00",
                           "abc",
                           "12abc",
                           "  12.5",
                           "1e3",
                           "1e",
                           "1,234.56",
                           "12,3",
                           "1,",
                           ",",
                           "-",
                           "+5,25",
                           "0x10",
                           "é,50",
                           "€12,34",
                           "12,3€",
                           "-0,005",
                           "9,995",
                           "-9,995",
                           "1000000,01",
                           "3.30",
                           "1.10",
                           "2.20",
                           "12,345",
                           "0,001",
                           "-0,00",
                           "-.05",
                           "1234567890123.45",
                           "12345678901234.56",
                           "99999999999999,99",
                           "-1.-5",
                           "1-.50",
                           "--1.00",
                           "1 .00",
                           "-12,3a",
                           "a",
                           "5",
                           ",5",
                           "é",
                           "€,",
                           "1,,",
                           ",,5",
                           "1e300",
                           "-1e300",
                           "1e999",
                           "92233720368547758.08"};
    // The text is bound once, in the subquery, so both columns read the very same x.
    Statement both(db()->handle(), "SELECT cents(x), " BRINDLET_CENTS_OF_TEXT("x") " FROM (SELECT ? AS x)");
    for (const char* text : texts) {
        both.bindText(1, text);
        // Without a row the columns below would mean nothing, so a failed step ends the test at
        // that text.
        ASSERT_EQ(both.step(), SQLITE_ROW) << text;
        EXPECT_EQ(both.columnInt64(0), both.columnInt64(1)) << '"' << text << '"';
        EXPECT_EQ(centsOf(text), both.columnInt64(1)) << '"' << text << '"';
        // SQLite refuses a new binding on a statement that has been stepped and not reset.
        both.reset();
    }
    // Values that are not text: NULL stays NULL, whole and broken numbers become cents, and the
    // half cent of 12.345 goes up to 1235, in the function as in the expression.
    EXPECT_EQ(ledger.rows("SELECT cents(NULL), cents(12), cents(12.345), cents(-0.5), " BRINDLET_CENTS_OF_TEXT("12.345")),
              (std::vector<std::vector<std::string>>{{"NULL", "1200", "1235", "-50", "1235"}}));
}

// Numbers written by hand: the comparison above would also pass if all three readers shared one
// mistake. "-,50" has no digit before its separator and must still keep its sign, giving -50.
TEST(Cents, ReadEachTextByItsOwnSeparatorAndSign) {
    EXPECT_EQ(centsOf("-12,34"), -1234);
    EXPECT_EQ(centsOf("-,50"), -50);
    EXPECT_EQ(centsOf("12.34"), 1234);
    EXPECT_EQ(centsOf("150,00"), 15000);
    EXPECT_EQ(centsOf(""), 0);
}

// sumsByName() gives what GROUP BY name with sum() gives, name for name: NULL names left out, a
// name whose values are all NULL summing to null, and names of every kind of character read back
// by json_each() as they were.
TEST_F(LedgerTest, SumsByNameAreTheSumsOfGroupBy) {
    // Food makes 150 - 25 = 125 with its NULL skipped, and Car cancels to 0 but keeps its entry.
    // The quote, backslash, tab and line feed are characters that JSON has to escape inside a key.
    ledger.exec("CREATE TABLE rows(name TEXT, cents INTEGER);"
                "INSERT INTO rows VALUES ('Food', 150), ('Food', -25), ('Car', 1000), (NULL, 7), ('Gone', NULL), "
                "('', 3), ('Quote\"s', 1), ('Back\\slash', 2), ('Tab\there', 4), (char(10) || 'line', 5), "
                "('Café € 😀', 6), ('Food', NULL), ('123', 9), ('Car', -1000);");
    // GROUP BY would keep a group for the NULL name, which sumsByName() leaves out, hence the
    // condition. Both queries sort by name, so the rows can be compared one for one.
    const auto grouped = ledger.rows("SELECT name, sum(cents) FROM rows WHERE name IS NOT NULL GROUP BY name ORDER BY name");
    const auto summed = ledger.rows("SELECT key, value FROM json_each((SELECT sumsByName(name, cents) FROM rows)) "
                                    "ORDER BY key");
    EXPECT_EQ(summed, grouped);
    // Eleven different names less the NULL one; the count also rules out two empty results being
    // equal.
    ASSERT_EQ(grouped.size(), 10u);
    EXPECT_EQ(ledger.rows("SELECT value FROM json_each((SELECT sumsByName(name, cents) FROM rows)) WHERE key = 'Gone'"),
              (std::vector<std::vector<std::string>>{{"NULL"}}));
    // An aggregate over no rows still returns one row; read through json_each() it must have no
    // entries.
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM json_each((SELECT sumsByName(name, cents) FROM rows WHERE 0))"), "0");
}

TEST_F(LedgerTest, ASumByNameBeyondSixtyFourBitsFailsAsSumDoes) {
    // The first value is the largest a signed 64-bit integer holds, so adding 1 leaves the range.
    // Small would fit, yet the whole statement fails and gives no partial result.
    ledger.exec("CREATE TABLE rows(name TEXT, cents INTEGER);"
                "INSERT INTO rows VALUES ('Big', 9223372036854775807), ('Big', 1), ('Small', 1);");
    Statement sums(db()->handle(), "SELECT sumsByName(name, cents) FROM rows");
    EXPECT_EQ(sums.step(), SQLITE_ERROR);
    EXPECT_EQ(sums.errorMessage(), "integer overflow");
    Statement sum(db()->handle(), "SELECT sum(cents) FROM rows WHERE name = 'Big'");
    EXPECT_EQ(sum.step(), SQLITE_ERROR);
}
