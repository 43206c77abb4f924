/*
 * Compares the CSV and QIF text of ExportBuilder with golden files and short literals, over the
 * fixture ledger in January 2026. Several tests change the options after the builder exists and
 * expect the next call to follow them, so one builder serves several builds. The streaming tests
 * swap the row source's each function to watch the rows flow into the sink or to cut them short.
 */
#include "ExportFixture.h"

#include "export/ExportFile.h"

#include <fstream>

using namespace brindlet;
using namespace brindlet::test;

namespace {

struct GoldenCase {
    const char* golden;
    const char* dataMode;
    const char* accountMode;
    bool qif;
    const char* locale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase; without it a failed case is printed as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.golden; }

class GoldenTest : public ExportBuilderTest, public ::testing::WithParamInterface<GoldenCase> {};

// Set BRINDLET_WRITE_GOLDEN to a folder to write the texts there for review.
void keepForReview(const std::string& name, const std::string& text) {
    // The folder must exist already: ofstream creates none, and a failed open passes in silence.
    if (const char* folder = std::getenv("BRINDLET_WRITE_GOLDEN"))
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << text;
}

} // namespace

TEST_P(GoldenTest, TextEqualsTheExpectedBytes) {
    const GoldenCase& c = GetParam();
    options.setDataMode(c.dataMode);
    options.setAccountMode(c.accountMode);
    // The call needs this-> because the new variable already hides the member function in its own
    // initializer.
    ExportBuilder builder = this->builder(c.locale);
    const std::string text = c.qif ? builder.getFileContentsQIF() : builder.getFileContentsCSV();
    // Kept before the checks, so the text can be read even when the golden file is missing or
    // differs.
    keepForReview(c.golden, text);
    const std::string expected = goldenText(c.golden);
    // goldenText gives an empty string for a file it cannot open, so the case stops here.
    ASSERT_FALSE(expected.empty()) << "no golden file " << c.golden;
    EXPECT_EQ(text, expected);
}

// Budget Totals has no QIF case: its QIF text is empty, and an empty golden text counts as a
// missing file.
INSTANTIATE_TEST_SUITE_P(
    Export, GoldenTest,
    ::testing::Values(GoldenCase{"transactions-en_US.csv", "Transactions", "Current Account", false, "en_US"},
                      GoldenCase{"transactions-de_DE.csv", "Transactions", "Current Account", false, "de_DE"},
                      GoldenCase{"transactions-all-en_US.csv", "Transactions", "All Accounts", false, "en_US"},
                      GoldenCase{"transactions-all-de_DE.csv", "Transactions", "All Accounts", false, "de_DE"},
                      GoldenCase{"transactions-en_US.qif", "Transactions", "Current Account", true, "en_US"},
                      GoldenCase{"transactions-de_DE.qif", "Transactions", "Current Account", true, "de_DE"},
                      GoldenCase{"transactions-all-en_US.qif", "Transactions", "All Accounts", true, "en_US"},
                      GoldenCase{"transactions-all-de_DE.qif", "Transactions", "All Accounts", true, "de_DE"},
                      GoldenCase{"budget-en_US.csv", "Budget Totals", "Current Account", false, "en_US"},
                      GoldenCase{"budget-de_DE.csv", "Budget Totals", "All Accounts", false, "de_DE"}),
    [](const auto& info) {
        std::string name = info.param.golden;
        // GoogleTest allows only letters, digits and underscores here: transactions-en_US.csv
        // becomes transactionsenUScsv. The cast is needed because isalnum is undefined for
        // negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(ExportBuilderTest, ARangeThatStartsAfterItsEndHoldsOnlyTheFixedLines) {
    options.setFromDate(kJanuaryLast);
    options.setToDate(kJanuaryFirst);
    ExportBuilder builder = this->builder("en_US");
    EXPECT_EQ(builder.getFileContentsCSV(), "\"1/31/26, 11:59\u202FPM\",-,\"1/1/26, 12:00\u202FAM\",\r\n"
                                            "Account,Category,Subcategory,Amount,0=Spend/1=Earn,Create Date,Check "
                                            "#,Payee/From,Memo\r\n");
    EXPECT_EQ(builder.getFileContentsQIF(), std::string(kQifMailNotice) + "\r\n\r\n!Type:Bank\r\n");
    // A budget has no QIF form, so not even the mail notice is written.
    options.setDataMode("Budget Totals");
    EXPECT_EQ(builder.getFileContentsQIF(), "");
}

TEST_F(ExportBuilderTest, AnUnknownDataModeGivesTheRangeLineAlone) {
    options.setDataMode("Something Else");
    ExportBuilder builder = this->builder("de_DE");
    EXPECT_EQ(builder.getFileContentsCSV(), "\"01.01.26, 00:00\",-,\"31.01.26, 23:59\",\r\n");
}

TEST_F(ExportBuilderTest, ProgressCountsTheRows) {
    std::vector<float> seen;
    ExportBuilder builder = this->builder("en_US");
    builder.setProgress([&seen](float done) { seen.push_back(done); });
    builder.getFileContentsQIF();
    // The current account has six entries in January.
    EXPECT_EQ(seen, (std::vector<float>{1.f / 6, 2.f / 6, 3.f / 6, 4.f / 6, 5.f / 6, 1.f}));

    // The callback stays set on the builder, so the list has to be emptied before each further
    // build.
    seen.clear();
    options.setDataMode("Budget Totals");
    builder.getFileContentsCSV();
    EXPECT_EQ(seen.size(), 4u); // every spend category of every account
    EXPECT_FLOAT_EQ(seen.back(), 1.f);

    seen.clear();
    // The new range runs from about 11.6 to 23.1 days after the end of January, where no entry is
    // expected.
    options.setFromDate(kJanuaryLast + 1e6);
    options.setToDate(kJanuaryLast + 2e6);
    options.setDataMode("Transactions");
    builder.getFileContentsCSV();
    EXPECT_TRUE(seen.empty()) << "no rows, no progress";
}

// A build writes each row's line before it is handed the next row: the text follows the rows as they
// are read, so no export holds more than one row.
TEST_F(ExportBuilderTest, EachRowIsWrittenBeforeTheNextIsRead) {
    for (const bool qif : {false, true}) {
        std::string text;
        std::vector<size_t> writtenBeforeEachRow;
        ExportBuilder::RowSource source = exportRowSource(&db);
        // A copy of the real function, taken before the member is replaced; calling source.each
        // inside the wrapper would call the wrapper itself.
        const auto each = source.each;
        source.each = [&](const ExportOptions& chosen, const ExportBuilder::RowVisitor& visit) {
            return each(chosen, [&](const ExportRow& row) {
                // Notes the text's length as each row arrives. If the builder gathered rows first,
                // neighbouring lengths would be equal and the check below would fail.
                writtenBeforeEachRow.push_back(text.size());
                visit(row);
            });
        };
        ExportBuilder builder(source, options, [](const std::string&) { return std::string("Main"); }, "en_US");
        const ExportBuilder::Sink sink = [&text](std::string_view piece) { text += piece; };
        EXPECT_TRUE(qif ? builder.writeQIF(ExportBuilder::QifNotice::None, sink) : builder.writeCSV(sink));
        ASSERT_EQ(writtenBeforeEachRow.size(), 6u);
        for (size_t row = 1; row < writtenBeforeEachRow.size(); ++row)
            EXPECT_GT(writtenBeforeEachRow[row], writtenBeforeEachRow[row - 1]) << "row " << row;
        EXPECT_GT(text.size(), writtenBeforeEachRow.back());
    }
}

// A source whose rows end early (a read failed part way) gives a build that says so.
TEST_F(ExportBuilderTest, ABuildWhoseRowsEndedEarlySaysSo) {
    ExportBuilder::RowSource source = exportRowSource(&db);
    // Visits no row and returns false, while count still comes from the real source, so the
    // failure must be taken from each's result.
    source.each = [](const ExportOptions&, const ExportBuilder::RowVisitor&) { return false; };
    ExportBuilder builder(source, options, [](const std::string&) { return std::string(); }, "en_US");
    EXPECT_FALSE(builder.writeCSV([](std::string_view) {}));
    EXPECT_FALSE(builder.writeQIF(ExportBuilder::QifNotice::None, [](std::string_view) {}));
}

TEST_F(ExportBuilderTest, ANegativeSpendIsWrittenAsTheNegatedAmountInQif) {
    db.execute("DELETE FROM tblTransactions");
    // The amounts are text and the sign is changed in the text: -3,40 gives 3,40 with its comma,
    // and 12.50 gives -12.50. The last row is income, so its -5.00 keeps its sign. The dates rise
    // by a second, which gives the rows a known order.
    db.execute("INSERT INTO tblTransactions (category, subcategory, amount, income, "
                "date, payee, memo, accountid, checknum, reconcile) VALUES "
                "('Car', '', '-3,40', '0', 1767300000, '', '', 1, '', '1'), "
                "('Car', '', '-.50', '0', 1767300001, '', '', 1, '', '1'), "
                "('Car', '', '12.50', '0', 1767300002, '', '', 1, '', '1'), "
                "('Salary', '', '-5.00', '1', 1767300003, '', '', 1, '', '1')");
    ExportBuilder builder = this->builder("en_US");
    const std::string qif = builder.getFileContentsQIF(ExportBuilder::QifNotice::None);
    std::vector<std::string> amounts;
    // Looks for T only at the start of a line. For "\r\nT.50\r\n" found at 10, the T is at 12 and
    // the next line end at 16, so 16 - 10 - 2 = 4 characters are taken.
    for (size_t at = qif.find("\r\nT"); at != std::string::npos; at = qif.find("\r\nT", at + 1))
        amounts.push_back(qif.substr(at + 2, qif.find("\r\n", at + 2) - at - 2));
    EXPECT_EQ(amounts, (std::vector<std::string>{"T3,40", "T.50", "T-12.50", "T-5.00"}));
}

TEST_F(ExportBuilderTest, TheCleanQifStartsWithItsTypeLineAndOtherwiseEqualsTheMailText) {
    ExportBuilder builder = this->builder("en_US");
    const std::string clean = ExportFile::cleanText(builder, ExportFile::Format::QIF);
    const std::string mail = builder.getFileContentsQIF();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(clean.rfind("!Type:Bank\r\n", 0), 0u);
    EXPECT_EQ(std::string(kQifMailNotice) + "\r\n\r\n" + clean, mail);
    EXPECT_EQ(ExportFile::cleanText(builder, ExportFile::Format::CSV), builder.getFileContentsCSV());
}
