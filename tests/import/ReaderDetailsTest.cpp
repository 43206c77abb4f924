// What the readers do beyond the fixtures: sections passed over, cancelling, progress, the date
// preview, our export's date order, transfer halves without or with repeated partners.
#include "ImportTestSupport.h"

using namespace brindlet::importing;
using namespace brindlet::importing::test;

namespace {

TEST(ReaderDetails, SectionsWithoutEntriesOfTheLedgersKindsArePassedOver) {
    const Read read = readText("!Type:Memorized\nKC\nT-5.00\nPGym\n^\n"
                               "!Type:Invst\nD1/2/24\nNBuy\nYACME\nI10.00\nQ5\nT50.00\n^\nD1/3/24\nNDiv\nT1.00\n^\n"
                               "!Type:Bank\nD1/14/24\nT-9.99\nPBooks\n^\n",
                               {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    const std::vector<SkippedSection> skipped = {{"!Type:Memorized", 1, 1}, {"!Type:Invst", 6, 2}};
    EXPECT_EQ(read.survey.skipped, skipped);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].payee, "Books");
    EXPECT_EQ(read.rows[0].line, 19);
}

TEST(ReaderDetails, ASinkThatAnswersFalseStopsTheReading) {
    for (const char* name : {"accounts-transfers.qif", "us-bank-debit-credit.csv"}) {
        SCOPED_TRACE(name);
        std::istringstream file(fileText(fixturePath(name)));
        ImportReader reader(file, {.locale = "en_US"});
        ASSERT_FALSE(reader.survey());
        int handed = 0;
        // The sink answers true for the first row (1 < 2) and false for the second; a third call
        // would mean its answer was ignored. The result is false here just as after a full
        // reading, so stopping early is not reported as a problem.
        EXPECT_FALSE(reader.readRows([&](const ImportRow&) { return ++handed < 2; }));
        EXPECT_EQ(handed, 2);
    }
}

TEST(ReaderDetails, TheBytesReadComeToTheFilesSize) {
    const std::string text = fileText(fixturePath("german-bank.csv"));
    std::istringstream file(text);
    ImportReader reader(file, {.locale = "de_DE"});
    ASSERT_FALSE(reader.survey());
    EXPECT_EQ(reader.surveyed().bytes, text.size());
    std::vector<uint64_t> progress;
    ASSERT_FALSE(reader.readRows([&](const ImportRow&) {
        progress.push_back(reader.bytesRead());
        return true;
    }));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Rows have to arrive while the file is still being read. If the reader took in the whole text
    // before handing over the first row, this first count would already equal the size.
    EXPECT_LT(progress.front(), text.size());
    EXPECT_EQ(reader.bytesRead(), text.size());
}

TEST(ReaderDetails, AmbiguousDatesComeWithAPreviewOfEachOrder) {
    // Day and month are at most 12 in every date, so DMY and MDY both fit, and the year at the end
    // rules out orders that begin with it. The locale does not settle the choice for a file that
    // is not our own export.
    const std::string file = "Date;Amount\n03/04/2024;-1,00\n05/04/2024;-2,00\n03/04/2024;-3,00\n";
    const Read read = readText(file, {.locale = "de_DE"});
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.message(), "The dates of this file can be read in more than one order (DMY, MDY); choose one.");
    const ImportSurvey& survey = read.survey;
    EXPECT_EQ(survey.dateOrders, (std::vector<DateOrder>{DateOrder::DMY, DateOrder::MDY}));
    EXPECT_FALSE(survey.dateOrder);
    // The samples are distinct texts in file order: the third row repeats 03/04/2024 and adds
    // none.
    EXPECT_EQ(survey.dateSamples, (std::vector<std::string>{"03/04/2024", "05/04/2024"}));
    ASSERT_EQ(survey.datePreview.size(), 2u);
    EXPECT_EQ(survey.datePreview[0].order, DateOrder::DMY);
    // The dates of a preview run parallel to dateSamples. As DMY the first sample, 03/04/2024, is
    // April 3; as MDY the second, 05/04/2024, is May 4.
    EXPECT_EQ(utcText(survey.datePreview[0].dates[0]), "2024-04-03T00:00:00");
    EXPECT_EQ(utcText(survey.datePreview[1].dates[1]), "2024-05-04T00:00:00");

    // An order given in the options answers the question, so the same text now reads without a
    // problem.
    const Read chosen = readText(file, {.locale = "de_DE", .dateOrder = DateOrder::MDY});
    ASSERT_FALSE(chosen.problem) << chosen.message();
    EXPECT_EQ(utcText(chosen.rows[1].createdate), "2024-05-04T00:00:00");
}

// Our QIF export writes the locale's short date; where the dates fit several orders, the
// locale's is the one.
TEST(ReaderDetails, OurQifExportIsReadInTheLocalesDateOrder) {
    for (const auto& [golden, locale, march] :
         {std::tuple{"transactions-en_US.qif", "en_US", "D3/1/26"}, {"transactions-de_DE.qif", "de_DE", "D01.03.26"}}) {
        SCOPED_TRACE(golden);
        // The last line break followed by D marks the date line of the last entry. Adding 2 keeps
        // that CR LF, and the entry behind it gives way to the one of March 1.
        std::string text = fileText(goldenPath(golden));
        // Every date within the first twelve days, one on the first of March.
        text = text.substr(0, text.rfind("\r\nD") + 2) + march + "\r\nT-1.00\r\nP\r\nL\r\nM\r\nN\r\n^\r\n";
        const Read read = readText(text, {.locale = locale});
        ASSERT_FALSE(read.problem) << read.message();
        EXPECT_TRUE(read.survey.ownExport);
        // Both orders still fit, so it is the locale that decides. In the wrong order, D3/1/26 and
        // D01.03.26 would each come out as January 3.
        EXPECT_EQ(read.survey.dateOrders.size(), 2u);
        EXPECT_EQ(utcText(read.rows.back().createdate), "2026-03-01T00:00:00");
    }
}

TEST(ReaderDetails, TransferHalvesPairOneForOne) {
    const std::string file = "!Account\nNChecking\n^\n!Type:Bank\n"
                             "D1/5'24\nT-100.00\nL[Savings]\n^\n"
                             "D1/5'24\nT-100.00\nL[Savings]\n^\n"
                             "!Account\nNSavings\n^\n!Type:Bank\n"
                             "D1/ 5'24\nT100.00\nL[Checking]\n^\n"
                             "D1/ 5'24\nT100.00\nL[Checking]\n^\n"
                             "D1/ 6'24\nT75.00\nPDeposit from checking\nL[Checking]\n^\n"
                             "D1/13'24\nT-20.00\nL[Brokerage]\n^\n";
    const Read read = readText(file, {.locale = "en_US"});
    ASSERT_FALSE(read.problem) << read.message();
    // The amount is text without a sign; the direction shows in income and in the sign of the
    // cents.
    EXPECT_EQ(read.rowsText(),
              "line=5 account=\"Checking\" date=2024-01-05T00:00:00 income=0 amount=\"100.00\" cents=-10000 payee=\"\" "
              "memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=0 transfer=\"Savings\"\n"
              "line=9 account=\"Checking\" date=2024-01-05T00:00:00 income=0 amount=\"100.00\" cents=-10000 payee=\"\" "
              "memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=0 transfer=\"Savings\"\n"
              // Its partner is not in the file: this half gives the row.
              "line=25 account=\"Savings\" date=2024-01-06T00:00:00 income=1 amount=\"75.00\" cents=7500 "
              "payee=\"Deposit from checking\" memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=0 "
              "transfer=\"Checking\"\n"
              // An account without a block of its own.
              "line=30 account=\"Savings\" date=2024-01-13T00:00:00 income=0 amount=\"20.00\" cents=-2000 payee=\"\" "
              "memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=0 transfer=\"Brokerage\"\n");
    // Brokerage is known only from a transfer's L field, so it comes last and without a type.
    const std::vector<FileAccount> accounts = {
        {"Checking", "Bank", ""}, {"Savings", "Bank", ""}, {"Brokerage", "", ""}};
    EXPECT_EQ(read.survey.accounts, accounts);
}

TEST(ReaderDetails, AQifInWindows1252) {
    // The literal is split after \xE4 because a hex escape takes in every hex digit that follows,
    // and the "c" of "ckerei" is one.
    const std::string file = "!Type:Bank\r\nD15.01.2024\r\nT-3,50\r\nPB\xE4"
                             "ckerei\r\nMBr\xF6tchen \x80 2\r\n^\r\n";
    const Read read = readText(file, {.locale = "de_DE"});
    ASSERT_FALSE(read.problem) << read.message();
    // The byte E4 followed by "c" is not valid UTF-8, and 80 is the euro sign in Windows-1252. The
    // payee and memo below are expected in UTF-8.
    EXPECT_EQ(read.survey.encoding, TextEncoding::Windows1252);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].payee, "Bäckerei");
    EXPECT_EQ(read.rows[0].memo, "Brötchen € 2");
}

TEST(ReaderDetails, OurCsvFromAMailWithItsNoticeIsStillOurs) {
    const std::string text =
        "Following this message is the data in CSV format.  You will need to copy this data into a file on your "
        "computer with a .CSV extension.\r\n\r\n" +
        fileText(goldenPath("transactions-de_DE.csv"));
    const Read read = readText(text, {.locale = "de_DE"});
    ASSERT_FALSE(read.problem) << read.message();
    EXPECT_TRUE(read.survey.ownExport);
    EXPECT_EQ(read.survey.headerLine, 4);
    EXPECT_EQ(read.rows.size(), 6u);
}

TEST(ReaderDetails, TheFormatCanBeChosen) {
    // A QIF file read as CSV has no delimiter to find.
    const Read read = readFile(fixturePath("splits.qif"), {.format = FileFormat::Csv});
    // A chosen format is binding: the reader reports a problem instead of falling back to the
    // format that would fit.
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.message(), "This file is neither QIF nor CSV: its first line reads \"!Type:Bank\".");
    // A CSV read as QIF does not begin as QIF does.
    const Read csv = readFile(fixturePath("us-bank-debit-credit.csv"), {.format = FileFormat::Qif});
    ASSERT_TRUE(csv.problem);
    EXPECT_EQ(csv.problem->line, 1);
}

} // namespace
