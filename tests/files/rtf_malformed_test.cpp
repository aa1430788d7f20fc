/*
 * Checks that readRtf refuses broken, cut-off or hostile RTF with a non-empty message and no text,
 * reads input whose numeric parameters are absurd, refuses every proper prefix of a complete
 * sample, and always ends with a text or a message after random byte damage. Bad inputs are listed
 * as named cases and run under SCOPED_TRACE, so a failure shows which case broke. The nested
 * helper builds group nesting of any depth to probe the reader's limit. Random damage uses a fixed
 * seed, so every run makes the same edits.
 */
#include "files/rtf_reader.h"

#include "rtf_samples.h"

#include <gtest/gtest.h>

#include <random>

namespace kalmor {
namespace {

struct BadCase {
    const char* name;
    QByteArray rtf;
};

QByteArray nested(int depth)
{
    // The input has depth inner groups inside the \rtf1 group; for example, nested(2) is {\rtf1
    // {{x}}}.
    return "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}";
}

// Broken, cut-off and hostile texts give a message and no text.
TEST(RtfMalformed, GivesAMessageAndNoText)
{
    const BadCase cases[] = {
        {"empty", ""},
        {"not RTF", "hello"},
        {"other group first", "{\\pict x}"},
        {"closing brace first", "}{\\rtf1 a}"},
        {"outer group never closed", "{\\rtf1 abc"},
        {"inner group never closed", "{\\rtf1 {abc}"},
        {"cut inside a control word", "{\\rtf1 \\b"},
        {"cut inside a parameter", "{\\rtf1 \\fs2"},
        {"backslash at the end", "{\\rtf1 \\"},
        {"hex escape at the end", "{\\rtf1 \\'"},
        {"half a hex escape at the end", "{\\rtf1 \\'4"},
        {"bin longer than the data", "{\\rtf1 \\bin2147483647 x}"},
        {"bin beyond the int range", "{\\rtf1 \\bin99999999999999999999 x}"},
        {"negative bin", "{\\rtf1 \\bin-5 x}"},
        {"bin swallowing the closing brace", "{\\rtf1 \\bin2 x}"},
        {"nesting past the limit", nested(1000)},
        {"nesting far past the limit", nested(100000)},
        {"only opening braces", QByteArray("{\\rtf1 ") + QByteArray(50000, '{')},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // An empty optional converts to false.
        EXPECT_FALSE(readRtf(c.rtf, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // Depth 998 must still read while depth 1000 is refused, which places the nesting limit
    // between the two.
    EXPECT_TRUE(readRtf(nested(998), &error)) << error.toStdString();
    // Passing a null error pointer must still lead to a clean refusal.
    readRtf("{\\rtf1 abc", nullptr);  // no message wanted: still no crash
}

TEST(RtfMalformed, MessagesSayWhatIsWrong)
{
    QString error;
    readRtf("{\\rtf1 {abc}", &error);
    // The messages are compared word for word, so any change to the reader's wording breaks these
    // checks.
    EXPECT_EQ(error, QStringLiteral("Повреждённый текст RTF: не закрыта группа"));
    readRtf("plain text", &error);
    EXPECT_EQ(error, QStringLiteral("Текст не в формате RTF"));
    readRtf(nested(5000), &error);
    EXPECT_EQ(error, QStringLiteral("Повреждённый текст RTF: слишком глубокая вложенность групп"));
}

// Absurd numbers are taken in stride: the text still reads.
TEST(RtfMalformed, AbsurdParametersStillRead)
{
    const QByteArray cases[] = {
        "{\\rtf1\\uc2147483647\\u2147483647 abc}",
        "{\\rtf1\\uc-5\\u-2147483647 abc}",
        "{\\rtf1\\f-2147483647\\cf2147483647\\fs-2147483647 abc}",
        "{\\rtf1\\ansicpg99999 \\'e9}",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset99999\\cpg-1 X;}}\\f0\\'e9}",
        "{\\rtf1{\\colortbl\\red99999\\green-1\\blue256;}\\cf0 a}",
        "{\\rtf1 \\'zz\\'3?x}",
        "{\\rtf1 \\" + QByteArray(100000, 'a') + " x}",
    };
    for (const QByteArray& rtf : cases) {
        SCOPED_TRACE(rtf.left(80).toStdString());
        QString error;
        EXPECT_TRUE(readRtf(rtf, &error)) << error.toStdString();
    }
}

// Cutting a complete text anywhere leaves a group open, so every proper
// prefix must be refused and never half read.
TEST(RtfMalformed, EveryCutOfAGoodTextIsRefused)
{
    const QByteArray rtf = test::rtfSample("tika-testRTFWordPadCzechCharacters.rtf");
    // Every length n below the index of the last brace leaves that brace out, including the empty
    // input at n = 0.
    const qsizetype end = rtf.lastIndexOf('}');
    for (qsizetype n = 0; n < end; ++n) {
        QString error;
        ASSERT_FALSE(readRtf(QByteArrayView(rtf).first(n), &error)) << "cut at " << n;
        ASSERT_FALSE(error.isEmpty());
    }
}

// Random damage to real texts: whatever comes out, reading finishes with
// either a text or a message.
TEST(RtfMalformed, RandomDamageNeverCrashes)
{
    const QByteArray samples[] = {
        test::rtfSample("striprtf-bytes.rtf"),
        test::rtfSample("rtfpipe-Test01.rtf"),
        test::rtfSample("tika-testRTFUnicodeUCNControlWordCharacterDoubling.rtf"),
    };
    // The alphabet holds bytes that carry meaning in RTF plus two high bytes; subtracting 1 from
    // sizeof drops the terminating NUL.
    const char alphabet[] = "{}\\'*;0123456789-abfinpqrtu \xcf\xff";
    std::mt19937 random(20240521);
    for (const QByteArray& sample : samples) {
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = sample;
            // Each round makes between 1 and 8 edits, and each edit overwrites one random byte of
            // a fresh copy.
            const int edits = 1 + int(random() % 8);
            for (int e = 0; e < edits; ++e) {
                const qsizetype at = qsizetype(random() % std::uint32_t(damaged.size()));
                damaged[at] = alphabet[random() % (sizeof alphabet - 1)];
            }
            QString error;
            const std::optional<RichText> text = readRtf(damaged, &error);
            // A refusal must carry a message, while any text that does come out is accepted
            // whatever it holds.
            if (!text)
                ASSERT_FALSE(error.isEmpty()) << damaged.toStdString();
        }
    }
}

} // namespace
} // namespace kalmor
