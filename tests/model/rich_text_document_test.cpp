/*
 * Checks the two-way mapping between RichText (lines of formatted characters plus a typing format)
 * and a QTextDocument. showInDocument writes a text into a document, and richTextOf reads it back,
 * filling any attribute a character leaves unset from the given fallback. charFormatOf and
 * textFormatOf convert single formats in each direction. The tests cover round trips, typing at an
 * empty caret, reading attributes from Qt formats, and how line breaks become lines.
 */
#include "model/rich_text_document.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Sizes are stored as half points, so 12.5 becomes 25 and 15 becomes 30.
CharFormat format(const char* face, int charset, double points, Colour colour = 0)
{
    CharFormat f;
    f.faceName = QString::fromUtf8(face);
    f.charset = std::uint8_t(charset);
    f.setHalfPoints(int(points * 2));
    f.colour = colour;
    return f;
}

// What the editors start with.
const CharFormat kTyping = format("Arial", 204, 15);

// Goes through UCS-4 so a character above U+FFFF, such as the emoji below, becomes one RichChar
// rather than two surrogates.
RichLine richLine(const char* utf8, const CharFormat& f)
{
    RichLine line;
    for (const uint c : QString::fromUtf8(utf8).toUcs4())
        line.push_back(RichChar {char32_t(c), f});
    return line;
}

// Takes the left line by value and appends the right one's characters, each keeping its own
// format.
RichLine operator+(RichLine a, const RichLine& b)
{
    for (const RichChar& ch : b)
        a.push_back(ch);
    return a;
}

// Cyrillic in two faces, a half-point size, every style, colours (black
// among them, which is not the ink), a symbol font and a tab.
RichText mixedText(std::vector<RichLine> tail = {})
{
    CharFormat bold = kTyping;
    bold.bold = true;
    CharFormat times = format("Times New Roman", 204, 12.5, rgb(200, 0, 0));
    times.italic = true;
    times.underline = true;
    CharFormat struck = format("Times New Roman", 204, 12.5, rgb(0, 0, 1));
    struck.strikeOut = true;
    const CharFormat symbol = format("Symbol", 2, 15);

    // The empty string gives an empty line, onto which two symbol-font code points are pushed
    // directly.
    RichLine symbols = richLine("", symbol);
    symbols.push_back(RichChar {0xF0B7, symbol});
    symbols.push_back(RichChar {0xF041, symbol});

    std::vector<RichLine> lines = {
        richLine("ООО ", kTyping) + richLine("«Ромашка»", bold),
        {},
        {},
        richLine("г. Москва\tИНН", times) + richLine(" 77", struck),
        symbols + richLine("😀", kTyping),
    };
    lines.insert(lines.end(), tail.begin(), tail.end());
    // The typing format is the coloured italic Times one, so a round trip must carry a typing
    // format other than kTyping.
    return RichText(std::move(lines), times);
}

TEST(RichTextDocument, TextComesBackFromTheDocumentUnchanged)
{
    const struct {
        const char* name;
        RichText text;
        int blockCount;
    } cases[] = {
        {"mixed", mixedText(), 5},
        {"empty last line", mixedText({RichLine {}}), 7},  // "…\n\n": one more block
        {"empty", RichText({}, kTyping), 1},
        {"one empty line", RichText({RichLine {}}, kTyping), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // Old content goes in first, so showInDocument must replace whatever the document held.
        document.setPlainText(QStringLiteral("old\ncontent"));
        showInDocument(c.text, document);
        EXPECT_EQ(document.blockCount(), c.blockCount);
        // The read must match the source exactly, formats and typing format included, with the
        // text's own typing format as fallback.
        EXPECT_EQ(richTextOf(document, c.text.typingFormat()), c.text);
    }
}

// Typing goes through the cursor's format, which at an empty line is the
// block's char format: a fresh or emptied editor must type in the typing
// format, not in whatever Qt defaults to.
TEST(RichTextDocument, CaretOfAnEmptyLineTypesInTheTypingFormat)
{
    const RichText texts[] = {RichText({}, kTyping), mixedText({RichLine {}})};
    for (const RichText& text : texts) {
        QTextDocument document;
        showInDocument(text, document);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        // With an empty fallback nothing can be filled in while reading, so the typing format must
        // be set on the block itself.
        EXPECT_EQ(charFormatOf(cursor.charFormat(), CharFormat {}), text.typingFormat());
        cursor.insertText(QStringLiteral("Да"));
        const RichText back = richTextOf(document, CharFormat {});
        // The caret was at the end, so the typed characters land in the last line.
        const RichLine& typed = back.line(back.lineCount() - 1);
        ASSERT_EQ(typed.size(), 2u);
        EXPECT_EQ(typed[0].format, text.typingFormat());
    }
}

// Characters typed with no format of their own have no family and a point
// size of 0; they take every attribute from the typing format.
TEST(RichTextDocument, UnsetAttributesComeFromTheTypingFormat)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // Neither the plain insert nor the bold-only format names a family or size.
    cursor.insertText(QStringLiteral("Печать"), QTextCharFormat());
    QTextCharFormat boldOnly;
    boldOnly.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("!"), boldOnly);

    const RichText back = richTextOf(document, kTyping);
    ASSERT_EQ(back.lineCount(), 1);
    EXPECT_EQ(back.typingFormat(), kTyping);
    EXPECT_EQ(back.line(0)[0].format, kTyping);
    CharFormat bold = kTyping;
    bold.bold = true;
    // Index 6 is the "!" after the six letters of "Печать". It takes bold from its own format and
    // everything else from kTyping.
    EXPECT_EQ(back.line(0)[6].format, bold);
}

TEST(RichTextDocument, QtFormatsReadAsCharFormats)
{
    const CharFormat fallback = format("Verdana", 161, 9, rgb(1, 2, 3));
    const struct {
        const char* name;
        QTextCharFormat text;
        CharFormat expected;
    } cases[] = {
        {"nothing set", QTextCharFormat(), fallback},
        {"single family of older formats",
         [] { QTextCharFormat f; f.setProperty(QTextFormat::OldFontFamily, QStringLiteral("Courier New")); return f; }(),
         [&] { CharFormat f = fallback; f.faceName = QStringLiteral("Courier New"); return f; }()},
        {"a font as QTextEdit::setCurrentFont sets it",
         [] { QTextCharFormat f; f.setFont(QFont(QStringLiteral("Tahoma"), 14)); return f; }(),
         [&] { CharFormat f = fallback; f.faceName = QStringLiteral("Tahoma"); f.sizePt = 14;
               // setFont sets every font attribute, so the styles read as explicitly false rather
               // than taken from the fallback.
               f.bold = f.italic = f.underline = f.strikeOut = false; return f; }()},
        {"size to the nearest half point",
         [] { QTextCharFormat f; f.setFontPointSize(10.3); return f; }(),
         [&] { CharFormat f = fallback; f.setHalfPoints(21); return f; }()},
        {"demi-bold is bold",
         [] { QTextCharFormat f; f.setFontWeight(QFont::DemiBold); return f; }(),
         [&] { CharFormat f = fallback; f.bold = true; return f; }()},
        {"medium is not bold",
         [] { QTextCharFormat f; f.setFontWeight(QFont::Medium); return f; }(),
         fallback},
        {"black is the ink",
         [] { QTextCharFormat f; f.setForeground(Qt::black); return f; }(),
         [&] { CharFormat f = fallback; f.colour = 0; return f; }()},
        {"wave underline",
         [] { QTextCharFormat f; f.setUnderlineStyle(QTextCharFormat::WaveUnderline); return f; }(),
         [&] { CharFormat f = fallback; f.underline = true; return f; }()},
        {"charset",
         [] { QTextCharFormat f; f.setProperty(kCharsetProperty, 238); return f; }(),
         [&] { CharFormat f = fallback; f.charset = 238; return f; }()},
    };
    // Each case maps one Qt attribute. 10.3 points is 20.6 half points, rounded to 21. Demi-bold
    // counts as bold and medium does not. A black foreground reads as colour 0, a wave underline
    // as underline, and the charset comes from kCharsetProperty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CharFormat read = charFormatOf(c.text, fallback);
        EXPECT_EQ(read, c.expected) << read;
    }
    // Colour 0 shows black, and a half point shows as one.
    const QTextCharFormat shown = textFormatOf(format("Arial", 204, 12.5));
    EXPECT_EQ(shown.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(shown.fontPointSize(), 12.5);
}

// Line breaks by the editors' rule, whatever way the document holds them.
TEST(RichTextDocument, LinesEndAtBlocksAndLineSeparators)
{
    const std::pair<const char*, const char*> cases[] = {
        // typed (Shift+Enter as U+2028), the same lines as plain text
        {"", ""},
        {"a\n", "a\n"},
        {"a\n\n", "a\n\n"},
        {"\u2028", "\n"},
        {"a\u2028b", "a\nb"},
        {"a\u2028", "a\n"},
        {"a\u2028\nb", "a\n\nb"},
        {"a\u2028\u2028", "a\n\n"},
        {"\tа\t\n\nб", "\tа\t\n\nб"},
    };
    for (const auto& [typed, plain] : cases) {
        SCOPED_TRACE(typed);
        QTextDocument document;
        // Inserting through a cursor turns each \n into a new block but keeps U+2028 inside its
        // block, so both kinds of break reach richTextOf.
        QTextCursor(&document).insertText(QString::fromUtf8(typed));
        // Each typed case must read the same as its plain text, with every break of either kind
        // counted as a line end.
        EXPECT_EQ(richTextOf(document, kTyping), RichText::fromPlainText(QString::fromUtf8(plain), kTyping));
    }
}

} // namespace
} // namespace kalmor
