// The columns of a CSV: the --map text, header names in English and German, the key to remember
// a mapping by, and the words of a spend-earn column.
#include "ImportTestSupport.h"

#include "import/ColumnMapping.h"

using namespace brindlet::importing;
using namespace brindlet::importing::test;

namespace {

using Header = std::vector<std::string>;

// Runs the recognition and writes its result as map text for the same header, so a case can state
// its expectation in one string. Columns that were not taken are missing from that text, and the
// fields come in a fixed order, not in the header's: "Create Date" is the sixth column of its
// header yet is written first.
std::string recognised(const Header& header) { return mappingText(recogniseColumns(header), header); }

TEST(ColumnMapping, CommonHeadersAreRecognised) {
    struct Case {
        Header header;
        const char* mapping;
    };
    // The cases also cover columns that compete for a field. "Description" is the payee when it
    // stands alone but the memo beside a "Payee" column, and "Soll" is left out where "Betrag"
    // already gives the amount. A header may be recognised in part, as with "Wertstellung", or not
    // at all, which gives an empty text.
    const Case cases[] = {
        {{"Date", "Amount", "Payee", "Memo", "Category", "Check #"},
         "date=Date,amount=Amount,payee=Payee,memo=Memo,category=Category,check=Check #"},
        {{"Transaction Date", "Posted Date", "Description", "Amount (USD)"},
         "date=Transaction Date,amount=Amount (USD),payee=Description"},
        {{"Date", "Payee", "Description", "Withdrawal", "Deposit"},
         "date=Date,debit=Withdrawal,credit=Deposit,payee=Payee,memo=Description"},
        {{"Buchungstag", "Valuta", "Empfänger", "Verwendungszweck", "Soll", "Haben"},
         "date=Buchungstag,debit=Soll,credit=Haben,payee=Empfänger,memo=Verwendungszweck"},
        {{"Datum", "Betrag", "S/H", "Kategorie", "Unterkategorie", "Konto"},
         "date=Datum,amount=Betrag,spend-earn=S/H,category=Kategorie,subcategory=Unterkategorie,account=Konto"},
        {{"Buchungsdatum", "Name Zahlungsbeteiligter", "Betrag", "Soll"},
         "date=Buchungsdatum,amount=Betrag,payee=Name Zahlungsbeteiligter"},
        {{"Auftragskonto", "Buchungstag", "Valutadatum", "Buchungstext", "Verwendungszweck",
          "Beguenstigter/Zahlungspflichtiger", "Betrag", "Waehrung"},
         "date=Buchungstag,amount=Betrag,payee=Beguenstigter/Zahlungspflichtiger,memo=Verwendungszweck"},
        {{"Account", "Category", "Subcategory", "Amount", "0=Spend/1=Earn", "Create Date", "Check #", "Payee/From",
          "Memo"},
         "date=Create Date,amount=Amount,spend-earn=0=Spend/1=Earn,payee=Payee/From,memo=Memo,category=Category,"
         "subcategory=Subcategory,check=Check #,account=Account"},
        {{"Wertstellung", "Umsatz in EUR"}, "date=Wertstellung"},
        {{"when", "how much"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(recognised(c.header), c.mapping);
}

// Follows one map text through parsing and resolving, then back to text. Parsing needs no header;
// the header comes in when the choices are resolved to column indexes.
TEST(ColumnMapping, ChoicesResolveByNumberNameOrFoldedName) {
    const Header header = {"Buchungstag", "Betrag (EUR)", "Check #", "Empfänger"};
    // Four ways to write a choice: a number, an exact name after a space, a name without its "#",
    // and a name in other case, umlaut included.
    const auto choices = parseColumnChoices("date=1, amount=Betrag (EUR),check=check,payee=EMPFÄNGER");
    // Stops here on a failed parse, since the next step dereferences the choices.
    ASSERT_TRUE(choices) << choices.problem->message.shown();
    const auto mapping = resolveColumns(*choices, header, header.size());
    ASSERT_TRUE(mapping) << mapping.problem->message.shown();
    // Map text counts columns from one, the mapping from zero, so date=1 becomes index 0.
    EXPECT_EQ(mapping->column(ImportField::Date), 0u);
    EXPECT_EQ(mapping->column(ImportField::Amount), 1u);
    EXPECT_EQ(mapping->column(ImportField::Check), 2u);
    EXPECT_EQ(mapping->column(ImportField::Payee), 3u);
    EXPECT_FALSE(mapping->has(ImportField::Memo));
    // What is remembered reads back to the same mapping.
    const std::string text = mappingText(*mapping, header);
    // Names replace the number and the loosely typed names, and payee now precedes check although
    // the choices gave them the other way round.
    EXPECT_EQ(text, "date=Buchungstag,amount=Betrag (EUR),payee=Empfänger,check=Check #");
    EXPECT_EQ(*resolveColumns(*parseColumnChoices(text), header, header.size()), *mapping);
}

TEST(ColumnMapping, NamesThatCannotBeWrittenAreRememberedByNumber) {
    // Each name here would go wrong as map text: the comma would split a choice, "7" would read as
    // a column number, and "Date" fits two columns.
    const Header header = {"Date", "Amount, in USD", "7", "Date"};
    ColumnMapping mapping;
    // Index 3 is the second "Date" and has to come back as date=4; written by name it could not be
    // told from the first one at index 0.
    mapping.set(ImportField::Date, 3);
    mapping.set(ImportField::Amount, 1);
    mapping.set(ImportField::Memo, 2);
    const std::string text = mappingText(mapping, header);
    EXPECT_EQ(text, "date=4,amount=2,memo=3");
    EXPECT_EQ(*resolveColumns(*parseColumnChoices(text), header, header.size()), mapping);
}

// Errors come from two stages: the first table fails on the text alone, the second holds texts
// that parse but do not fit the header.
TEST(ColumnMapping, BadMapTextsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A trailing comma is not ignored: "date=1," leaves an empty second choice, which is reported
    // with an empty name.
    const Case cases[] = {
        {"date", "The column mapping \"date\" is not FIELD=COLUMN, as in date=Buchungstag or amount=4."},
        {"date=1,", "The column mapping \"\" is not FIELD=COLUMN, as in date=Buchungstag or amount=4."},
        {"when=1", "The column mapping names \"when\", which is none of the fields date, amount, debit, credit, "
                   "spend-earn, payee, memo, category, subcategory, check and account."},
        {"date=", "The column mapping gives the field \"date\" no column."},
        {"date=1,date=2", "The column mapping gives the field \"date\" twice."},
    };
    for (const Case& c : cases) {
        const auto parsed = parseColumnChoices(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.problem->message.shown(), c.message);
    }
    const Header header = {"Date", "Amount"};
    struct Resolve {
        const char* text;
        const char* message;
    };
    // Numbers must lie between 1 and the column count, so 0 is refused like 3. A name is looked up
    // in the header as it stands: "Datum" does not find "Date", although recognition knows both as
    // dates.
    const Resolve resolves[] = {
        {"date=3", "The column mapping names column 3, but the lines have columns 1 to 2."},
        {"date=0", "The column mapping names column 0, but the lines have columns 1 to 2."},
        {"date=Datum", "The column mapping names the column \"Datum\", which the header does not have."},
    };
    for (const Resolve& r : resolves) {
        // The parse result is dereferenced unchecked, so each text in this table has to be valid
        // map text.
        const auto resolved = resolveColumns(*parseColumnChoices(r.text), header, header.size());
        ASSERT_FALSE(resolved) << r.text;
        EXPECT_EQ(resolved.problem->message.shown(), r.message);
    }
}

TEST(ColumnMapping, AMappingNeedsADateAndOneWayToAnAmount) {
    struct Case {
        const char* text;
        const char* message; // "" when the mapping can make entries
    };
    // A date is needed, with either an amount column or debit and credit columns. Debit alone will
    // do, and a spend-earn column is accepted only beside an amount.
    const Case cases[] = {
        {"date=1,amount=2", ""},
        {"date=1,debit=2", ""},
        {"date=1,debit=2,credit=3", ""},
        {"date=1,amount=2,spend-earn=3", ""},
        {"amount=2", "The column mapping has no column for the date."},
        {"date=1,payee=2", "The column mapping has no column for the amount, nor for debit and credit."},
        {"date=1,amount=2,credit=3",
         "The column mapping has an amount column and debit or credit columns as well; choose one of the two ways."},
        {"date=1,debit=2,spend-earn=3", "The column mapping has a spend-earn column but no amount column."},
    };
    // The names have no meaning here; three columns are enough for the numbers 1 to 3 to resolve,
    // so that only checkMapping can object.
    const Header header = {"a", "b", "c"};
    for (const Case& c : cases) {
        const auto problem = checkMapping(*resolveColumns(*parseColumnChoices(c.text), header, header.size()));
        // A mapping without a problem is compared as "", and the map text is added to a failure
        // because several cases expect that same empty message.
        EXPECT_EQ(problem ? problem->message.shown() : "", c.message) << c.text;
    }
}

TEST(ColumnMapping, TheSameHeaderHasTheSameKey) {
    const std::string key = headerKey({"Datum", "Betrag", "Empfänger"});
    // Spaces around a name do not change the key, while the order, the number of columns and the
    // borders between names do: "DatumBetrag" is not "Datum" followed by "Betrag".
    EXPECT_EQ(key, headerKey({" Datum", "Betrag ", "Empfänger"}));
    EXPECT_NE(key, headerKey({"Datum", "Empfänger", "Betrag"}));
    EXPECT_NE(key, headerKey({"Datum", "Betrag"}));
    EXPECT_NE(key, headerKey({"DatumBetrag", "Empfänger"}));
    EXPECT_EQ(key.size(), 20u);
    EXPECT_TRUE(key.starts_with("csv-"));
    // The key of a file's header comes with its survey, whatever the delimiter.
    const Read commas = readText("Datum,Betrag,Empfänger\n01.02.2024,\"-5,00\",Bäcker\n");
    // Delimiter and quoting differ from the first file, but the cells are the same once split, so
    // a remembered mapping fits both.
    const Read semicolons = readText("\"Datum\";\"Betrag\";\"Empfänger\"\n01.02.2024;-5,00;Bäcker\n");
    EXPECT_EQ(commas.survey.headerKey, key);
    EXPECT_EQ(semicolons.survey.headerKey, key);
}

TEST(ColumnMapping, SpendAndEarnWords) {
    // The answer has three states: true for earn, false for spend and nullopt for a word that is
    // not known.
    for (const char* word : {"1", "Earn", "H", "haben", "CR", "Credit", "+", "Gutschrift"})
        EXPECT_EQ(earnWord(word), true) << word;
    // An empty optional does not equal false, so an unknown word cannot pass as spend here. The
    // padded " D " shows that outer spaces are ignored.
    for (const char* word : {"0", "spend", "S", "Soll", "DR", "debit", "-", "Lastschrift", " D "})
        EXPECT_EQ(earnWord(word), false) << word;
    // The whole word has to match: "+-" is unknown even though each of its characters is a known
    // word.
    for (const char* word : {"", "2", "maybe", "+-"}) EXPECT_EQ(earnWord(word), std::nullopt) << word;
}

// A file with columns the header does not name: the survey offers them for the mapping screen,
// then the chosen columns read the rows.
TEST(ColumnMapping, AFileWithUnknownColumnsIsReadWithTheChosenMapping) {
    const std::string file = "When;What;How much;Side\n"
                             "2024-03-01;Rent;800,00;S\n"
                             "2024-03-02;Refund;12,34;H\n";
    // readText returns after the failed survey, so no rows are read, but it has already copied
    // what the survey found.
    const Read unmapped = readText(file, {.locale = "de_DE"});
    ASSERT_TRUE(unmapped.problem);
    // The amount is missing too, as "How much" is not recognised either, but the date is the one
    // reported.
    EXPECT_EQ(unmapped.message(), "The column mapping has no column for the date.");
    EXPECT_EQ(unmapped.survey.mappingProblem->message.shown(), unmapped.message());
    EXPECT_EQ(unmapped.survey.header, (Header{"When", "What", "How much", "Side"}));
    ASSERT_EQ(unmapped.survey.preview.size(), 2u);
    EXPECT_EQ(unmapped.survey.preview[1], (Header{"2024-03-02", "Refund", "12,34", "H"}));

    // Names and numbers may be mixed in one map text: column 2 is "What" and column 4 is "Side".
    const Read mapped = readText(
        file, {.locale = "de_DE", .columns = *parseColumnChoices("date=When,payee=2,amount=How much,spend-earn=4")});
    ASSERT_FALSE(mapped.problem) << mapped.message();
    // The side column sets the sign: "800,00" with S becomes income=0 and -80000 cents, "12,34"
    // with H becomes income=1 and 1234 cents. The amount text itself stays as written.
    EXPECT_EQ(mapped.rowsText(),
              "line=2 account=- date=2024-03-01T00:00:00 income=0 amount=\"800,00\" cents=-80000 payee=\"Rent\" "
              "memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=- transfer=-\n"
              "line=3 account=- date=2024-03-02T00:00:00 income=1 amount=\"12,34\" cents=1234 payee=\"Refund\" "
              "memo=\"\" category=\"\" subcategory=\"\" check=\"\" cleared=- transfer=-\n");
}

// A file without header is mapped by column numbers.
TEST(ColumnMapping, AFileWithoutHeaderIsMappedByNumber) {
    const std::string file = "03/15/2024\tCoffee\t-3.50\n03/16/2024\tBook\t-12.00\n";
    const Read read = readText(file, {.locale = "en_US", .columns = *parseColumnChoices("date=1,payee=2,amount=3")});
    ASSERT_FALSE(read.problem) << read.message();
    EXPECT_EQ(read.survey.delimiter, '\t');
    // Zero means that no header was found, as lines count from one; the first line is then already
    // a row.
    EXPECT_EQ(read.survey.headerLine, 0);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].line, 1);
    EXPECT_EQ(read.rows[0].payee, "Coffee");
    // Without a spend-earn column the amount's own minus sign carries through, so -12.00 gives
    // -1200 cents.
    EXPECT_EQ(read.rows[1].cents, -1200);
}

} // namespace
