#include "render/line_template.h"

#include "model/angle_quotes.h"
#include "model/code_pages.h"
#include "model/design_document.h"
#include "model/picture_slots.h"
#include "render/font_matching.h"

#include <QCoreApplication>
#include <QList>

#include <vector>

namespace kalmor {

namespace {

// The centre editor has no fixed number of lines; a number this large is a
// mistake, not a design, and would only fill memory with empty lines.
constexpr int kMaxCentreLine = 9999;

constexpr int kAngleQuotesCheckBox = 14;

struct EditorName {
    TemplateEditor editor;
    QLatin1StringView prefix;
    int maxLine;
};

constexpr EditorName kEditors[] = {
    {TemplateEditor::Upper, QLatin1StringView("upper."), kRingCount},
    {TemplateEditor::Lower, QLatin1StringView("lower."), kRingCount},
    {TemplateEditor::Centre, QLatin1StringView("centre."), kMaxCentreLine},
};

RichText& editorOf(DesignDocument& document, TemplateEditor editor)
{
    switch (editor) {
    case TemplateEditor::Upper:
        return document.upperLines;
    case TemplateEditor::Lower:
        return document.lowerLines;
    case TemplateEditor::Centre:
        break;
    }
    return document.centreText;
}

// The editor turns straight quotes into angle quotes over its whole text,
// so a quote opened in one line is closed in the next.
RichText withAngleQuotes(const RichText& text)
{
    const std::vector<QuoteReplacement> replacements = angleQuoteReplacements(text.plainText());
    if (replacements.empty())
        return text;
    RichText out({}, text.typingFormat());
    auto next = replacements.begin();
    int position = 0;  // UTF-16 units of plainText(), one per line break
    for (const RichLine& line : text.lines()) {
        RichLine changed;
        for (const RichChar ch : line) {
            char32_t code = ch.code;
            if (next != replacements.end() && next->position == position) {
                code = next->quote.unicode();
                ++next;
            }
            changed.append(code, ch.format);
            position += QChar::requiresSurrogates(ch.code) ? 2 : 1;
        }
        out.appendLine(std::move(changed));
        ++position;
    }
    return out;
}

} // namespace

std::optional<TemplateLine> parseTemplateLine(QStringView name)
{
    for (const EditorName& e : kEditors) {
        if (!name.startsWith(e.prefix))
            continue;
        const QStringView digits = name.mid(e.prefix.size());
        // ASCII digits only, checked one by one: no sign, blank, NUL or
        // trailing junk (Qt's number parsing would stop at a NUL and skip
        // blanks), and no leading zero, so one line has exactly one name.
        if (digits.isEmpty() || digits.size() > 9 || digits.front() == u'0')
            return std::nullopt;
        int number = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            number = number * 10 + (c.unicode() - u'0');
        }
        if (number < 1 || number > e.maxLine)
            return std::nullopt;
        return TemplateLine {e.editor, number};
    }
    return std::nullopt;
}

QString templateLineName(TemplateLine line)
{
    for (const EditorName& e : kEditors) {
        if (e.editor == line.editor)
            return e.prefix + QString::number(line.number);
    }
    return {};
}

bool setTemplateLine(DesignDocument& document, TemplateLine line, QStringView text, QString* error)
{
    RichText& editor = editorOf(document, line.editor);
    const std::size_t at = std::size_t(line.number - 1);
    const bool present = at < editor.lines().size() && !editor.line(int(at)).empty();
    const CharFormat format = present ? editor.line(int(at)).formatAt(0) : editor.typingFormat();
    const int codePage = glyphCodePage(format.charset);

    RichLine replaced;
    int column = 0;
    for (const char32_t code : text.toUcs4()) {
        ++column;
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
        if (control && code != U'\t') {
            if (error)
                *error = QCoreApplication::translate("kalmor::LineTemplate",
                                                     "%1: character %2 is a line break or a control character (U+%3)")
                             .arg(templateLineName(line))
                             .arg(column)
                             .arg(uint(code), 4, 16, QLatin1Char('0'));
            return false;
        }
        if (code != U'\t' && !encodeCharByte(code, codePage)) {
            if (error)
                *error = QCoreApplication::translate("kalmor::LineTemplate",
                                                     "%1: character %2 \"%3\" is not in the line's charset %4")
                             .arg(templateLineName(line))
                             .arg(column)
                             .arg(QString::fromUcs4(&code, 1))
                             .arg(format.charset);
            return false;
        }
        replaced.append(code, format);
    }

    std::vector<RichLine> lines = editor.lines();
    if (lines.size() <= at)
        lines.resize(at + 1);
    lines[at] = std::move(replaced);
    RichText changed(std::move(lines), editor.typingFormat());
    editor = document.controls.checkBoxes[kAngleQuotesCheckBox] ? withAngleQuotes(changed) : changed;
    return true;
}

} // namespace kalmor
