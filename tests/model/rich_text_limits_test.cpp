// The limits every editor and design file share, and the cut an editor
// makes when typing or pasting goes past them.

#include "model/rich_text_limits.h"

#include "model/rich_text.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

TEST(RichTextLimits, TextsAreCheckedAndCutToTheirLimits)
{
    // Allows up to 3 lines of up to 4 characters each, as the expected messages name.
    const RichTextLimits limits {3, 4};
    CharFormat bold;
    bold.bold = true;
    const struct {
        const char* name;
        QString text;
        const char* message;  // nothing when within
        QString cut;
    } cases[] = {
        {"at both limits", QStringLiteral("abcd\nabcd\nabcd"), nullptr, QStringLiteral("abcd\nabcd\nabcd")},
        {"empty lines count", QStringLiteral("\n\n\n\n"), "больше 3 строк", QStringLiteral("\n\n\n")},
        {"a line too many", QStringLiteral("a\nb\nc\nd"), "больше 3 строк", QStringLiteral("a\nb\nc")},
        {"the second line too long", QStringLiteral("a\nabcdef\nc"), "строка 2 длиннее 4 символов",
         QStringLiteral("a\nabcd\nc")},
        {"both", QStringLiteral("abcdefgh\nb\nc\nd\ne"), "больше 3 строк", QStringLiteral("abcd\nb\nc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RichText text = RichText::fromPlainText(c.text, bold);
        QString error;
        // withinLimits returns true exactly when the case has no message, and then the error must
        // stay empty.
        EXPECT_EQ(withinLimits(text, limits, &error), c.message == nullptr);
        EXPECT_EQ(error, c.message ? QString::fromUtf8(c.message) : QString());
        // The cut applies both limits at once. In the "both" case "abcdefgh" becomes "abcd" and
        // only three lines stay, though the message names only the line count.
        const RichText cut = cutToLimits(text, limits);
        EXPECT_EQ(cut.plainText(), c.cut);
        // Whatever the input, the cut text must pass the check and keep bold as its typing format
        // and on every character.
        EXPECT_TRUE(withinLimits(cut, limits, nullptr));
        EXPECT_EQ(cut.typingFormat(), bold);
        for (int k = 0; k < cut.lineCount(); ++k)
            for (const RichChar& ch : cut.line(k))
                EXPECT_EQ(ch.format, bold);
    }
}

TEST(RichTextLimits, AStoredFormLastsOnlyWhileTheTextIsUnchanged)
{
    RichText text = RichText::fromPlainText(QStringLiteral("a"));
    text.setStoredForm("{\\rtf1 a}");
    // The stored form travels with a copy and is left out of equality. Appending a line or setting
    // the typing format drops it.
    RichText copy = text;
    EXPECT_EQ(copy.storedForm(), QByteArray("{\\rtf1 a}"));
    EXPECT_EQ(copy, RichText::fromPlainText(QStringLiteral("a")));
    copy.appendLine({});
    EXPECT_TRUE(copy.storedForm().isEmpty());
    text.setTypingFormat(CharFormat {});
    EXPECT_TRUE(text.storedForm().isEmpty());
}

} // namespace
} // namespace kalmor
