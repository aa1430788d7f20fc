#include "files/rtf_writer.h"

#include "files/rtf_reader.h"
#include "rtf_samples.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

CharFormat format(const char* face, int charset, int sizePt, Colour colour = 0)
{
    CharFormat f;
    f.faceName = QString::fromUtf8(face);
    f.charset = std::uint8_t(charset);
    f.sizePt = sizePt;
    f.colour = colour;
    return f;
}

void appendText(RichLine& line, const char* utf8, const CharFormat& f)
{
    for (const uint c : QString::fromUtf8(utf8).toUcs4())
        line.push_back(RichChar {char32_t(c), f});
}

RichText readBack(const QByteArray& rtf)
{
    QString error;
    const std::optional<RichText> text = readRtf(rtf, &error);
    EXPECT_TRUE(text) << error.toStdString() << "\n" << rtf.toStdString();
    return text.value_or(RichText {});
}

// A text using most of what the editors can hold: Cyrillic and Latin in
// several faces and charsets, styles, colours, sizes, characters that the
// font's code page lacks, RTF's own special characters, a symbol font and
// empty lines.
RichText mixedText()
{
    CharFormat arial = format("Arial", 204, 15);
    CharFormat bold = arial;
    bold.bold = true;
    CharFormat times = format("Times New Roman", 204, 10, rgb(255, 0, 0));
    times.italic = true;
    times.underline = true;
    CharFormat czech = format("Calibri", 238, 11, rgb(0, 128, 255));
    czech.strikeOut = true;
    const CharFormat ansi = format("Courier New", 0, 300, rgb(1, 2, 3));
    const CharFormat symbol = format("Symbol", 2, 12);
    const CharFormat greek = format("Arial", 161, 1);
    const CharFormat fallback = format("Шрифт; «тест»", 1, 20);
    const CharFormat other = format("Wingdings", 3, 8);

    RichLine first;
    appendText(first, "При", arial);
    appendText(first, "вет", bold);
    appendText(first, " мир", times);
    RichLine second;
    appendText(second, "Žluťoučký kůň", czech);
    appendText(second, "{a}\\b\tc; €5 ř 中 😀", ansi);
    RichLine third;
    third.push_back(RichChar {0xF0B7, symbol});
    third.push_back(RichChar {U'A', symbol});
    third.push_back(RichChar {0xF041, symbol});
    appendText(third, "αβγ ä", greek);
    appendText(third, "Ёжик 42", fallback);
    appendText(third, "ÿ", other);
    // Typing in a format no character has, at a half point.
    CharFormat typing = format("Tahoma", 161, 0, rgb(9, 9, 9));
    typing.setHalfPoints(21);
    typing.italic = true;
    return RichText({first, {}, second, third, {}}, typing);
}

TEST(RtfWriter, ReadsBackToTheSameText)
{
    const RichText text = mixedText();
    const QByteArray rtf = writeRtf(text);
    EXPECT_EQ(readBack(rtf), text);
}

TEST(RtfWriter, SameTextSameBytes)
{
    const QByteArray rtf = writeRtf(mixedText());
    EXPECT_EQ(writeRtf(mixedText()), rtf);
    EXPECT_EQ(writeRtf(readBack(rtf)), rtf);
}

// Line structure survives, including empty first, middle and last lines.
TEST(RtfWriter, LinesSurvive)
{
    const char* texts[] = {"", "\n", "a", "a\n\n", "\na", "a\n\nb", "\n\n", "a\nb\n\n\n"};
    for (const char* plain : texts) {
        SCOPED_TRACE(plain);
        const RichText text = RichText::fromPlainText(QString::fromUtf8(plain), format("Arial", 204, 15));
        EXPECT_EQ(readBack(writeRtf(text)), text);
    }
}

// The form a rich-edit control writes and reads: Cyrillic in a \fcharset204
// font as \'xx bytes, half-point sizes, no colour table without colours.
// Typing goes on in the format of the last character, so the closing \par
// needs no format of its own.
TEST(RtfWriter, WritesTheRichEditForm)
{
    RichLine line;
    appendText(line, "Привет", format("Arial", 204, 15));
    const QByteArray rtf = writeRtf(RichText({line}, format("Arial", 204, 15)));
    EXPECT_EQ(rtf.toStdString(),
              "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs30\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par\r\n"
              "}\r\n");

    RichLine coloured;
    appendText(coloured, "ab", format("Arial", 0, 12, rgb(255, 0, 0)));
    appendText(coloured, "c", format("Arial", 0, 12));
    const QByteArray withColour = writeRtf(RichText({coloured}, format("Arial", 0, 12)));
    EXPECT_TRUE(withColour.contains("{\\colortbl ;\\red255\\green0\\blue0;}")) << withColour.toStdString();
    EXPECT_TRUE(withColour.contains("\\cf1 ab\\cf0 c\\par")) << withColour.toStdString();
}

// An empty editor has no character to carry a format, yet its font boxes
// show one and typing uses it: the closing \par states it, as the older
// program's files do (Arial 15 in the Cyrillic charset for an empty editor).
TEST(RtfWriter, EmptyEditorKeepsItsTypingFormat)
{
    const CharFormat arial15 = format("Arial", 204, 15);
    const QByteArray rtf = writeRtf(RichText({}, arial15));
    EXPECT_EQ(rtf.toStdString(),
              "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs30\\par\r\n"
              "}\r\n");
    EXPECT_EQ(readBack(rtf), RichText({}, arial15));

    // What the older program writes for an empty editor.
    const RichText old = readBack("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
                                  "\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs30\\par }");
    EXPECT_EQ(old, RichText({}, arial15));
    EXPECT_EQ(readBack(writeRtf(old)), old);
}

// The typing format differs from the last character's wherever the caret was
// last given a format; every way the text can end keeps it.
TEST(RtfWriter, TypingFormatSurvivesEveryEnding)
{
    CharFormat typing = format("Times New Roman", 238, 9, rgb(0, 0, 255));
    typing.bold = typing.underline = typing.strikeOut = true;
    const char* texts[] = {"", "\n", "a", "a\n\n", "a\nb", "\n\n"};
    for (const char* plain : texts) {
        SCOPED_TRACE(plain);
        RichText text = RichText::fromPlainText(QString::fromUtf8(plain), format("Arial", 204, 15));
        text.setTypingFormat(typing);
        EXPECT_EQ(readBack(writeRtf(text)), text);
    }
    // Reading stops at the closing mark's format, not at what follows it.
    EXPECT_EQ(readBack("{\\rtf1 a\\b\\par\\i}").typingFormat().italic, false);
    EXPECT_EQ(readBack("{\\rtf1 a\\b\\par\\i}").typingFormat().bold, true);
    // Text with no closing mark types on in the format it ends with.
    EXPECT_EQ(readBack("{\\rtf1 a{\\i b}\\b}").typingFormat().bold, true);
    EXPECT_EQ(readBack("{\\rtf1 a{\\i b}\\b}").typingFormat().italic, false);
}

// Sizes such as 12.5 points come back as they were; glyph cells still see
// whole points.
TEST(RtfWriter, HalfPointsSurvive)
{
    const RichText text = readBack("{\\rtf1 \\fs25 a\\fs24 b\\fs25\\par}");
    ASSERT_EQ(text.lineCount(), 1);
    EXPECT_EQ(text.line(0)[0].format.sizePt, 12);
    EXPECT_TRUE(text.line(0)[0].format.halfPoint);
    EXPECT_FALSE(text.line(0)[1].format.halfPoint);
    EXPECT_TRUE(text.typingFormat().halfPoint);
    const QByteArray rtf = writeRtf(text);
    EXPECT_TRUE(rtf.contains("\\fs25 a\\fs24 b\\fs25\\par")) << rtf.toStdString();
    EXPECT_EQ(readBack(rtf), text);
}

// Whatever the reader makes of the public samples, the writer keeps it.
TEST(RtfWriter, SamplesSurviveRewriting)
{
    const QStringList files = QDir(QStringLiteral(KALMOR_TEST_DATA "/rtf")).entryList({"*.rtf"});
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const std::optional<RichText> text = readRtf(test::rtfSample(file), nullptr);
        if (text)
            EXPECT_EQ(readBack(writeRtf(*text)), *text);
    }
}

} // namespace
} // namespace kalmor
