/*
 * Converts between RichText and the QTextDocument an editor shows. textFormatOf and charFormatOf
 * translate a single format each way, with the charset carried in a user property because Qt has
 * no attribute for it. showInDocument writes each line as a block of format runs, and richTextOf
 * reads blocks and fragments back into lines. Both follow RichText's rule for a break at the very
 * end, so an empty last line is written as an extra block and that block is dropped again on
 * reading.
 */
#include "model/rich_text_document.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

// Sizes read back are clamped to this range in half points, so 1 to 1638 points.
constexpr int kMinHalfPoints = 2;         // 1 pt, as the RTF reader clamps
constexpr int kMaxHalfPoints = 2 * 1638;  // the largest size an editor takes

QString faceOf(const QTextCharFormat& format)
{
    // The first non-empty entry of the family list is taken as the face.
    for (const QString& family : format.property(QTextFormat::FontFamilies).toStringList())
        if (!family.isEmpty())
            return family;
    // The single family of older formats (read from streams or set by old code).
    return format.property(QTextFormat::OldFontFamily).toString();
}

} // namespace

QTextCharFormat textFormatOf(const CharFormat& format)
{
    QTextCharFormat text;
    text.setFontFamilies({format.faceName});
    text.setFontPointSize(format.pointSize());
    text.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    text.setFontItalic(format.italic);
    text.setFontUnderline(format.underline);
    text.setFontStrikeOut(format.strikeOut);
    // The 0x00BBGGRR colour is split into its channels, so colour 0 shows as black.
    text.setForeground(QColor(redOf(format.colour), greenOf(format.colour), blueOf(format.colour)));
    // Stored as an int property; charFormatOf takes it back only when it fits 0..255.
    text.setProperty(kCharsetProperty, int(format.charset));
    return text;
}

CharFormat charFormatOf(const QTextCharFormat& text, const CharFormat& unsetFallback)
{
    // Starts from the fallback and overwrites only what the format sets, so typed text without its
    // own family or size keeps the editor's.
    CharFormat format = unsetFallback;
    if (const QString face = faceOf(text); !face.isEmpty())
        format.faceName = face;
    // A point size of 0 or less counts as unset. Otherwise it is rounded to half points: 12.3 pt
    // gives lround(24.6) = 25, which is 12 pt with halfPoint set.
    if (text.hasProperty(QTextFormat::FontPointSize) && text.fontPointSize() > 0)
        format.setHalfPoints(
            std::clamp(int(std::lround(text.fontPointSize() * 2)), kMinHalfPoints, kMaxHalfPoints));
    if (text.hasProperty(QTextFormat::FontWeight))
        format.bold = text.fontWeight() >= QFont::DemiBold;
    if (text.hasProperty(QTextFormat::FontItalic))
        format.italic = text.fontItalic();
    // An explicit underline style takes precedence over the older boolean property.
    if (text.hasProperty(QTextFormat::TextUnderlineStyle))
        format.underline = text.underlineStyle() != QTextCharFormat::NoUnderline;
    else if (text.hasProperty(QTextFormat::FontUnderline))
        format.underline = text.boolProperty(QTextFormat::FontUnderline);
    if (text.hasProperty(QTextFormat::FontStrikeOut))
        format.strikeOut = text.fontStrikeOut();
    // A brush with no style sets no colour, so the fallback's colour stays.
    if (text.hasProperty(QTextFormat::ForegroundBrush) && text.foreground().style() != Qt::NoBrush) {
        const QColor c = text.foreground().color();
        format.colour = rgb(c.red(), c.green(), c.blue());  // black is 0, the ink
    }
    if (text.hasProperty(kCharsetProperty)) {
        bool ok = false;
        const int charset = text.property(kCharsetProperty).toInt(&ok);
        if (ok && charset >= 0 && charset <= 255)
            format.charset = std::uint8_t(charset);
    }
    return format;
}

void showInDocument(const RichText& text, QTextDocument& document)
{
    const QTextCharFormat typing = textFormatOf(text.typingFormat());
    document.clear();
    QTextCursor cursor(&document);
    // One edit block: the layout runs once at its end instead of after
    // every run of characters, each time over the whole line.
    cursor.beginEditBlock();
    // Set before any text goes in, so an editor showing an empty text types in the typing format.
    cursor.setBlockCharFormat(typing);
    const std::vector<RichLine>& lines = text.lines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Each line after the first opens a block whose char format is the typing format.
        if (k > 0)
            cursor.insertBlock(QTextBlockFormat(), typing);
        const RichLine& line = lines[k];
        for (std::size_t i = 0; i < line.size();) {
            std::size_t j = i;
            QString run;
            // Characters of equal format go in with one insertText, as one fragment.
            for (; j < line.size() && line[j].format == line[i].format; ++j) {
                const char32_t code[1] = {line[j].code};
                run += QString::fromUcs4(code, 1);
            }
            cursor.insertText(run, textFormatOf(line[i].format));
            i = j;
        }
    }
    // An empty last line is followed by a break, as "a\n\n" holds two lines.
    if (!lines.empty() && lines.back().empty())
        cursor.insertBlock(QTextBlockFormat(), typing);
    cursor.endEditBlock();
}

RichText richTextOf(const QTextDocument& document, const CharFormat& typingFormat)
{
    // One line is open for the first block; each later block, and each separator inside a
    // fragment, opens another.
    std::vector<RichLine> lines(1);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            lines.emplace_back();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // A fragment's characters share one format, so it is converted once per fragment.
            const CharFormat format = charFormatOf(fragment.charFormat(), typingFormat);
            for (const uint c : fragment.text().toUcs4()) {
                if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                    lines.emplace_back();
                else if ((c < 0x20 && c != U'\t') || c == QChar::ObjectReplacementCharacter || c == 0xFDD0
                         || c == 0xFDD1)
                    continue;  // images and frame marks are nothing a seal can show
                else
                    lines.back().push_back(RichChar {char32_t(c), format});
            }
        }
    }
    // A break at the very end starts no line.
    if (lines.back().empty())
        lines.pop_back();
    // The typing format is the one passed in, not anything read from the document.
    return RichText(std::move(lines), typingFormat);
}

} // namespace kalmor
