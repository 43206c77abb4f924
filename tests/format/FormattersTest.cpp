/*
 * Pins down how numbers, amounts, currency and dates are read and written for an English and a
 * German locale. Typed text is read strictly in the locale's form, stored texts are read
 * leniently, and output goes through rounding to two decimals. Most tests run a table of cases
 * through one function. Some also check that functions agree with each other, for example that an
 * amount written from cents normalises to itself.
 */
#include "format/Formatters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace brindlet::format;

namespace {

constexpr const char* kEnglish = "en_US";
constexpr const char* kGerman = "de_DE";

} // namespace

TEST(Formatters, LocaleNumberReading) {
    struct Case {
        const char* locale;
        const char* text;
        // Empty when the text must be rejected, which differs from a valid zero.
        std::optional<double> value;
    };
    // The reader takes only an optional minus, digits and the locale's decimal mark. Grouping
    // marks, currency signs, spaces and exponents are refused, so "1,000" is not silently read as
    // 1 or 1000 in English.
    const Case cases[] = {
        {kEnglish, "12.5", 12.5},  {kEnglish, "-3", -3.0},  {kEnglish, ".5", 0.5},    {kEnglish, "12.", 12.0},
        {kEnglish, "0", 0.0},      {kEnglish, "", {}},      {kEnglish, "-", {}},      {kEnglish, "1,000", {}},
        {kEnglish, "$5", {}},      {kEnglish, "12,5", {}},  {kEnglish, " 5", {}},     {kEnglish, "1e3", {}},
        {kEnglish, "1.2.3", {}},   {kGerman, "12,5", 12.5}, {kGerman, "-,75", -0.75}, {kGerman, "12.5", {}},
        {kGerman, "1.000,00", {}}, {kGerman, "abc", {}},
    };
    for (const Case& c : cases) {
        const auto read = readLocaleNumber(c.text, c.locale);
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.locale << " '" << c.text << "'";
        // The values are compared only when both exist; the check above has already reported a
        // mismatch.
        if (read && c.value) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.locale << " '" << c.text << "'";
        }
    }
}

TEST(Formatters, AmountNormalisation) {
    struct Case {
        const char* locale;
        const char* typed;
        const char* normalised;
    };
    // A normalised amount has two decimals and no zero before the mark: "0.5" becomes ".50".
    // Rounding goes half away from zero, so "0.125" gives ".13" and "9.995" carries to "10.00". A
    // value that rounds to zero loses its sign, as "-0.001" shows, and text that cannot be read
    // gives an empty string.
    const Case cases[] = {
        {kEnglish, "12.5", "12.50"},
        {kEnglish, "12", "12.00"},
        {kEnglish, "0", ".00"},
        {kEnglish, "0.5", ".50"},
        {kEnglish, "-0.5", "-.50"},
        {kEnglish, "-12", "-12.00"},
        {kEnglish, "0.125", ".13"},
        {kEnglish, "9.995", "10.00"},
        {kEnglish, "007.10", "7.10"},
        {kEnglish, "-0.001", ".00"},
        {kEnglish, "1234567.891", "1234567.89"},
        {kEnglish, "abc", ""},
        {kEnglish, "", ""},
        {kEnglish, "1,50", ""},
        {kGerman, "12,5", "12,50"},
        {kGerman, "0,5", ",50"},
        {kGerman, "-3", "-3,00"},
        {kGerman, "99,999", "100,00"},
        {kGerman, "12.50", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizeAmount(c.typed, c.locale), c.normalised) << c.locale << " '" << c.typed << "'";
}

TEST(Formatters, AmountsInCentsAreWrittenAsTypedAmountsAreNormalised) {
    struct Case {
        const char* locale;
        int64_t cents;
        const char* written;
    };
    // INT64_MIN has no positive counterpart in int64_t, so its text cannot be made by simply
    // negating the cents. Small values need padding: 5 cents is ".05", not ".5".
    const Case cases[] = {
        {kEnglish, 15000, "150.00"}, {kEnglish, 0, ".00"},          {kEnglish, 5, ".05"},
        {kEnglish, -50, "-.50"},     {kEnglish, 123456, "1234.56"}, {kGerman, 15000, "150,00"},
        {kGerman, -1250, "-12,50"},  {kGerman, 0, ",00"},           {kEnglish, INT64_MIN, "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amountTextOfCents(c.cents, c.locale), c.written) << c.locale << " " << c.cents;
        // What is written reads back as the same amount: it is what the user saves again.
        if (c.cents != INT64_MIN) {
            // The written form must be a fixed point of normalisation, or saving an unchanged
            // amount would alter its text.
            EXPECT_EQ(normalizeAmount(c.written, c.locale), c.written);
        }
    }
}

TEST(Formatters, PlainDecimalReadingOfFigureTexts) {
    EXPECT_DOUBLE_EQ(readPlainDecimal("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(readPlainDecimal("42.0"), 42.0);
    EXPECT_DOUBLE_EQ(readPlainDecimal("-3.25"), -3.25);
    // The leading number counts and what follows is ignored; text without a leading number gives
    // 0.
    EXPECT_DOUBLE_EQ(readPlainDecimal("7abc"), 7.0);
    EXPECT_DOUBLE_EQ(readPlainDecimal(""), 0.0);
    EXPECT_DOUBLE_EQ(readPlainDecimal("abc"), 0.0);
}

TEST(Formatters, AmountTextsOfEitherSeparatorShowTheirValue) {
    EXPECT_DOUBLE_EQ(readAmountText("12.50", kEnglish), 12.5);
    // The comma is read as a decimal mark even under the English locale, so amounts saved under
    // another locale keep their value.
    EXPECT_DOUBLE_EQ(readAmountText("12,50", kEnglish), 12.5);
    EXPECT_DOUBLE_EQ(readAmountText("-,50", kGerman), -0.5);
    EXPECT_DOUBLE_EQ(readAmountText(".00", kGerman), 0.0);
    EXPECT_DOUBLE_EQ(readAmountText("junk", kGerman), 0.0);
}

TEST(Formatters, CurrencyTextsHaveTwoDecimalsInTheLocalesForm) {
    EXPECT_EQ(currencyText(1234.5, kEnglish), "$1,234.50");
    EXPECT_EQ(currencyText(-5, kEnglish), "-$5.00");
    EXPECT_EQ(currencyText(0, kEnglish), "$0.00");
    // German output puts a no-break space, U+00A0, before the euro sign; an ordinary space would
    // not match.
    EXPECT_EQ(currencyText(1234.5, kGerman), "1.234,50\u00a0€");
}

TEST(Formatters, CurrencyTextsNeverShowAResidueOrANegativeZero) {
    // In binary floating point this difference is about -2.8e-17, not 0, and would show a minus
    // sign if it were formatted directly.
    EXPECT_EQ(currencyText(0.30 - 0.10 - 0.20, kEnglish), "$0.00");
    EXPECT_EQ(currencyText(-0.004, kEnglish), "$0.00");
    // Half a cent rounds away from zero and keeps its sign, whereas -0.004 above rounds to a zero
    // without one.
    EXPECT_EQ(currencyText(-0.005, kEnglish), "-$0.01");
    EXPECT_EQ(currencyText(-4.44089209850063e-16, kGerman), "0,00\u00a0€");
}

TEST(Formatters, FigureTextsInWholeCents) {
    struct Case {
        const char* figure;
        int64_t cents;
    };
    const Case cases[] = {{"12.5", 1250}, {"12.0", 1200}, {"-7.66", -766}, {"", 0},
                          {"abc", 0},     {"0.1", 10},    {"3.3", 330},    {"-4.44089209850063e-16", 0}};
    for (const Case& c : cases) EXPECT_EQ(figureCents(c.figure), c.cents) << c.figure;
    // As doubles, 3.3 - 1.1 - 2.2 leaves about -4.4e-16. Converting each figure to cents first
    // gives 330 - 110 - 220, exactly 0.
    EXPECT_EQ(figureCents("3.3") - figureCents("1.1") - figureCents("2.2"), 0);
}

TEST(Formatters, DatesInTheLocalesStyles) {
    const double noon = 1767441600.0; // 3 January 2026, 12:00 UTC
    // The first style is for the date and the second for the time; None leaves that part out.
    EXPECT_EQ(dateText(noon, DateStyle::Short, DateStyle::None, kEnglish), "1/3/26");
    EXPECT_EQ(dateText(noon, DateStyle::Long, DateStyle::None, kEnglish), "January 3, 2026");
    EXPECT_EQ(dateText(noon, DateStyle::Medium, DateStyle::None, kEnglish), "Jan 3, 2026");
    EXPECT_EQ(dateText(noon, DateStyle::Short, DateStyle::None, kGerman), "03.01.26");
    // This expects the UTC hour, so the result must not follow some other zone of the machine.
    EXPECT_EQ(dateText(noon, DateStyle::None, DateStyle::Short, kGerman), "12:00");
    EXPECT_EQ(dateText(noon, DateStyle::Long, DateStyle::None, kGerman), "3. Januar 2026");
}

TEST(Formatters, DecimalSeparators) {
    EXPECT_EQ(decimalSeparator(kEnglish), ".");
    EXPECT_EQ(decimalSeparator(kGerman), ",");
}
