#include "files/rtf_reader.h"
#include "model/rich_text.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

struct LinesCase {
    const char* plain;  // the editor's text, "\n" for a line break
    int lineCount;
};

// The editors' rule: a break at the very end starts no line, an empty line
// between lines is one, an empty text has none. A rich-edit control saves
// each break as \par and closes the document with one more \par; the reader
// must come to the same lines.
TEST(RichTextLines, PlainTextAndRichEditFormGiveTheSameLines)
{
    const LinesCase cases[] = {
        {"", 0}, {"\n", 1}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\n\nb", 3},
        {"a\n\n", 2}, {"\na", 2}, {"\n\n", 2}, {"a\nb\n", 2},
    };
    const CharFormat format;
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.plain);
        const QString plain = QString::fromUtf8(c.plain);
        const RichText text = RichText::fromPlainText(plain, format);
        EXPECT_EQ(text.lineCount(), c.lineCount);
        EXPECT_EQ(RichText::fromPlainText(text.plainText(), format), text);

        QByteArray rtf = "{\\rtf1\\ansi ";
        rtf += plain.toLatin1().replace("\n", "\\par\r\n");
        rtf += "\\par\r\n}";
        const std::optional<RichText> read = readRtf(rtf, nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, text);
    }
}

TEST(RichTextLines, AnyLineEndSplits)
{
    const RichText text = RichText::fromPlainText(u"a\r\nb\rc\nd");
    ASSERT_EQ(text.lineCount(), 4);
    EXPECT_EQ(text.lineText(3), "d");
    EXPECT_EQ(text.plainText(), "a\nb\nc\nd");
}

TEST(RichTextLines, CharactersBeyondTheBmpAreOneCharacter)
{
    const RichText text = RichText::fromPlainText(u"x😀");
    ASSERT_EQ(text.line(0).size(), 2u);
    EXPECT_EQ(text.line(0)[1].code, U'😀');
    EXPECT_EQ(text.lineText(0), u"x😀");
}

} // namespace
} // namespace kalmor
