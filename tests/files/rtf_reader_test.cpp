#include "files/rtf_reader.h"

#include "rtf_samples.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::rtfSample;

RichText readOk(QByteArrayView rtf)
{
    QString error;
    const std::optional<RichText> text = readRtf(rtf, &error);
    EXPECT_TRUE(text) << error.toStdString();
    return text.value_or(RichText {});
}

std::string utf8(const QString& s) { return s.toStdString(); }

// A text as the old program's rich-edit editors saved it: Cyrillic bytes in
// \fcharset204 fonts, bold switched inside a word, a colour, two sizes.
TEST(RtfReader, RichEditTextOfTheOldProgram)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
        "{\\f1\\fnil\\fcharset204 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs30 \\'cf\\'f0\\'e8\\b\\'e2\\'e5\\'f2\\b0\\par\\cf1\\f1\\fs20"
        "\\'ec\\'e8\\'f0\\cf0\\f0\\fs30\\par}";
    const RichText text = readOk(rtf);
    ASSERT_EQ(text.lineCount(), 2);
    EXPECT_EQ(utf8(text.lineText(0)), "Привет");
    EXPECT_EQ(utf8(text.lineText(1)), "мир");

    const RichLine& first = text.line(0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const CharFormat& f = first[i].format;
        EXPECT_EQ(f.faceName, "Arial");
        EXPECT_EQ(f.charset, 204);
        EXPECT_EQ(f.sizePt, 15);
        EXPECT_EQ(f.bold, i >= 3) << "character " << i;
        EXPECT_FALSE(f.italic || f.underline || f.strikeOut);
        EXPECT_EQ(f.colour, 0u);
    }
    for (const RichChar& ch : text.line(1)) {
        EXPECT_EQ(ch.format.faceName, "Times New Roman");
        EXPECT_EQ(ch.format.charset, 204);
        EXPECT_EQ(ch.format.sizePt, 10);
        EXPECT_FALSE(ch.format.bold);
        EXPECT_EQ(ch.format.colour, rgb(255, 0, 0));
    }
}

struct SampleLine {
    const char* file;
    int line;
    const char* text;  // UTF-8
};

// Letters of the public samples: code pages chosen by \fcharset or by
// \ansicpg, double-byte pages, \uN with fallbacks, surrogate pairs,
// skipped destinations and \bin data.
TEST(RtfReader, SamplesReadToTheRightLetters)
{
    const SampleLine cases[] = {
        {"striprtf-bytes.rtf", 1, "УХВАЛА"},
        {"striprtf-bytes.rtf", 4, "м. Київ"},
        {"striprtf-bytes.rtf", 6, "справа № 127\\7798/17"},
        {"tika-testFontAfterBufferedText.rtf", 1, "Уважаемый клиент!"},
        {"rtfpipe-Issue34.rtf", 0, "У Х В А Л А "},
        {"tika-testRTFWordPadCzechCharacters.rtf", 0, "Článek týdne"},
        {"tika-testRTFWordPadCzechCharacters.rtf", 1, "Část svitku s textem Knihy Izajáš"},
        {"tika-testRTFWindowsCodepage1250.rtf", 0, "zażółć gęślą jaźń"},
        {"tika-testRTFWindowsCodepage1250.rtf", 1, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"tika-testRTFHexEscapeInsideWord.rtf", 0, "GOVERNO DO ESTADO DO ESPÍRITO SANTO"},
        {"rtfparserkit-testUnicode.rtf", 0, "Արամ"},
        {"rtfparserkit-testUnicode.rtf", 1, "Johann Strauß"},
        {"rtfparserkit-testUnicode.rtf", 2, "België\tRené Magritte"},
        {"rtfparserkit-testUnicode.rtf", 7, "中国"},
        {"rtfparserkit-testUnicode.rtf", 8, "Česká republika"},
        {"rtfparserkit-testNegativeUnicode.rtf", 0, "From: http://unicode-table.com/en/#private-use-area"},
        {"rtfparserkit-testNegativeUnicode.rtf", 3, "F720\uF720\uF721\uF722\uF723\uF724\uF725\uF726"},
        {"rtfparserkit-testSpecialChars.rtf", 8, "Emdash: \u2014"},
        {"rtfparserkit-testSpecialChars.rtf", 17, "Rdblquote: \u201D"},
        {"tika-testRTFUnicodeGothic.rtf", 0, "\U00010332\U0001033F\U00010344\U00010339\U00010343\U0001033A"},
        {"tika-testRTFUnicodeUCNControlWordCharacterDoubling.rtf", 0, "0 年 abc 念"},
        {"tika-testRTFInvalidUnicode.rtf", 0,
         "Unpaired hi \uFFFD here Unpaired lo \uFFFD here Mismatched pair \uFFFD\uFFFD here "},
        {"rtfpipe-RtfParserTest_4.rtf", 0, "バージョンアップ注文書（銀行振込）"},
        {"rtfpipe-Test01.rtf", 12, "different ways: [A] == [A] == [A] == [A]"},
        {"rtfpipe-Test01.rtf", 13, "more unicode: Unicode: [Γ] - ANSI-fallback: [G]"},
        {"rtfpipe-Test01.rtf", 14, "same but different: \"[Γ]\""},
        {"rtfpipe-Test01.rtf", 16, "something to ignore: visible."},
        {"tika-testRTFWithCurlyBraces.rtf", 1, "      { some text inside curly brackets } "},
        {"tika-testRTFTIKA_2150.rtf", 0, "TO\tFROM\tTEXT"},
        {"rtfpipe-List.rtf", 1, "Bullet"},
        {"rtfpipe-minimal.rtf", 0, "foobar"},
        {"rtfpipe-RtfParserTest_fail_2.rtf", 0, "Hello world in {RTF}…"},
        {"rtfpipe-Issue49.rtf", 0, "5% Auf Patronen "},
        {"libreoffice-invalid-hex.rtf", 0, "xř?x"},
    };
    for (const SampleLine& c : cases) {
        SCOPED_TRACE(c.file);
        const RichText text = readOk(rtfSample(c.file));
        ASSERT_LT(c.line, text.lineCount());
        EXPECT_EQ(utf8(text.lineText(c.line)), c.text);
    }
}

TEST(RtfReader, SamplesKeepTheAttributes)
{
    const RichText ukrainian = readOk(rtfSample("striprtf-bytes.rtf"));
    const CharFormat& heading = ukrainian.line(1).front().format;
    EXPECT_EQ(heading.faceName, "Calibri");
    EXPECT_EQ(heading.charset, 204);
    EXPECT_EQ(heading.sizePt, 12);
    EXPECT_TRUE(heading.bold);
    EXPECT_FALSE(ukrainian.line(4).front().format.bold);  // \b0 after the heading
    EXPECT_EQ(ukrainian.line(11).front().format.faceName, "Roboto Condensed");
    EXPECT_EQ(ukrainian.line(11).front().format.sizePt, 14);

    // "some nested styles: {\b\cf1 bold}, {\i\cf2 italic}, {\ul\cf3 underlined}, normal"
    const RichText styles = readOk(rtfSample("rtfpipe-Test01.rtf"));
    const RichLine& nested = styles.line(6);
    const QString line = styles.lineText(6);
    auto formatAt = [&](const char* word) { return nested[std::size_t(line.indexOf(QString::fromUtf8(word)))].format; };
    EXPECT_TRUE(formatAt("bold").bold);
    EXPECT_EQ(formatAt("bold").colour, rgb(255, 0, 0));
    EXPECT_TRUE(formatAt("italic").italic);
    EXPECT_EQ(formatAt("italic").colour, rgb(0, 255, 0));
    EXPECT_TRUE(formatAt("underlined").underline);
    EXPECT_EQ(formatAt("underlined").colour, rgb(0, 0, 255));
    EXPECT_EQ(formatAt("normal"), formatAt("some"));  // groups restore the state
    EXPECT_EQ(formatAt("some").faceName, "Arial");

    const RichText toggles = readOk(rtfSample("rtfpipe-Test01.rtf"));
    const QString line4 = toggles.lineText(4);
    const RichLine& chars4 = toggles.line(4);
    EXPECT_TRUE(chars4[std::size_t(line4.indexOf(u"strikethrough"))].format.strikeOut);
    EXPECT_FALSE(chars4[std::size_t(line4.indexOf(u"text"))].format.strikeOut);
    // "{\b bold, {\i bold+italic}, \ul bold+underlined{\plain, normal}}"
    const QString line10 = toggles.lineText(10);
    const CharFormat plain = toggles.line(10)[std::size_t(line10.indexOf(u", normal"))].format;
    EXPECT_FALSE(plain.bold || plain.underline);
    EXPECT_EQ(plain.faceName, "Verdana");  // \plain returns to \deff1
    EXPECT_EQ(plain.sizePt, 12);

    const RichText link = readOk(rtfSample("rtfparserkit-testNegativeUnicode.rtf"));
    const CharFormat url = link.line(0).back().format;
    EXPECT_TRUE(url.underline);
    EXPECT_EQ(url.colour, rgb(0, 0, 255));
    EXPECT_EQ(url.sizePt, 11);

    const RichText sizes = readOk(rtfSample("rtfpipe-Issue42.rtf"));
    EXPECT_EQ(sizes.line(0).front().format.sizePt, 16);
    EXPECT_EQ(sizes.line(0).front().format.colour, 0u);  // \cf1 is black
    EXPECT_TRUE(sizes.line(1).front().format.underline);
    EXPECT_EQ(sizes.line(1).front().format.colour, rgb(122, 122, 122));
}

TEST(RtfReader, BinaryDataInsideSkippedGroupsIsNotText)
{
    const RichText text = readOk(rtfSample("libreoffice-bin-skipping.rtf"));
    ASSERT_EQ(text.lineCount(), 1);
    EXPECT_EQ(utf8(text.lineText(0)), "text");
    // The data holds a "}" that must not end the group.
    EXPECT_EQ(utf8(readOk("{\\rtf1 a{\\pict\\bin3 }}{b}c}").plainText()), "ac");
}

// Every public sample either reads or gives a message; none is taken
// partly. The two cut-off ones (one by design, one by its \bin group
// holding the brace) give a message.
TEST(RtfReader, EverySampleReadsOrGivesAMessage)
{
    const QStringList truncated = {"rtfpipe-RtfParserTest_fail_3.rtf", "tika-testBinControlWord.rtf"};
    const QStringList files = QDir(QStringLiteral(KALMOR_TEST_DATA "/rtf")).entryList({"*.rtf"});
    EXPECT_EQ(files.size(), 26);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        const std::optional<RichText> text = readRtf(rtfSample(file), &error);
        EXPECT_EQ(!text, truncated.contains(file));
        EXPECT_EQ(error.isEmpty(), bool(text));
    }
}

struct ReadCase {
    const char* rtf;
    const char* plain;  // UTF-8, lines joined by "\n"
};

// Hand-made documents for the reading rules one at a time.
TEST(RtfReader, ReadingRules)
{
    const ReadCase cases[] = {
        // the last \par closes the document; a break at the very end starts no line
        {"{\\rtf1 a}", "a"},
        {"{\\rtf1 a\\par}", "a"},
        {"{\\rtf1 a\\par\\par}", "a"},
        {"{\\rtf1 a\\par\\par\\par}", "a\n\n"},
        {"{\\rtf1 a\\par\\par b\\par}", "a\n\nb"},
        {"{\\rtf1 \\par}", ""},
        {"{\\rtf1 a\\line b}", "a\nb"},
        {"{\\rtf1 a\\\r\nb}", "a\nb"},
        {"{\\rtf1 a\\tab b\tc}", "a\tb\tc"},
        {"{\\rtf1 a\r\nb}", "ab"},
        {"{\\rtf1 \\{\\}\\\\}", "{}\\"},
        {"{\\rtf1 a\\~b\\-c}", "a\u00A0bc"},
        // \ucN fallbacks, counted per group
        {"{\\rtf1\\uc2 \\u1055 xyz}", "Пz"},
        {"{\\rtf1 {\\uc2 \\u1055\\'cf\\'cf}x}", "Пx"},
        {"{\\rtf1 {\\uc2 a}\\u1055 xy}", "aПy"},
        {"{\\rtf1\\uc0 \\u1055\\u1088}", "Пр"},
        {"{\\rtf1 \\u1055?{b}}", "Пb"},  // a brace ends the fallback
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"{\\rtf1 \\u-8704?\\u-10179?x}", "\uFFFD\uFFFDx"},
        // destinations
        {"{\\rtf1 a{\\*\\foo b{c}\\par}d}", "ad"},
        {"{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a}", "a"},
        {"{\\rtf1 {\\pntext\\'b7\\tab}a{\\*\\bkmkstart x}b}", "ab"},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link"},
        {"{\\rtf1{\\upr{G}{\\*\\ud{\\u915?}}}}", "Γ"},
        // code pages: the font's charset, else \ansicpg, else 1252
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf}", "П"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf}", "П"},
        {"{\\rtf1 \\'cf}", "Ï"},
        {"{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset161 G;}}\\f0\\'e9\\f1\\'e1}", "éα"},
        {"{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 A;}}\\f0\\'cf}", "П"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 a\\'b7}", "\uF061\uF0B7"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset204\\cpg1253 X;}}\\f0\\'e1}", "α"},
        // text after the closing brace, NUL padding
        {"{\\rtf1 a}}junk{", "a"},
        {"  {\\rtf1 a}\r\n", "a"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(utf8(readOk(c.rtf).plainText()), c.plain);
    }
    const RichText trailingNul = readOk(QByteArray("{\\rtf1 a}\r\n\0\0", 13));
    EXPECT_EQ(utf8(trailingNul.plainText()), "a");
}

TEST(RtfReader, FontAndColourTableFallbacks)
{
    // No font table: Arial with the "Default" charset; no colour table: 0.
    const CharFormat bare = readOk("{\\rtf1\\cf2\\b a}").line(0)[0].format;
    EXPECT_EQ(bare.faceName, "Arial");
    EXPECT_EQ(bare.charset, 1);
    EXPECT_EQ(bare.sizePt, 12);
    EXPECT_EQ(bare.colour, 0u);
    EXPECT_TRUE(bare.bold);

    // An unknown font number falls back to \deff; a colour index past the
    // table to 0; entries may lack their group (as some writers emit them).
    const RichText text = readOk(
        "{\\rtf1\\deff1{\\fonttbl\\f0\\fnil Mono;\\f1\\fnil\\fcharset204 Serif;}"
        "{\\colortbl;\\red1\\green2\\blue3;}\\f7\\cf9 a\\cf1\\f0 b\\fs25 c\\fs0 d\\fs99999999999 e}");
    const RichLine& line = text.line(0);
    EXPECT_EQ(line[0].format.faceName, "Serif");
    EXPECT_EQ(line[0].format.charset, 204);
    EXPECT_EQ(line[0].format.colour, 0u);
    EXPECT_EQ(line[1].format.faceName, "Mono");
    EXPECT_EQ(line[1].format.charset, 1);
    EXPECT_EQ(line[1].format.colour, rgb(1, 2, 3));
    EXPECT_EQ(line[2].format.sizePt, 12);  // 12.5 points: whole points and a half
    EXPECT_TRUE(line[2].format.halfPoint);
    EXPECT_EQ(line[3].format.sizePt, 1);
    EXPECT_FALSE(line[3].format.halfPoint);
    EXPECT_EQ(line[4].format.sizePt, 1638);
    EXPECT_FALSE(line[4].format.halfPoint);

    // A face name decoded in its own charset, with the alternative name skipped.
    const RichText named = readOk(
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204{\\*\\fname Times;}\\'d8\\'f0\\'e8\\'f4\\'f2 CYR;}}\\f0 x}");
    EXPECT_EQ(utf8(named.line(0)[0].format.faceName), "Шрифт CYR");
    // Symbol fonts keep their bytes apart from letters, but not in their names.
    const RichText symbol = readOk("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 a}");
    EXPECT_EQ(symbol.line(0)[0].format.faceName, "Symbol");
    EXPECT_EQ(symbol.line(0)[0].code, 0xF061u);
}

} // namespace
} // namespace kalmor
