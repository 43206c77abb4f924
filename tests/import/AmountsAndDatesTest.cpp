// The pieces the readers stand on: amounts to exact cents, dates in their orders, local days.
#include "format/Formatters.h"
#include "import/Amounts.h"
#include "import/Dates.h"
#include "import/Folding.h"

#include <gtest/gtest.h>

#include <optional>

using namespace brindlet::importing;

namespace {

constexpr DecimalMark kPoint = DecimalMark::Point;
constexpr DecimalMark kComma = DecimalMark::Comma;
constexpr DecimalMark kUnknown = DecimalMark::Unknown;

// Reading takes two steps: scanAmount judges the shape of the text alone, and amountCents turns it
// into cents, using the file's mark only where the text leaves its own open. Each case therefore
// gives a file mark, often the opposite of the evident one, to show that the text's own evidence
// wins.
TEST(ImportAmounts, TextsReadToExactCents) {
    struct Case {
        const char* text;
        DecimalMark evident;          // what the text shows by itself
        DecimalMark fileMark;         // the file's mark, for a text that leaves it open
        std::optional<int64_t> cents; // none: not an amount
    };
    // With two different marks, the later one is the decimal mark. One mark that repeats can only
    // group, so "1,234,567" proves the point to be the decimal mark although no point appears. A
    // single mark followed by three digits stays open: "1,234" is 123400 cents in a point file and
    // 123 in a comma file.
    const Case cases[] = {
        {"12.50", kPoint, kComma, 1250},
        {"12,50", kComma, kPoint, 1250},
        {"-12.50", kPoint, kPoint, -1250},
        {"+7", kUnknown, kPoint, 700},
        {".50", kPoint, kComma, 50},
        {"-,75", kComma, kPoint, -75},
        {"1,234.56", kPoint, kComma, 123456},
        {"1.234,56", kComma, kPoint, 123456},
        {"-1.234.567,89", kComma, kPoint, -123456789},
        {"1,234,567", kPoint, kComma, 123456700},
        {"1,234", kUnknown, kPoint, 123400}, // three digits after one mark: the file decides
        {"1,234", kUnknown, kComma, 123},    // ... as 1.234, rounded to the cent
        {"1.235", kUnknown, kPoint, 124},    // half away from zero
        {"1.235", kUnknown, kComma, 123500},
        {"0,500", kComma, kPoint, 50},        // a leading 0 groups nothing
        {"1234,567", kComma, kPoint, 123457}, // four digits before: no grouping
        {"1'234.50", kPoint, kComma, 123450},
        {"1\xE2\x80\x99"
         "234.50",
         kPoint, kComma, 123450}, // typographic apostrophe
        {"1 234,50", kComma, kPoint, 123450},
        {"1\xC2\xA0"
         "234,50",
         kComma, kPoint, 123450}, // no-break space
        {"(12.50)", kPoint, kPoint, -1250},
        {"12,50-", kComma, kPoint, -1250},
        {"12,-", kComma, kPoint, 1200},
        {"\xE2\x88\x92"
         "3.10",
         kPoint, kPoint, -310}, // minus sign
        {"$1,000.00", kPoint, kComma, 100000},
        {"-\xE2\x82\xAC"
         "5,00",
         kComma, kPoint, -500}, // -€5,00
        {"5,00 EUR", kComma, kPoint, 500},
        {"  42  ", kUnknown, kPoint, 4200},
        {"12.", kPoint, kComma, 1200},
        {"0", kUnknown, kPoint, 0},
        {"9999999999999.99", kPoint, kPoint, 999999999999999},
        {"10000000000000.00", kPoint, kPoint, std::nullopt}, // beyond 10^13
        {"1.2.3", kComma, kPoint, std::nullopt},             // marks that group nothing
        {"1,23,456.78", kPoint, kComma, 12345678},           // groups of two, as some locales write
        {"12,3,4", kPoint, kPoint, std::nullopt},
        {"1.234,56.7", kPoint, kPoint, std::nullopt},
        {"", kUnknown, kPoint, std::nullopt},
        {"-", kUnknown, kPoint, std::nullopt},
        {"abc", kUnknown, kPoint, std::nullopt},
        {"12.50 S", kUnknown, kPoint, std::nullopt},
        {"1e3", kUnknown, kPoint, std::nullopt},
        {"(12.50", kUnknown, kPoint, std::nullopt},
        {"--5", kUnknown, kPoint, std::nullopt},
        {"5 .", kUnknown, kPoint, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto written = scanAmount(c.text);
        // A text refused by scanAmount and one refused by amountCents both end as an empty value,
        // so a case does not say which step refuses it.
        const auto cents = written ? amountCents(*written, c.fileMark) : std::nullopt;
        EXPECT_EQ(cents, c.cents);
        // The evident mark is compared only for texts that yield an amount; in the refused cases
        // that column has no effect.
        if (written && c.cents) {
            EXPECT_EQ(evidentMark(*written), c.evident);
        }
    }
}

// The amount texts made from cents are those amount normalisation makes of the same number.
TEST(ImportAmounts, AmountTextsAreTheLedgersOwn) {
    for (const int64_t cents : {0LL, 5LL, 50LL, 1250LL, 100000LL, -50LL, -123456LL})
        for (const auto& [locale, separator] : {std::pair{"en_US", '.'}, {"de_DE", ','}}) {
            // The sign is written separately because integer division drops it: -50 / 100 is 0.
            // With the magnitude, -50 becomes "-0.50" and -123456 becomes "-1234.56".
            const int64_t magnitude = std::llabs(cents);
            const std::string typed = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + separator +
                                      std::to_string(magnitude % 100 / 10) + std::to_string(magnitude % 10);
            // Both functions must produce the same text, so that an imported amount looks like a
            // typed one: -50 gives "-.50" in English and "-,50" in German.
            EXPECT_EQ(amountText(cents, separator), brindlet::format::normalizeAmount(typed, locale))
                << cents << " " << locale;
        }
}

TEST(ImportAmounts, StoredAmountTextsAreKnownAndReadAsTheLedgerReadsThem) {
    // The stored form has exactly two digits after one mark of either kind, with no grouping or
    // spaces. Digits before the mark may be absent.
    for (const char* text : {"12,50", "-3.40", ".50", "0.00", "1234,56"}) EXPECT_TRUE(isAmountText(text)) << text;
    for (const char* text : {"12.5", "1,234.50", "12", "-", "", "12,50 ", "a.bc"})
        EXPECT_FALSE(isAmountText(text)) << text;
    EXPECT_EQ(ledgerCents("12,50"), 1250);
    EXPECT_EQ(ledgerCents("-3.40"), -340);
    EXPECT_EQ(ledgerCents("-,50"), -50);
    EXPECT_EQ(ledgerCents("1.234"), 123); // "." unless "," is third from the end
    EXPECT_EQ(ledgerCents("no"), 0);
}

TEST(ImportDates, WrittenDatesReadInEachOrder) {
    // Two-digit years are resolved relative to this year, so it is fixed here; taking it from the
    // clock would make the expected centuries shift over time.
    constexpr int kThisYear = 2026;
    struct Case {
        const char* text;
        // What each order makes of the text; empty where that order gives no valid date.
        std::optional<CivilDate> dmy, mdy, ymd;
    };
    // Two-digit years fall in a window around 2026: 45 is 2045, but 46 would be 20 years ahead and
    // so becomes 1946. "10/11/12" has no YMD reading, since a year is not taken from a short first
    // number.
    const Case cases[] = {
        {"31.12.2023", CivilDate{2023, 12, 31}, {}, {}},
        {"1/15'24", {}, CivilDate{2024, 1, 15}, {}},
        {"1/ 5' 4", CivilDate{2004, 5, 1}, CivilDate{2004, 1, 5}, {}},
        {"10/11/12", CivilDate{2012, 11, 10}, CivilDate{2012, 10, 11}, {}},
        {"2024-02-29", {}, {}, CivilDate{2024, 2, 29}},
        {"2023-02-29", {}, {}, {}},
        {"29/02/99", {}, {}, {}},                                     // 1999 had no 29 February
        {"3/4/45", CivilDate{2045, 4, 3}, CivilDate{2045, 3, 4}, {}}, // two digits: 19 years ahead at most
        {"3/4/46", CivilDate{1946, 4, 3}, CivilDate{1946, 3, 4}, {}}, // ... else up to 80 years back
        {"13/13/24", {}, {}, {}},
        {"1/2/345", {}, {}, {}},
        {"2024-01-31T10:30:00Z", {}, {}, CivilDate{2024, 1, 31}},
        {"01.02.2024 09:15", CivilDate{2024, 2, 1}, CivilDate{2024, 1, 2}, {}},
        {"1/3/26, 9:15 PM", CivilDate{2026, 3, 1}, CivilDate{2026, 1, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto written = scanDate(c.text);
        // Scanning checks only the shape. Even "13/13/24" must pass here, because it is civilDate
        // that rejects impossible days and months for a given order.
        ASSERT_TRUE(written);
        const std::pair<DateOrder, std::optional<CivilDate>> expected[] = {
            {DateOrder::DMY, c.dmy}, {DateOrder::MDY, c.mdy}, {DateOrder::YMD, c.ymd}};
        for (const auto& [order, date] : expected) {
            const auto read = civilDate(*written, order, kThisYear);
            EXPECT_EQ(read.has_value(), date.has_value()) << dateOrderName(order);
            if (read && date) {
                EXPECT_EQ(read->year, date->year) << dateOrderName(order);
                EXPECT_EQ(read->month, date->month) << dateOrderName(order);
                EXPECT_EQ(read->day, date->day) << dateOrderName(order);
            }
        }
    }
}

TEST(ImportDates, TextsThatAreNoDates) {
    // Refused shapes include mixed separators ("1.2-3"), missing parts, hours out of range,
    // one-digit minutes, 13:00 with PM, a trailing comma or T, and a time joined to the date
    // without a space. An amount such as "12.50" must not pass for a date either.
    for (const char* text : {"", "24", "1/2", "1.2-3", "1'2/24", "2024/01/31 25:00", "1/2/24 x", "1/2/24 10:3", "12.50",
                             "1,234.56", "1/2/24 13:00 PM", "1/2/24,", "2024-01-02T", "1/2/2410:30"})
        EXPECT_FALSE(scanDate(text)) << text;
    // The last text has a narrow no-break space before the time and a no-break space before PM, as
    // some locale formatters write them; both must count as spaces.
    for (const char* text : {" 1/2/24 ", "2024-01-02T10:30", "1/2/24, 10:30",
                             "1/2/24\xE2\x80\xAF"
                             "10:30\xC2\xA0PM"})
        EXPECT_TRUE(scanDate(text)) << text;
}

TEST(ImportDates, TheTimeOfDayAndItsZone) {
    const LocalCalendar utc("UTC");
    // The scan result is dereferenced unchecked, so the helper may be given only texts that scan
    // as dates. A moment that cannot be formed shows up as -1.
    auto at = [&](const char* text, DateOrder order) { return utc.momentOf(*scanDate(text), order).value_or(-1); };
    // This is 2024-01-31 00:00 UTC; a date without a time means the start of its day.
    EXPECT_EQ(at("2024-01-31", DateOrder::YMD), 1706659200.0);
    EXPECT_EQ(at("2024-01-31 10:30", DateOrder::YMD), 1706659200.0 + 37800);
    // The offset in the text overrides the calendar's zone: 10:30 at +01:00 is 09:30 UTC, or 34200
    // seconds into the day.
    EXPECT_EQ(at("2024-01-31T10:30:00+01:00", DateOrder::YMD), 1706659200.0 + 34200);
    // In the 12-hour clock 12:05 AM is five minutes past midnight, 300 seconds, while 12:05 PM is
    // 43500.
    EXPECT_EQ(at("1/31/24, 12:05 AM", DateOrder::MDY), 1706659200.0 + 300);
    EXPECT_EQ(at("1/31/24 12:05 PM", DateOrder::MDY), 1706659200.0 + 43500);
}

TEST(ImportDates, OrdersNarrowOverAFile) {
    // The survey starts with every order possible and drops those that a date rules out. Orders
    // are never regained, so what fits at the end fits every date added.
    DateOrderSurvey survey(2026);
    EXPECT_TRUE(survey.add(*scanDate("01/02/2024"), 1, "01/02/2024"));
    // The year in last place rules out YMD, while 01 and 02 can each be the day or the month.
    EXPECT_EQ(survey.fitting(), (std::vector<DateOrder>{DateOrder::DMY, DateOrder::MDY}));
    EXPECT_TRUE(survey.add(*scanDate("13/02/2024"), 7, "13/02/2024"));
    EXPECT_EQ(survey.fitting(), std::vector<DateOrder>{DateOrder::DMY});
    ASSERT_TRUE(survey.firstMisfit(DateOrder::MDY));
    EXPECT_EQ(survey.firstMisfit(DateOrder::MDY)->line, 7);
    // No order can read 13/13, so add reports that nothing fits any more.
    EXPECT_FALSE(survey.add(*scanDate("13/13/2024"), 9, "13/13/2024"));
}

TEST(ImportDates, DateOrderOptionAndLocales) {
    // The option is read without regard to case.
    EXPECT_EQ(*parseDateOrder("dmy"), DateOrder::DMY);
    EXPECT_EQ(*parseDateOrder("MDY"), DateOrder::MDY);
    EXPECT_EQ(*parseDateOrder("Ymd"), DateOrder::YMD);
    const auto bad = parseDateOrder("DM");
    // The result holds either an order or a problem, so it must be seen to be empty before the
    // problem is read.
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.problem->message.shown(), "The date order \"DM\" is none of DMY, MDY and YMD.");
    EXPECT_EQ(dateOrderOfLocale("en_US"), DateOrder::MDY);
    EXPECT_EQ(dateOrderOfLocale("de_DE"), DateOrder::DMY);
    EXPECT_EQ(dateOrderOfLocale("sv_SE"), DateOrder::YMD);
}

// Local days follow the calendar of the zone, across its changes of clock.
TEST(ImportDates, LocalDaysInAZoneWithSummerTime) {
    const LocalCalendar berlin("Europe/Berlin");
    const double springForward = berlin.moment({2024, 3, 31});
    EXPECT_EQ(springForward, 1711839600.0); // 2024-03-30 23:00 UTC
    // dayOf and startOfDay must be inverses at the first instant of a day, even on a day when the
    // clock changes.
    const int64_t day = berlin.dayOf(springForward);
    EXPECT_EQ(berlin.startOfDay(day), springForward);
    // That day has 23 hours; its next begins 23 hours later.
    EXPECT_EQ(berlin.startOfDay(day + 1) - springForward, 23 * 3600.0);
    // The last second of the short day still belongs to it. Adding a fixed 86400 seconds instead
    // would land an hour into the following day.
    EXPECT_EQ(berlin.dayOf(springForward + 23 * 3600.0 - 1), day);
    EXPECT_EQ(berlin.dayOf(springForward + 23 * 3600.0), day + 1);
    // The October day that repeats an hour has 25.
    const double fallBack = berlin.moment({2024, 10, 27});
    // Asking for the start of the next day, rather than adding 24 hours, is what accounts for the
    // repeated hour.
    EXPECT_EQ(berlin.startOfDay(berlin.dayOf(fallBack) + 1) - fallBack, 25 * 3600.0);
    // The leap day must survive conversion to a day number and back; day numbers count from 1
    // January 1970 as 0.
    EXPECT_EQ(civilOfDay(dayNumber({2024, 2, 29})).day, 29);
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
}

TEST(ImportFolding, CaseSpacesAndPunctuationFoldAway) {
    EXPECT_EQ(foldText("Tom & Jerry"), "tomjerry");
    EXPECT_EQ(foldText("Tom  Jerry"), "tomjerry");
    // Full case folding turns "ß" into "ss", which lowercasing alone would not do.
    EXPECT_EQ(foldText("STRASSE"), foldText("Straße"));
    EXPECT_EQ(foldText("CAFÉ MÜLLER"), foldText("Café Müller"));
    // Accents are kept, so "Café" and "Cafe" remain different texts.
    EXPECT_EQ(foldText("Café Müller"), "cafémüller");
    EXPECT_EQ(foldText("Cafe\xCC\x81"), foldText("Caf\xC3\xA9")); // decomposed and composed é
    EXPECT_EQ(foldText("COFFEE HOUSE #12"), "coffeehouse12");
    // Folding must also work beyond Latin letters: these are the same Greek word in capitals and
    // in small letters.
    EXPECT_EQ(foldText("\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91"),
              foldText("\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"));
    // Text made only of spaces and punctuation folds to nothing, so an empty result does not mean
    // that the input was empty.
    EXPECT_EQ(foldText(" - "), "");
}

} // namespace
