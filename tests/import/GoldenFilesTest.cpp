// Each fixture file read through, every field of every row against the .rows file beside it,
// and what the survey found.
#include "ImportTestSupport.h"

using namespace brindlet::importing;
using namespace brindlet::importing::test;

namespace {

// One file with the locale to read it in and what the survey should report. The same expected file
// may serve several cases.
struct GoldenCase {
    const char* file;     // a fixture of tests/fixtures/import, or "golden:" and a file of tests/golden
    const char* expected; // the .rows file in tests/fixtures/import
    const char* locale;
    FileFormat format;
    bool ownExport;
    TextEncoding encoding;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.file << " (" << c.locale << ")"; }

// The prefix "golden:" is seven characters long, so "golden:splits.qif" would become the golden
// file "splits.qif"; a name without it is looked up among the import fixtures.
std::string pathOf(const std::string& file) {
    return file.starts_with("golden:") ? goldenPath(file.substr(7)) : fixturePath(file);
}

class GoldenFile : public ::testing::TestWithParam<GoldenCase> {};

// Reads the file with no column choices, so a CSV has to be mapped by its own header. The rows are
// compared as one text, in which a changed field, order or line number shows.
TEST_P(GoldenFile, EveryRowReadsAsExpected) {
    const GoldenCase& c = GetParam();
    const Read read = readFile(pathOf(c.file), {.locale = c.locale});
    ASSERT_FALSE(read.problem) << read.message();
    EXPECT_EQ(read.survey.format, c.format);
    EXPECT_EQ(read.survey.ownExport, c.ownExport);
    EXPECT_EQ(read.survey.encoding, c.encoding);
    const std::string expected = fileText(fixturePath(c.expected));
    // fileText gives an empty string for a file it cannot open, so a missing .rows file is named
    // here instead of showing up as a difference in the rows.
    ASSERT_FALSE(expected.empty()) << "no expected rows " << c.expected;
    EXPECT_EQ(read.rowsText(), expected);
}

// The en_US and de_DE exports of the same kind share one .rows file: whatever the locale they were
// written in, they must read back to identical rows.
INSTANTIATE_TEST_SUITE_P(
    Import, GoldenFile,
    ::testing::Values(GoldenCase{"accounts-transfers.qif", "accounts-transfers.qif.rows", "en_US", FileFormat::Qif,
                                 false, TextEncoding::Utf8},
                      GoldenCase{"splits.qif", "splits.qif.rows", "en_US", FileFormat::Qif, false, TextEncoding::Utf8},
                      GoldenCase{"dmy-apostrophe.qif", "dmy-apostrophe.qif.rows", "de_DE", FileFormat::Qif, false,
                                 TextEncoding::Utf8},
                      GoldenCase{"german-bank.csv", "german-bank.csv.rows", "de_DE", FileFormat::Csv, false,
                                 TextEncoding::Windows1252},
                      GoldenCase{"us-bank-debit-credit.csv", "us-bank-debit-credit.csv.rows", "en_US", FileFormat::Csv,
                                 false, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-en_US.csv", "own-transactions.csv.rows", "en_US", FileFormat::Csv,
                                 true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-de_DE.csv", "own-transactions.csv.rows", "de_DE", FileFormat::Csv,
                                 true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-all-en_US.csv", "own-transactions-all.csv.rows", "en_US",
                                 FileFormat::Csv, true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-all-de_DE.csv", "own-transactions-all.csv.rows", "de_DE",
                                 FileFormat::Csv, true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-en_US.qif", "own-transactions.qif.rows", "en_US", FileFormat::Qif,
                                 true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-de_DE.qif", "own-transactions.qif.rows", "de_DE", FileFormat::Qif,
                                 true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-all-en_US.qif", "own-transactions-all.qif.rows", "en_US",
                                 FileFormat::Qif, true, TextEncoding::Utf8},
                      GoldenCase{"golden:transactions-all-de_DE.qif", "own-transactions-all.qif.rows", "de_DE",
                                 FileFormat::Qif, true, TextEncoding::Utf8}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and needs each to
        // be unique, so "splits.qif" becomes "splits_qif". Two files that differ only in
        // punctuation would collide.
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(GoldenFiles, TheAccountBlocksNameTheirAccountsTypesAndCategories) {
    const Read read = readFile(fixturePath("accounts-transfers.qif"), {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    const std::vector<FileAccount> accounts = {
        {"Checking", "Bank", "Everyday account"}, {"Savings", "Bank", ""}, {"Visa", "CCard", ""}};
    // Comparing whole vectors checks the order as well as the content.
    EXPECT_EQ(read.survey.accounts, accounts);
    const std::vector<FileCategory> categories = {{"Groceries", "", "0"}, {"Salary", "", "1"}, {"Auto", "Fuel", "0"}};
    EXPECT_EQ(read.survey.categories, categories);
    // Nine entry records; the two halves the other blocks hold are left out of the rows.
    EXPECT_EQ(read.survey.records, 9);
    // Two transfers appear in the file from both sides, so nine records less two second halves
    // leave seven rows.
    EXPECT_EQ(read.rows.size(), 7u);
    // Only one order is left for this file's dates, so the order chosen below is not a guess
    // between several.
    EXPECT_EQ(read.survey.dateOrders, std::vector<DateOrder>{DateOrder::MDY});
    EXPECT_EQ(read.survey.dateOrder, DateOrder::MDY);
}

TEST(GoldenFiles, TheGermanBankFilePassesOverItsAccountDetailsAndRecognisesItsColumns) {
    const Read read = readFile(fixturePath("german-bank.csv"), {.locale = "de_DE"});
    ASSERT_FALSE(read.problem) << read.message();
    EXPECT_EQ(read.survey.delimiter, ';');
    // Lines count from one, so four lines stand before the header.
    EXPECT_EQ(read.survey.headerLine, 5);
    // The file is in Windows-1252, so the umlaut matches only if the header was converted to
    // UTF-8.
    EXPECT_EQ(read.survey.header.at(3), "Auftraggeber / Begünstigter");
    EXPECT_EQ(read.survey.columnCount, 9u);
    // Only four of the nine columns are mapped; the others are left out of the text.
    EXPECT_EQ(mappingText(read.survey.mapping, read.survey.header),
              "date=Buchungstag,amount=Betrag (EUR),payee=Auftraggeber / Begünstigter,memo=Verwendungszweck");
    EXPECT_EQ(read.survey.decimalMark, DecimalMark::Comma);
    EXPECT_EQ(read.survey.dateOrder, DateOrder::DMY);
    ASSERT_EQ(read.survey.preview.size(), 4u);
    // Preview cells keep the file's own date text, even though the order of day and month is
    // already known.
    EXPECT_EQ(read.survey.preview[0][0], "01.02.2024");
    EXPECT_EQ(read.survey.records, 4);
}

TEST(GoldenFiles, TheUsBankFileHasDebitAndCreditColumns) {
    const Read read = readFile(fixturePath("us-bank-debit-credit.csv"), {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    EXPECT_EQ(read.survey.delimiter, ',');
    // Nothing stands before the header here, unlike in the German file.
    EXPECT_EQ(read.survey.headerLine, 1);
    // With separate debit and credit columns no amount field is set, and "Description" serves as
    // the payee.
    EXPECT_EQ(mappingText(read.survey.mapping, read.survey.header),
              "date=Posted Date,debit=Debit,credit=Credit,payee=Description,check=Check Number");
}

// Our exports keep "&" in payees and memos: both forms read them back as written.
TEST(GoldenFiles, OurExportsWithAmpersandsKeptReadThemBack) {
    for (const char* name : {"transactions-en_US.csv", "transactions-en_US.qif"}) {
        // Names the export in each failure, as the checks below are the same for both forms. A
        // failed ASSERT still ends the whole test, so the second form would then not be tried.
        SCOPED_TRACE(name);
        const Read read = readText(fileText(goldenPath(name)), {.locale = "en_US"});
        ASSERT_FALSE(read.problem) << read.message();
        EXPECT_TRUE(read.survey.ownExport);
        // Guards the indexes below, the highest of which is 3.
        ASSERT_GE(read.rows.size(), 4u);
        EXPECT_EQ(read.rows[1].payee, "Tom & Jerry");
        EXPECT_EQ(read.rows[3].memo, "refund & rebate");
    }
}

// The file export writes the QIF text without the mail notice; a mail program may turn its line
// ends into line feeds. Both are still our own export.
TEST(GoldenFiles, OurQifWithoutNoticeOrWithLineFeedsIsStillOurs) {
    const std::string mail = fileText(goldenPath("transactions-all-en_US.qif"));
    // Cuts off everything before the first "!Type:Bank". If the export no longer held that text,
    // find would return npos and substr would throw.
    std::string file = mail.substr(mail.find("!Type:Bank"));
    std::string lineFeeds;
    // Dropping each carriage return turns CRLF line ends into plain line feeds, while the notice
    // stays in this variant.
    for (const char c : mail)
        if (c != '\r') lineFeeds += c;
    for (const std::string& text : {file, lineFeeds}) {
        const Read read = readText(text, {.locale = "en_US"});
        ASSERT_FALSE(read.problem) << read.message();
        EXPECT_TRUE(read.survey.ownExport);
        ASSERT_EQ(read.rows.size(), 9u);
        // The amount text keeps its decimal comma even under en_US, and the check number keeps its
        // quote character.
        EXPECT_EQ(read.rows[5].amount, "7,00");
        EXPECT_EQ(read.rows[5].checknum, "7\"");
    }
}

} // namespace
