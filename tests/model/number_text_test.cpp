/*
 * Tests the number text helpers. parseDecimal and parseInteger accept trimmed text with an
 * optional sign and return nullopt for anything else. shortestDecimal writes a double with few
 * digits, drops binary rounding noise and uses the given locale's decimal separator with no
 * grouping; the two sides must round-trip in each locale tried.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace kalmor {
namespace {

TEST(NumberText, DecimalTakesEitherSeparatorAndRejectsGarbage)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Either ',' or '.' may be the separator, but only one of them; special values, hex, a
    // dangling exponent, a lone separator and 1e400, which overflows a double, all give nullopt.
    const Case cases[] = {
        {"0.2", 0.2},    {"0,2", 0.2},      {"  0,2 ", 0.2}, {"-1", -1.0},
        {"+3.5", 3.5},   {"1e3", 1000.0},   {"2,5E-1", 0.25}, {"5.", 5.0},
        {",5", 0.5},     {"-0", -0.0},
        {"", std::nullopt},      {"   ", std::nullopt},    {"abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"1,2.3", std::nullopt},  {"1 000", std::nullopt},
        {"nan", std::nullopt},   {"inf", std::nullopt},    {"-infinity", std::nullopt},
        {"0x10", std::nullopt},  {"1e", std::nullopt},     {"--1", std::nullopt},
        {"1e400", std::nullopt}, {".", std::nullopt},      {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_EQ on optionals also compares presence, so nullopt matches only nullopt.
        EXPECT_EQ(parseDecimal(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(NumberText, IntegerStaysWithin32Bits)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // Both 32-bit bounds parse and one past them does not; the minimum is written as a long long
    // and cast, since 2147483648 does not fit an int. Points and exponents are refused even for
    // whole values.
    const Case cases[] = {
        {"15", 15},  {" -7 ", -7},  {"+3", 3},  {"2147483647", 2147483647},
        {"-2147483648", std::int32_t(-2147483648LL)},
        {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
        {"1e3", std::nullopt}, {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(NumberText, ShortestDecimalHidesBinaryNoiseAndUsesTheLocaleSeparator)
{
    const QLocale c = QLocale::c();
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // 0.4 - 0.1 is not exactly 0.3 in binary, yet the text drops that noise.
    EXPECT_EQ(shortestDecimal(0.4 - 0.1, c), "0.3");
    EXPECT_EQ(shortestDecimal(0.4 - 0.1, ru), "0,3");
    EXPECT_EQ(shortestDecimal(0.3 - 0.1, c), "0.2");  // a step down from 0.3
    EXPECT_EQ(shortestDecimal(15 * 0.2, c), "3");
    EXPECT_EQ(shortestDecimal(1000.0, ru), "1000");   // no group separator
    EXPECT_EQ(shortestDecimal(-2.5, ru), "-2,5");
    EXPECT_EQ(shortestDecimal(29.7, c), "29.7");
}

TEST(NumberText, WrittenNumbersParseBackInEveryLocale)
{
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Russian), QLocale(QLocale::German),
                               QLocale(QLocale::Arabic, QLocale::Egypt)};
    // Each value written in each locale must parse back and be written again to the same text.
    for (const QLocale& locale : locales) {
        for (double v : {0.1, -19.0, 1.0 / 3.0, 12345.678, 1e-7}) {
            const QString text = shortestDecimal(v, locale);
            SCOPED_TRACE(text.toStdString());
            const auto back = parseDecimal(text);
            // ASSERT, because the line below dereferences the optional.
            ASSERT_TRUE(back);
            EXPECT_EQ(shortestDecimal(*back, locale), text);
        }
    }
}

} // namespace
} // namespace kalmor
