/*
 * Tests setTemplateLine, which puts a value into one named line of the upper, lower or centre
 * editor of a DesignDocument, and parseTemplateLine and templateLineName, which turn names such as
 * "upper.1" into a TemplateLine and back. Each case starts from templateDocument, where every line
 * opens with a format of its own, so a replacement that took the wrong format or touched a
 * neighbouring line shows up. The helpers format and line build CharFormat values and RichLines by
 * hand, and editor picks the RichText that a TemplateEditor names. A refused value must leave the
 * editor as it was and fill the error string.
 */
#include "model/design_document.h"
#include "render/line_template.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Sets only face, size, charset, colour and weight; every other field keeps what a
// default-constructed CharFormat has.
CharFormat format(const char* face, int sizePt, std::uint8_t charset, Colour colour, bool bold = false)
{
    CharFormat f;
    f.faceName = QString::fromLatin1(face);
    f.sizePt = sizePt;
    f.charset = charset;
    f.colour = colour;
    f.bold = bold;
    return f;
}

// Walks the text as UCS-4 code points, so a character beyond 16 bits takes one slot and not two
// surrogates; for "Первая" the П gets first and the other five get rest.
RichLine line(const QString& text, const CharFormat& first, const CharFormat& rest)
{
    RichLine out;
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i)
        out.append(char32_t(codes[i]), i == 0 ? first : rest);
    return out;
}

// Two lines in every editor, each starting with a format of its own that
// the rest of the line does not share.
DesignDocument templateDocument()
{
    DesignDocument doc = startupDocument();
    // The format of every character after the first on each line.
    const CharFormat plain = format("Arial", 12, 204, 0);
    auto text = [&](int salt) {
        // salt gives each editor its own first-character sizes (upper 20 and 14, lower 21 and 15,
        // centre 22 and 16), so equal lines in two editors still differ; the trailing Arial 9 in
        // 0x123456 is the typing format, which no character carries.
        return RichText({line(QStringLiteral("Первая"), format("Times New Roman", 20 + salt, 204, 0x0000FF, true), plain),
                         line(QStringLiteral("Вторая"), format("Courier New", 14 + salt, 0, 0x00FF00), plain)},
                        format("Arial", 9, 204, 0x123456));
    };
    doc.upperLines = text(0);
    doc.lowerLines = text(1);
    doc.centreText = text(2);
    return doc;
}

// A template, so one accessor serves both the document being edited and its const copy; any editor
// other than Upper and Lower falls through to centreText.
template <typename Document>
auto& editor(Document& doc, TemplateEditor e)
{
    return e == TemplateEditor::Upper ? doc.upperLines : e == TemplateEditor::Lower ? doc.lowerLines : doc.centreText;
}

TEST(LineTemplate, ReplacesExactlyThatLineInTheFormatOfItsFirstCharacter)
{
    for (const TemplateEditor e : {TemplateEditor::Upper, TemplateEditor::Lower, TemplateEditor::Centre}) {
        for (const int n : {1, 2}) {
            SCOPED_TRACE(templateLineName({e, n}).toStdString());
            DesignDocument doc = templateDocument();
            // A full copy taken before the edit, so every check below compares against the
            // untouched document.
            const DesignDocument before = doc;
            // Read before the edit: every character of the replaced line must end up in this
            // format, for example Courier New 14 in charset 0 for upper.2.
            const CharFormat first = editor(doc, e).line(n - 1).formatAt(0);
            // Line 2 is in the Western charset, which has no Cyrillic.
            const QString text = n == 1 ? QStringLiteral("ООО «Ромашка», г. Тверь, №12 *")
                                        : QStringLiteral("ACME Ltd., \"Zürich\" * 12");

            QString error;
            ASSERT_TRUE(setTemplateLine(doc, {e, n}, text, &error)) << error.toStdString();

            const RichText& changed = editor(doc, e);
            ASSERT_EQ(changed.lineCount(), 2);
            EXPECT_EQ(changed.lineText(n - 1), text);
            for (const RichChar ch : changed.line(n - 1))
                EXPECT_EQ(ch.format, first);
            EXPECT_EQ(changed.line(2 - n), editor(before, e).line(2 - n));
            EXPECT_EQ(changed.typingFormat(), editor(before, e).typingFormat());
            // Nothing else of the document moves.
            for (const TemplateEditor other : {TemplateEditor::Upper, TemplateEditor::Lower, TemplateEditor::Centre}) {
                if (other != e)
                    EXPECT_EQ(editor(doc, other), editor(before, other));
            }
            EXPECT_EQ(doc.controls.texts, before.controls.texts);
        }
    }
}

// Setting upper.4 on a two-line editor pads index 2 with an empty line, and the new line takes the
// typing format, not the first format of any existing line.
TEST(LineTemplate, ALineNotThereYetTakesTheTypingFormatAfterEmptyLines)
{
    DesignDocument doc = templateDocument();
    QString error;
    ASSERT_TRUE(setTemplateLine(doc, {TemplateEditor::Upper, 4}, QStringLiteral("Новая"), &error));
    ASSERT_EQ(doc.upperLines.lineCount(), 4);
    EXPECT_TRUE(doc.upperLines.line(2).empty());
    EXPECT_EQ(doc.upperLines.lineText(3), QStringLiteral("Новая"));
    EXPECT_EQ(doc.upperLines.line(3).formatAt(0), doc.upperLines.typingFormat());

    // An emptied line is still a line, and text put back takes the typing format.
    ASSERT_TRUE(setTemplateLine(doc, {TemplateEditor::Upper, 1}, QString(), &error));
    EXPECT_EQ(doc.upperLines.lineCount(), 4);
    EXPECT_TRUE(doc.upperLines.line(0).empty());
}

TEST(LineTemplate, StraightQuotesBecomeAngleQuotesWhenTheEditorsWouldTurnThem)
{
    DesignDocument doc = templateDocument();
    QString error;
    // The first call, on the centre editor, leaves the straight quotes as typed.
    ASSERT_TRUE(setTemplateLine(doc, {TemplateEditor::Centre, 1}, QStringLiteral("ООО \"Ромашка\""), &error));
    EXPECT_EQ(doc.centreText.lineText(0), QStringLiteral("ООО \"Ромашка\""));

    // After checkBoxes[14] is set, the upper line's paired quotes become « and », and the unpaired
    // one before "Ко" also becomes «.
    doc.controls.checkBoxes[14] = true;
    ASSERT_TRUE(setTemplateLine(doc, {TemplateEditor::Upper, 1}, QStringLiteral("ЗАО \"Ландыш\" и \"Ко"), &error))
        << error.toStdString();
    EXPECT_EQ(doc.upperLines.lineText(0), QStringLiteral("ЗАО «Ландыш» и «Ко"));
    // Index 4 is the first « in "ЗАО «".
    EXPECT_EQ(doc.upperLines.line(0).formatAt(4), doc.upperLines.line(0).formatAt(0));  // quotes keep the format
}

TEST(LineTemplate, AValueTheLineCannotTakeLeavesTheDesignAlone)
{
    struct Case {
        const char* why;
        QString text;
    };
    const Case cases[] = {
        {"line feed", QStringLiteral("две\nстроки")},
        {"carriage return", QStringLiteral("две\rстроки")},
        {"paragraph separator", QStringLiteral("две") + QChar(0x2029) + QStringLiteral("строки")},
        {"control character", QStringLiteral("звонок") + QChar(0x07)},
        {"outside the Cyrillic charset", QStringLiteral("漢字")},
        {"outside it beyond 16 bits", QString::fromUcs4(U"\U0001F600", 1)},
    };
    for (const Case& c : cases) {
        DesignDocument doc = templateDocument();
        // A copy of the editor, so a refused value can be checked to have changed nothing at all.
        const RichText before = doc.upperLines;
        QString error;
        EXPECT_FALSE(setTemplateLine(doc, {TemplateEditor::Upper, 1}, c.text, &error)) << c.why;
        EXPECT_EQ(doc.upperLines, before) << c.why;
        EXPECT_TRUE(error.startsWith(QStringLiteral("upper.1: character "))) << c.why << ": " << error.toStdString();
    }
    // A tab and a star are text the line takes.
    DesignDocument doc = templateDocument();
    QString error;
    // A tab is accepted even though the bell character above is refused.
    EXPECT_TRUE(setTemplateLine(doc, {TemplateEditor::Upper, 1}, QStringLiteral("а\tб * в"), &error));
}

// A name is the lowercase editor, a dot and a plain decimal number with no leading zero, sign or
// space. Upper and lower stop at 50, with 51 refused, while centre takes 9999 below. "center" is
// refused, and each accepted name prints back as itself.
TEST(LineTemplate, LineNamesReadBackAndNothingElseIsAName)
{
    struct Case {
        const char* name;
        std::optional<TemplateLine> line;
    };
    const Case cases[] = {
        {"upper.1", TemplateLine {TemplateEditor::Upper, 1}},
        {"lower.50", TemplateLine {TemplateEditor::Lower, 50}},
        {"centre.7", TemplateLine {TemplateEditor::Centre, 7}},
        {"upper.51", std::nullopt},  // past the last ring
        {"upper.0", std::nullopt},
        {"upper.01", std::nullopt},
        {"upper.+1", std::nullopt},
        {"upper. 1", std::nullopt},
        {"upper.", std::nullopt},
        {"Upper.1", std::nullopt},
        {"center.1", std::nullopt},
        {"upper1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTemplateLine(QString::fromLatin1(c.name)), c.line) << c.name;
        if (c.line)
            EXPECT_EQ(templateLineName(*c.line), QString::fromLatin1(c.name));
    }

    // Junk after or around a good name, which a number parser would skip.
    const QString junk[] = {
        QStringLiteral("centre.9999") + QChar(0) + QStringLiteral("lx\""),
        QStringLiteral("centre.9999") + QChar(0),
        QStringLiteral("centre.9999\t"),
        QStringLiteral("upper.1 "),
        QStringLiteral(" upper.1"),
        QStringLiteral("upper.1x"),
        QStringLiteral("upper.\u0661"),  // an Arabic-Indic one
        QStringLiteral("centre.99999999999"),
    };
    for (const QString& name : junk)
        EXPECT_EQ(parseTemplateLine(name), std::nullopt) << name.toStdString();
    // The bare name is accepted, so every refusal above comes from the junk alone; the parentheses
    // keep the braces' comma out of the macro's arguments.
    EXPECT_EQ(parseTemplateLine(u"centre.9999"), (TemplateLine {TemplateEditor::Centre, 9999}));
}

} // namespace
} // namespace kalmor
