/*
 * Gives each editor its line and character limits, and checks or cuts a RichText against them.
 * withinLimits reports only the first problem it finds, and cutToLimits keeps the first allowed
 * lines, each one shortened to at most lineChars characters.
 */
#include "model/rich_text_limits.h"

#include "model/rich_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalmor {

RichTextLimits richTextLimits(TextBlock block)
{
    // The centre editor gets 200 lines; both ring editors share the 100-line limit.
    const int lines = block == TextBlock::CentreText ? kMaxCentreTextLines : kMaxRingTextLines;
    return {lines, kMaxLineChars};
}

QString tooManyLinesMessage(const RichTextLimits& limits)
{
    return QCoreApplication::translate("kalmor::RichTextLimits", "больше %1 строк").arg(limits.lines);
}

QString lineTooLongMessage(const RichTextLimits& limits, int line)
{
    return QCoreApplication::translate("kalmor::RichTextLimits", "строка %1 длиннее %2 символов")
        .arg(line).arg(limits.lineChars);
}

bool withinLimits(const RichText& text, const RichTextLimits& limits, QString* error)
{
    // Line count is checked before line length, so a text too long in both ways reports only its
    // lines.
    if (text.lineCount() > limits.lines) {
        if (error)
            *error = tooManyLinesMessage(limits);
        return false;
    }
    for (int k = 0; k < text.lineCount(); ++k) {
        if (text.line(k).size() > std::size_t(limits.lineChars)) {
            // Lines are numbered from 1 in the message.
            if (error)
                *error = lineTooLongMessage(limits, k + 1);
            return false;
        }
    }
    return true;
}

RichText cutToLimits(const RichText& text, const RichTextLimits& limits)
{
    std::vector<RichLine> lines;
    const int kept = std::min(text.lineCount(), limits.lines);
    lines.reserve(std::size_t(kept));
    for (int k = 0; k < kept; ++k) {
        const RichLine& line = text.line(k);
        // Lines within the limit are copied whole; only longer ones are rebuilt.
        if (line.size() <= std::size_t(limits.lineChars)) {
            lines.push_back(line);
            continue;
        }
        RichLine cut;
        for (std::size_t i = 0; i < std::size_t(limits.lineChars); ++i)
            cut.append(line.codeAt(i), line.formatAt(i));
        lines.push_back(std::move(cut));
    }
    return RichText(std::move(lines), text.typingFormat());
}

} // namespace kalmor
