#include "model/angle_quotes.h"

#include <QString>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

QString applied(const QString& text)
{
    QString out = text;
    for (const QuoteReplacement& r : angleQuoteReplacements(text)) {
        EXPECT_EQ(out[r.position], u'"') << r.position;
        out[r.position] = r.quote;
    }
    return out;
}

TEST(AngleQuotes, StraightQuotesAlternateAgainstTheAngleQuotesBeforeThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a\"b\"c", "a«b»c"},
        {"\"a\"", "«a»"},           // the first character is a quote like any other
        {"«x\"", "«x»"},            // closes the quotation an angle quote opened
        {"\"a\" \"b\"", "«a» «b»"},
        {"»\"", "»«"},
        {"«»\"", "«»«"},
        {"\"\n\"", "«\n»"},         // a quotation may span lines
        {"no quotes", "no quotes"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(applied(QString::fromUtf8(text)), QString::fromUtf8(expected));
    }
}

TEST(AngleQuotes, PositionsAreUtf16Indexes)
{
    // A character beyond the BMP takes two positions, as in QTextDocument.
    const std::vector<QuoteReplacement> expected = {{2, QChar(0x00AB)}, {4, QChar(0x00BB)}};
    EXPECT_EQ(angleQuoteReplacements(u"😀\"x\""), expected);
}

} // namespace
} // namespace kalmor
