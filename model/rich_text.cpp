/*
 * Builds and reads back RichLine and RichText. A line keeps one code per character and keeps its
 * formats as runs, each run recording the index of its first character. append opens a run only
 * where the format changes. formatAt finds a character's run by binary search over the run starts,
 * while the iterator steps its run index alongside the character index. fromPlainText and
 * plainText split and join plain text by the same rule, and the stream operators print runs for
 * diagnostics.
 */
#include "model/rich_text.h"

#include <QList>

#include <algorithm>

#include <ostream>

namespace kalmor {

RichLine::RichLine(std::initializer_list<RichChar> chars)
{
    for (const RichChar& ch : chars)
        push_back(ch);
}

// One run starting at 0 covers every character, since all share ch's format; an empty line gets no
// run at all.
RichLine::RichLine(std::size_t count, const RichChar& ch)
    : codes_(count, ch.code)
{
    if (count > 0)
        runs_.push_back(Run {0, ch.format});
}

const CharFormat& RichLine::formatAt(std::size_t i) const
{
    // upper_bound finds the first run starting after i, and the run before it holds i: with runs
    // starting at 0 and 5, i = 5 lands at end and steps back to the run at 5. Since i < size() and
    // the first run starts at 0, prev is always valid.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                        [](std::size_t index, const Run& run) { return index < run.start; });
    return std::prev(after)->format;
}

void RichLine::append(char32_t code, const CharFormat& format)
{
    // Merging equal neighbours here keeps adjacent runs different, which the defaulted operator==
    // relies on.
    if (runs_.empty() || runs_.back().format != format)
        runs_.push_back(Run {codes_.size(), format});
    codes_.push_back(code);
}

RichLine::const_iterator& RichLine::const_iterator::operator++()
{
    ++i_;
    // Runs start at increasing indices, so reaching the next run's start moves onto it. Equality
    // compares i_ alone, so end() matches whatever run_ the last step left.
    if (run_ + 1 < line_->runs_.size() && line_->runs_[run_ + 1].start == i_)
        ++run_;
    return *this;
}

RichText RichText::fromPlainText(QStringView text, const CharFormat& format)
{
    // Starts with one open line and each break opens another: "a\nb" gives two lines, and "a\n"
    // gives an empty second line that is dropped below.
    std::vector<RichLine> lines(1);
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == U'\r' || c == U'\n') {
            // "\r\n" is one break: skipping its "\n" keeps it from opening an extra empty line.
            if (c == U'\r' && i + 1 < codes.size() && codes[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().append(c, format);
        }
    }
    // The last piece is text after the final break; empty, it is no line.
    if (lines.back().empty())
        lines.pop_back();
    return RichText(std::move(lines), format);
}

QString RichText::lineText(int k) const
{
    QString text;
    for (const RichChar& ch : line(k)) {
        const char32_t code[1] = {ch.code};
        text += QString::fromUcs4(code, 1);
    }
    return text;
}

QString RichText::plainText() const
{
    QString text;
    for (int k = 0; k < lineCount(); ++k) {
        if (k > 0)
            text += u'\n';
        text += lineText(k);
    }
    // An empty last line needs one more break, because fromPlainText drops an empty final piece:
    // lines "a" and "" give "a\n\n", which splits back into the same two lines.
    if (!lines_.empty() && lines_.back().empty())
        text += u'\n';
    return text;
}

std::ostream& operator<<(std::ostream& os, const CharFormat& f)
{
    os << f.faceName.toStdString() << " cs" << int(f.charset) << ' ' << f.sizePt << (f.halfPoint ? ".5" : "")
       << "pt" << (f.bold ? " b" : "") << (f.italic ? " i" : "") << (f.underline ? " u" : "")
       << (f.strikeOut ? " s" : "") << " c" << std::hex << f.colour << std::dec;
    return os;
}

std::ostream& operator<<(std::ostream& os, const RichText& text)
{
    for (int k = 0; k < text.lineCount(); ++k) {
        os << "\n  line " << k << ":";
        const RichLine& line = text.line(k);
        // Consecutive characters of equal format print as one bracketed run.
        for (std::size_t i = 0; i < line.size();) {
            QString run;
            std::size_t j = i;
            for (; j < line.size() && line[j].format == line[i].format; ++j) {
                const char32_t code[1] = {line[j].code};
                run += QString::fromUcs4(code, 1);
            }
            os << " [" << run.toStdString() << '|' << line[i].format << ']';
            i = j;
        }
    }
    os << "\n  typing: " << text.typingFormat();
    return os;
}

} // namespace kalmor
