#include "model/code_pages.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

TEST(CodePages, CharsetsNameTheirCodePage)
{
    const std::pair<int, int> cases[] = {
        {0, 1252}, {1, 0}, {2, kSymbolCodePage}, {77, 10000}, {128, 932}, {129, 949}, {130, 1361},
        {134, 936}, {136, 950}, {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 866}, {3, 0}, {-1, 0}};
    for (const auto& [charset, codePage] : cases) {
        EXPECT_EQ(codePageOfCharset(charset), codePage) << "charset " << charset;
        if (codePage != 0)
            EXPECT_TRUE(isSupportedCodePage(codePage)) << "code page " << codePage;
    }
    EXPECT_FALSE(isSupportedCodePage(99999));
}

struct DecodeCase {
    int codePage;
    QByteArray bytes;
    const char* text;  // UTF-8
};

TEST(CodePages, DecodesBytes)
{
    const DecodeCase cases[] = {
        {1251, "\xcf\xf0\xe8\xe2\xe5\xf2 \xa8\xb8 \xb9", "Привет Ёё №"},
        {1250, "\xe8\xed \x9a\x9e", "čí šž"},
        {1252, "\xe9\x80\x85", "é€…"},
        {1253, "\xe1\xe2\xe3", "αβγ"},
        {866, "\x8f\xe0\xa8", "При"},
        {932, "\x83\x6f\x81\x5b", "バー"},
        {936, "\xd6\xd0\xb9\xfa", "中国"},
        {1251, "a\x98" "b", "a\uFFFDb"},     // a byte 1251 leaves undefined
        {932, "a\x83", "a\uFFFD"},           // a double-byte character cut off
        {99999, "\xe9", "é"},                // unknown code pages read as 1252
        {kSymbolCodePage, "A\xb7\t", "\uF041\uF0B7\t"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(decodeCodePage(c.bytes, c.codePage).toStdString(), c.text);
    }
}

TEST(CodePages, SingleBytesBothWays)
{
    EXPECT_EQ(encodeCharByte(U'П', 1251), std::uint8_t(0xCF));
    EXPECT_EQ(encodeCharByte(U'€', 1251), std::uint8_t(0x88));
    EXPECT_EQ(encodeCharByte(U'A', 932), std::uint8_t(0x41));
    EXPECT_FALSE(encodeCharByte(U'ř', 1251));
    EXPECT_FALSE(encodeCharByte(U'中', 936));  // two bytes, not one
    EXPECT_FALSE(encodeCharByte(U'\uFFFD', 1251));
    // Symbol fonts take both the private-use form and the plain byte value.
    EXPECT_EQ(encodeCharByte(0xF0B7, kSymbolCodePage), std::uint8_t(0xB7));
    EXPECT_EQ(encodeCharByte(0xB7, kSymbolCodePage), std::uint8_t(0xB7));
    EXPECT_FALSE(encodeCharByte(0x2022, kSymbolCodePage));

    EXPECT_EQ(decodeCharByte(0xCF, 1251), U'П');
    EXPECT_EQ(decodeCharByte(0x98, 1251), char32_t(0xFFFD));
    EXPECT_EQ(decodeCharByte(0x83, 932), char32_t(0xFFFD));  // a lead byte means nothing alone
    EXPECT_EQ(decodeCharByte(0x41, kSymbolCodePage), char32_t(0xF041));

    // Every byte that decodes to a character encodes back to itself.
    for (int codePage : {1250, 1251, 1252, 1253, 866, 10000, kSymbolCodePage}) {
        for (int b = 0x20; b < 256; ++b) {
            const char32_t c = decodeCharByte(std::uint8_t(b), codePage);
            if (c != 0xFFFD)
                EXPECT_EQ(encodeCharByte(c, codePage), std::uint8_t(b)) << codePage << " byte " << b;
        }
    }
}

// Text items of the parameter file: the length byte counts these bytes.
TEST(CodePages, Windows1251TextItems)
{
    const QString text = QStringLiteral("Размер в мм: 1,5 «№»");
    const QByteArray bytes = toWindows1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes.left(6), QByteArray("\xd0\xe0\xe7\xec\xe5\xf0"));
    EXPECT_EQ(fromWindows1251(bytes), text);

    EXPECT_EQ(toWindows1251(u"ř中😀x"), QByteArray("???x"));  // one "?" per character
    EXPECT_TRUE(toWindows1251(u"").isEmpty());
    EXPECT_EQ(fromWindows1251("\x98"), QString(QChar(0xFFFD)));
}

} // namespace
} // namespace kalmor
