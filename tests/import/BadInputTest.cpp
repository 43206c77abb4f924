// Files that cannot be imported: one message naming the line, the field and what was expected,
// and no row handed on.
#include "ImportTestSupport.h"

using namespace brindlet::importing;
using namespace brindlet::importing::test;

namespace {

// One unreadable input and the whole problem it must give. The table fills these by position, so
// the order of the fields matters.
struct BadCase {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A std::string rather than a C string, because some cases contain zero bytes. Those give
    // their length explicitly; a wrong count would cut the input or read past the literal.
    std::string bytes;
    std::string message;
    // Counted from 1; 0 stands for a problem of the whole file rather than of one line.
    int64_t line;
    const char* field;
    ImportOptions options = {};
};

// GoogleTest finds this overload by argument type and prints the short name instead of the raw
// bytes of the case.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

std::string accountsQif(int count) {
    std::string text = "!Account\n";
    for (int i = 1; i <= count; ++i) text += "NAccount " + std::to_string(i) + "\n^\n";
    return text;
}

std::string accountsCsv(int count) {
    std::string text = "Date,Amount,Account\n";
    for (int i = 1; i <= count; ++i) text += "2024-01-01,-1.00,Account " + std::to_string(i) + "\n";
    return text;
}

// These two strings must stay above the table: objects in one source file are initialised in
// order, and the table's messages are built from them.
const std::string kExpectedDate = "; a date such as 1/31/2024, 31.01.24, 1/31'24 or 2024-01-31 was expected.";
const std::string kExpectedAmount = "; an amount such as -12.50, 1,234.50 or 1.234,50 was expected.";

// The cases are built before main runs, including the call that reads the golden budget file. Each
// input has a single fault, because only one problem is reported for a file.
const BadCase kBadCases[] = {
    {"Empty", "", "This file is empty.", 0, ""},
    {"OnlyBlankLines", "\n  \r\n\t\n", "This file is empty.", 0, ""},
    {"Binary", std::string("PK\x03\x04\x14\x00\x08\x00", 8),
     "This file holds binary data (line 1), not QIF or CSV text.", 1, ""},
    {"BinaryLater", std::string("Date,Amount\n2024-01-01,5.00\n\x00\x01", 30),
     "This file holds binary data (line 3), not QIF or CSV text.", 3, ""},
    {"Utf16",
     std::string("\xFF\xFE"
                 "D\0a\0",
                 6),
     "This file is UTF-16 text; Brindlet reads QIF and CSV files in UTF-8 or Windows-1252.", 1, ""},
    {"Prose", "Dear friend,\nthe money is in the post, as ever.\n",
     "This file is neither QIF nor CSV: its first line reads \"Dear friend,\".", 1, ""},
    {"QifCutShort", "!Type:Bank\nD1/2/24\nT-5.00\n",
     "The record that begins on line 2 ends without its closing \"^\" line: the file is cut short.", 2, ""},
    {"QifHeaderInsideARecord", "!Type:Bank\nD1/2/24\nT-5.00\n!Type:Cash\n",
     "The record that begins on line 2 ends without its closing \"^\" line: the file is cut short.", 2, ""},
    {"QifFieldsBeforeAnyRegister", "!Option:AutoSwitch\nD1/2/24\n^\n",
     "Line 2: QIF data begins with a \"!\" line such as \"!Type:Bank\", not \"D1/2/24\".", 2, ""},
    {"QifBadDate", "!Type:Bank\nD13/13/24\nT-5.00\n^\n", "Line 2, field D: \"13/13/24\" is not a date" + kExpectedDate,
     2, "D"},
    {"QifBadAmount", "!Type:Bank\nD1/2/24\nT12,3,4\n^\n",
     "Line 3, field T: \"12,3,4\" is not an amount" + kExpectedAmount, 3, "T"},
    {"QifBadSplitAmount", "!Type:Bank\nD1/2/24\nT-5.00\nSFood\n$five\n^\n",
     "Line 4, field $: \"five\" is not an amount" + kExpectedAmount, 4, "$"},
    {"QifNoDate", "!Type:Bank\nT-5.00\nPShop\n^\n", "The record that begins on line 2 has no date (a \"D\" line).", 2,
     "D"},
    {"QifNoAmount", "!Type:Bank\nD1/2/24\nPShop\n^\n", "The record that begins on line 2 has no amount (a \"T\" line).",
     2, "T"},
    {"QifDatesInTwoOrders", "!Type:Bank\nD1/13/24\nT-1.00\n^\nD13/1/24\nT-1.00\n^\n",
     "Line 5, field D: the date \"13/1/24\" does not fit the order of the dates before it; the dates of one file give "
     "day, month and year in one order.",
     5, "D"},
    {"QifChosenOrderDoesNotFit",
     "!Type:Bank\nD1/2/24\nT-1.00\n^\nD13/1/24\nT-1.00\n^\n",
     "Line 5, field D: the date \"13/1/24\" cannot be read in the order MDY.",
     5,
     "D",
     {.dateOrder = DateOrder::MDY}},
    {"QifDatesLeftOpen", "!Type:Bank\nD1/2/24\nT-1.00\n^\n",
     "The dates of this file can be read in more than one order (DMY, MDY); choose one.", 0, ""},
    {"QifRecordOver1MiB",
     "!Type:Bank\nD1/2/24\n" + std::string(12, ' ').replace(0, 12, "") +
         [] {
             std::string memos;
             // Eleven lines of 102,402 bytes come to 1,126,422, just over the 1,048,576 of 1 MiB,
             // whereas ten would stay below it. Each line is far under the line limit, so it is
             // the record limit that is reached.
             for (int i = 0; i < 11; ++i) memos += "M" + std::string(100 * 1024, 'm') + "\n";
             return memos;
         }() +
         "^\n",
     "The record that begins on line 2 is longer than 1 MiB.", 2, ""},
    {"QifMoreThan1000Accounts", accountsQif(1001),
     "This file names more than 1,000 accounts (the 1,001st on line 2002); Brindlet imports at most 1,000 accounts "
     "from one file.",
     2002, ""},
    {"CsvQuoteNeverClosed", "Date,Amount,Payee\n2024-01-01,-5.00,\"Open\n2024-01-02,-1.00,Shop\n",
     "The quoted field that begins on line 2 is never closed: the file is cut short.", 2, ""},
    {"CsvBadAmount", "Date,Amount\n2024-01-01,five\n",
     "Line 2, field Amount: \"five\" is not an amount" + kExpectedAmount, 2, "Amount"},
    {"CsvBadDate", "Date,Amount\n2024-01-01,5\nyesterday,5\n",
     "Line 3, field Date: \"yesterday\" is not a date" + kExpectedDate, 3, "Date"},
    {"CsvBadSide", "Datum;Betrag;S/H\n01.02.2024;5,00;S\n02.02.2024;5,00;X\n",
     "Line 3, field S/H: \"X\" is neither spend nor earn; 0 or 1, S or H, D or C, Debit or Credit was expected.", 3,
     "S/H"},
    {"CsvRowTooShort", "Date,Payee,Amount\n2024-01-01,Shop\n",
     "Line 2 has 2 columns; the column mapping reads column 3 (Amount).", 2, "Amount"},
    {"CsvNeitherDebitNorCredit", "Date,Debit,Credit\n2024-01-01,,\n",
     "Line 2: neither the debit nor the credit column holds an amount.", 2, ""},
    {"CsvLineOver1MiB", "Date,Amount\n2024-01-01,5\n" + std::string((1 << 20) + 1, 'x') + "\n",
     "Line 3 is longer than 1 MiB, which no QIF or CSV line is.", 3, ""},
    {"CsvMoreThan1000Accounts", accountsCsv(1001),
     "This file names more than 1,000 accounts (the 1,001st on line 1002); Brindlet imports at most 1,000 accounts "
     "from one file.",
     1002, ""},
    {"CsvWithoutDateColumn", "Payee,Amount\nShop,5.00\n2024-01-01,1\n",
     "The column mapping has no column for the date.", 0, ""},
    {"CsvOurBudgetTotals", fileText(goldenPath("budget-en_US.csv")),
     "This file is an export of budget totals; it holds no entries to import.", 2, ""},
    {"CsvOurExportWithABadDate",
     "Account,Category,Subcategory,Amount,0=Spend/1=Earn,Create Date,Check #,Payee/From,Memo\r\n"
     "\"Main\",\"Car\",\"\",\"5.00\",\"0\",\"yesterday\",\"\",\"\",\"\"\r\n",
     "Line 2, field Create Date: \"yesterday\" is not a date and time like \"1/31/26, 11:59\xE2\x80\xAFPM\".",
     2,
     "Create Date",
     {.locale = "en_US"}},
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// The message is compared in full, so a change of wording in the reader needs the same change in
// the table. Line and field are checked separately, because callers can also read them from the
// problem itself.
TEST_P(BadInput, OneMessageAndNoRows) {
    const BadCase& c = GetParam();
    const Read read = readText(c.bytes, c.options);
    // Must stop the test on failure, since the problem is dereferenced below.
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.message(), c.message);
    EXPECT_EQ(read.problem->line, c.line);
    EXPECT_EQ(read.problem->field, c.field);
    EXPECT_TRUE(read.rows.empty());
}

// The generator appends each case's name to the test name, so a single case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Import, BadInput, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Problems found while the rows are read still come before any row of the record: a file that
// changed between the survey and the reading.
TEST(BadInputWhileReading, AFileChangedAfterItsSurveyStopsAtTheChange) {
    // A day of 20 or 21 cannot be a month, so the survey settles on month first without any option
    // being set.
    std::stringstream file("!Type:Bank\nD1/20/24\nT-5.00\n^\nD1/21/24\nT-6.00\n^\n");
    ImportReader reader(file);
    // survey returns a problem or nothing, so false here means that the file was accepted.
    ASSERT_FALSE(reader.survey());
    file.str("!Type:Bank\nD1/20/24\nT-5.00\n^\nD1/21/24\nTsix\n^\n");
    std::vector<ImportRow> rows;
    const auto problem = reader.readRows([&](const ImportRow& row) {
        rows.push_back(row);
        return true;
    });
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 6);
    EXPECT_EQ(rows.size(), 1u);
}

} // namespace
