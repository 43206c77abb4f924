/*
 * Checks the mail links that carry an export. An ExportBuilder made from the fixture's options
 * feeds MailLink::forCSV or forQIF, which yield one mailto string with an escaped subject and
 * body; fieldsOf splits that string and unescaped turns a part back into text for comparison.
 * MailLink::open then passes a link to an opener set through the static setOpener, and reports
 * success or an error in an ExportOutcome. That opener outlives a test body, so the fixture clears
 * it after each test.
 */
#include "ExportFixture.h"

#include "export/DesktopLinkOpener.h"
#include "export/MailLink.h"

#include <QUrl>

using namespace brindlet;
using namespace brindlet::test;

namespace {

// Undoes the escaping, to compare what a mail program receives with what was built.
std::string unescaped(const std::string& value) {
    // Percent decoding leaves "+" as it is, so a space written as "+" would not compare equal to
    // the built text.
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(value)).toStdString();
}

// The subject and body of a link, still escaped.
std::pair<std::string, std::string> fieldsOf(const std::string& link) {
    // Nothing stands between "mailto:" and "?", so the link names no recipient.
    const std::string subjectStart = "mailto:?subject=";
    EXPECT_EQ(link.rfind(subjectStart, 0), 0u);
    const size_t body = link.find("&body=");
    EXPECT_NE(body, std::string::npos);
    // Searching from body + 1 steps over the "&" that starts "&body=" itself; a further one could
    // only come from text that was not escaped.
    EXPECT_EQ(link.find('&', body + 1), std::string::npos) << "a second & would end the body there";
    // The subject runs from the end of the fixed start to the "&"; the 6 is the length of
    // "&body=".
    return {link.substr(subjectStart.size(), body - subjectStart.size()), link.substr(body + 6)};
}

class MailLinkTest : public ExportTest {
protected:
    // The openers set below are lambdas holding references to locals of a test. Clearing the
    // opener keeps a later test from calling into a finished one, and gives each test a start
    // without an opener.
    ~MailLinkTest() override { MailLink::setOpener(nullptr); }
};

} // namespace

TEST(MailLinkEscaping, QueryDelimitersAreEscapedAndTheRestOfTheLinkStaysReadable) {
    // Characters that would end or split a query value ("&", "=", "#", "%") are escaped, and so is
    // "+", which some readers take for a space. Escaping works on UTF-8 bytes: the one letter "é"
    // is C3 A9 and becomes %C3%A9.
    const struct {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"Food & Drink", "Food%20%26%20Drink"},
        {"a+b=c#d%e", "a%2Bb%3Dc%23d%25e"},
        {"line\r\nend", "line%0D%0Aend"},
        {"say \"hi\"", "say%20%22hi%22"},
        {"Café", "Caf%C3%A9"},
        {"-_.!~*'();/?:@$,", "-_.!~*'();/?:@$,"},
        {"<tab>\t[x]", "%3Ctab%3E%09%5Bx%5D"},
    };
    for (const auto& c : cases) EXPECT_EQ(MailLink::escapeQueryValue(c.value), c.escaped) << c.value;
}

TEST_F(MailLinkTest, TheCsvLinkCarriesTheNoticeAndEveryByteOfTheText) {
    options.setAccountMode("All Accounts");
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const std::string link = MailLink::forCSV(builder);
    const auto [subject, body] = fieldsOf(link);
    EXPECT_EQ(subject, "Brindlet%20Transactions%20(CSV)");
    // The body is the notice, an empty line and the full CSV text, compared after unescaping so
    // that no byte may be lost or changed.
    EXPECT_EQ(unescaped(body), std::string(kCsvMailNotice) + "\r\n\r\n" + builder.getFileContentsCSV());
    // Every text keeps its ampersand, escaped, so the query still ends only where the body does.
    EXPECT_NE(body.find("%22Food%20%26%20Drink%22"), std::string::npos);
    EXPECT_NE(body.find("%22Tom%20%26%20Jerry%22"), std::string::npos);
    EXPECT_NE(body.find("%22refund%20%26%20rebate%22"), std::string::npos);
    EXPECT_NE(body.find("%0D%0A"), std::string::npos);
    // Spaces must appear as %20; a bare one could end the link where it is passed on.
    EXPECT_EQ(body.find(' '), std::string::npos);
}

TEST_F(MailLinkTest, BudgetTotalsGoInACsvMailWhoseSubjectStillSaysTransactions) {
    options.setDataMode("Budget Totals");
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const auto [subject, body] = fieldsOf(MailLink::forCSV(builder));
    EXPECT_EQ(unescaped(subject), "Brindlet Transactions (CSV)");
    EXPECT_NE(unescaped(body).find("Category,Budget Amount,Spent Amount,Remainder\r\n"), std::string::npos);
}

TEST_F(MailLinkTest, TheQifLinkCarriesTheQifTextWithItsOwnNotice) {
    ExportBuilder builder = exportBuilderOf(app(), options, "de_DE");
    const auto [subject, body] = fieldsOf(MailLink::forQIF(builder));
    EXPECT_EQ(unescaped(subject), "Brindlet Transactions (QIF)");
    // Unlike the CSV text, the QIF text already holds its notice, so the body equals
    // getFileContentsQIF with nothing put before it.
    EXPECT_EQ(unescaped(body), builder.getFileContentsQIF());
    EXPECT_EQ(unescaped(body).rfind(kQifMailNotice, 0), 0u);
    // The payee must sit on a line of its own, so the escaped line ends are matched on both sides
    // of it.
    EXPECT_NE(body.find("%0D%0APTom%20%26%20Jerry%0D%0A"), std::string::npos);
}

TEST_F(MailLinkTest, TheOpenerReceivesTheLinkAndATakenLinkNeedsNoAlert) {
    std::vector<std::string> opened;
    MailLink::setOpener([&opened](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const std::string link = MailLink::forCSV(builder);
    const ExportOutcome outcome = MailLink::open(link);
    EXPECT_EQ(outcome.alert, ExportOutcome::Alert::None);
    // Comparing the whole list shows that the opener was called exactly once, with the link
    // unaltered.
    EXPECT_EQ(opened, std::vector<std::string>{link});
}

TEST_F(MailLinkTest, ALinkThatCannotBeOpenedEndsInAnErrorPointingToTheFileExport) {
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const std::string link = MailLink::forQIF(builder);

    // No opener is set yet, which must end in an error and not in a silent success. The format
    // argument decides which save command the message names.
    const ExportOutcome noOpener = MailLink::open(link, MailLink::Format::QIF);
    EXPECT_TRUE(noOpener.failed());
    EXPECT_NE(noOpener.message.find("No mail program"), std::string::npos);
    EXPECT_NE(noOpener.message.find("Save QIF File\u2026"), std::string::npos);

    int calls = 0;
    // The comma operator counts the call and then returns false, which stands for a desktop that
    // refuses the link.
    MailLink::setOpener([&calls](const std::string&) { return ++calls, false; });
    const ExportOutcome refused = MailLink::open(link, MailLink::Format::CSV);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(refused.failed());
    EXPECT_NE(refused.message.find("Save CSV File\u2026"), std::string::npos);
}

TEST_F(MailLinkTest, ALinkLongerThanTheDesktopTakesIsNotHandedOn) {
    int calls = 0;
    MailLink::setOpener([&calls](const std::string&) { return ++calls, true; });
    // A year of entries: a row a day, each with a long memo.
    std::string rows = "BEGIN; DELETE FROM tblTransactions;";
    // Each row has a memo of 300 characters, so 365 rows give well over 100,000 bytes of text.
    for (int dayOfYear = 0; dayOfYear < 365; ++dayOfYear)
        rows += "INSERT INTO tblTransactions (category, subcategory, amount, income, date, payee, memo, accountid, "
                "checknum, reconcile) VALUES ('Food & Drink', 'Lunch', '12.50', '0', " +
                std::to_string(kJanuaryFirst + dayOfYear * 86400.0) + ", 'Cafe', '" + std::string(300, 'm') +
                "', 1, '', '1');";
    // One transaction wraps the delete and all the inserts, so the ledger changes as a whole.
    ledger.exec(rows + "COMMIT;");
    // The last row lies 364 days after the first, so an end date at day 366 keeps every row in the
    // export.
    options.setToDate(kJanuaryFirst + 366 * 86400.0);
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    const std::string link = MailLink::forCSV(builder);
    ASSERT_GT(link.size(), MailLink::kMaxLinkBytes);
    // The link stopped growing within a row of the limit: the rest of the text was never held.
    const std::string whole =
        MailLink::make(kCsvMailSubject, std::string(kCsvMailNotice) + "\r\n\r\n" + builder.getFileContentsCSV());
    // The full link must exceed the limit by far more than the 2000 bytes allowed below; otherwise
    // a link that was never cut could pass as well.
    ASSERT_GT(whole.size(), MailLink::kMaxLinkBytes + 20000);
    EXPECT_LT(link.size(), MailLink::kMaxLinkBytes + 2000);
    // The cut link is a plain prefix of the full one: it stops early but is not otherwise altered.
    EXPECT_EQ(whole.rfind(link, 0), 0u);

    const ExportOutcome outcome = MailLink::open(link);
    // This opener would have accepted the link, so a count of zero shows that the length is
    // checked before the opener is called.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outcome.failed());
    EXPECT_NE(outcome.message.find("too long"), std::string::npos);
    EXPECT_NE(outcome.message.find("Save CSV File\u2026"), std::string::npos);
}

TEST_F(MailLinkTest, TheDesktopGetsTheLinkByteForByte) {
    ExportBuilder builder = exportBuilderOf(app(), options, "de_DE");
    const std::string link = MailLink::forCSV(builder);
    const QUrl url = DesktopLinkOpener::urlFor(link);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    // The encoded form is compared because an escape that was decoded, or escaped twice as in
    // %2520, would change what the mail program receives.
    EXPECT_EQ(url.toEncoded().toStdString(), link);
}
