// The cents() function of our connections computes exactly what its SQL expression computes.
#include "db/SqlFunctions.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

// The comma-decimal value of one amount text, in whole cents, as an SQL expression over the column
// or expression `x`. Each text is read by its own separator and keeps its sign: when its third-last
// character is "," that comma becomes the decimal point ("-12,34" is -1234, "-,50" is -50),
// otherwise the text is read by SQLite's text-to-number conversion as before ("12.34" is 1234, a
// text that is no number gives its numeric prefix, or 0). Summing these integers is exact; a figure
// text is made from the sum only at the end, as SQLite's text of sum / 100.0.
#define BRINDLET_CENTS_SQL(x)                                                                                          \
    "CAST(round((CASE substr(" x ",length(" x ")-2,1) WHEN ',' THEN substr(" x ",1,length(" x ")-3) || '.' || "        \
    "substr(" x ",length(" x ")-1,2) ELSE " x " END)*100) AS INTEGER)"

using namespace brindlet;
using namespace brindlet::test;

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
                           "1e300",
                           "-1e300",
                           "1e999",
                           "92233720368547758.08"};
    Statement both(db()->handle(), "SELECT cents(x), " BRINDLET_CENTS_SQL("x") " FROM (SELECT ? AS x)");
    for (const char* text : texts) {
        both.bindText(1, text);
        ASSERT_EQ(both.step(), SQLITE_ROW) << text;
        EXPECT_EQ(both.columnInt64(0), both.columnInt64(1)) << '"' << text << '"';
        EXPECT_EQ(centsOf(text), both.columnInt64(1)) << '"' << text << '"';
        both.reset();
    }
    EXPECT_EQ(ledger.rows("SELECT cents(NULL), cents(12), cents(12.345), cents(-0.5), " BRINDLET_CENTS_SQL("12.345")),
              (std::vector<std::vector<std::string>>{{"NULL", "1200", "1235", "-50", "1235"}}));
}

TEST(Cents, ReadEachTextByItsOwnSeparatorAndSign) {
    EXPECT_EQ(centsOf("-12,34"), -1234);
    EXPECT_EQ(centsOf("-,50"), -50);
    EXPECT_EQ(centsOf("12.34"), 1234);
    EXPECT_EQ(centsOf("150,00"), 15000);
    EXPECT_EQ(centsOf(""), 0);
}
