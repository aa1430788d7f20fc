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
    return RichText({first, {}, second, third, {}});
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
TEST(RtfWriter, WritesTheRichEditForm)
{
    RichLine line;
    appendText(line, "Привет", format("Arial", 204, 15));
    const QByteArray rtf = writeRtf(RichText({line}));
    EXPECT_EQ(rtf.toStdString(),
              "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs30\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par\r\n"
              "}\r\n");

    RichLine coloured;
    appendText(coloured, "ab", format("Arial", 0, 12, rgb(255, 0, 0)));
    appendText(coloured, "c", format("Arial", 0, 12));
    const QByteArray withColour = writeRtf(RichText({coloured}));
    EXPECT_TRUE(withColour.contains("{\\colortbl ;\\red255\\green0\\blue0;}")) << withColour.toStdString();
    EXPECT_TRUE(withColour.contains("\\cf1 ab\\cf0 c\\par")) << withColour.toStdString();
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
