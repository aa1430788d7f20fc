#pragma once

#include "raster/colour.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <vector>

namespace kalmor {

// The attributes every character of a line editor carries. The defaults are
// what a rich text means when it says nothing: Arial, the "Default" charset,
// 12 points, no style, colour 0 (the ink).
struct CharFormat {
    QString faceName = QStringLiteral("Arial");
    std::uint8_t charset = 1;  // a charset code of the charset boxes; 1 = "Default"
    int sizePt = 12;           // whole points; glyph cells are measured in these
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Colour colour = 0;  // 0x00BBGGRR
    // The size is sizePt + 0.5: editors and RTF count in half points, and a
    // file must give back the half it was read with. Last, so that the
    // positional initialisers above keep their meaning.
    bool halfPoint = false;

    // The size in half points, as RTF's \fs states it.
    int halfPoints() const { return 2 * sizePt + (halfPoint ? 1 : 0); }
    void setHalfPoints(int halfPoints)
    {
        sizePt = halfPoints / 2;
        halfPoint = halfPoints % 2 != 0;
    }
    double pointSize() const { return sizePt + (halfPoint ? 0.5 : 0.0); }

    bool operator==(const CharFormat&) const = default;
};

// One character of a line: a Unicode code point (never a line break) with
// its attributes. A tab is kept as U+0009.
struct RichChar {
    char32_t code = 0;
    CharFormat format;

    bool operator==(const RichChar&) const = default;
};

// One line of characters. Characters share their formats: the codes are kept
// one per character and the formats as runs, so a long line of one format
// costs four bytes a character instead of a whole format each. Adjacent
// runs never have equal formats, so two lines with the same characters
// compare equal.
class RichLine {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RichChar;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RichChar;

        const_iterator() = default;
        RichChar operator*() const { return RichChar {line_->codes_[i_], line_->runs_[run_].format}; }
        const_iterator& operator++();
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        friend class RichLine;
        const_iterator(const RichLine* line, std::size_t i, std::size_t run) : line_(line), i_(i), run_(run) {}
        const RichLine* line_ = nullptr;
        std::size_t i_ = 0;
        std::size_t run_ = 0;  // the run holding character i_
    };

    RichLine() = default;
    RichLine(std::initializer_list<RichChar> chars);
    RichLine(std::size_t count, const RichChar& ch);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }

    // Character i by value; i must be below size().
    RichChar operator[](std::size_t i) const { return RichChar {codes_[i], formatAt(i)}; }
    RichChar front() const { return (*this)[0]; }
    RichChar back() const { return (*this)[size() - 1]; }
    char32_t codeAt(std::size_t i) const { return codes_[i]; }
    const CharFormat& formatAt(std::size_t i) const;

    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, size(), runs_.size()); }

    void push_back(const RichChar& ch) { append(ch.code, ch.format); }
    // Appends one character; a new run starts only where the format changes.
    void append(char32_t code, const CharFormat& format);

    bool operator==(const RichLine&) const = default;

private:
    struct Run {
        std::size_t start = 0;  // index of the run's first character
        CharFormat format;
        bool operator==(const Run&) const = default;
    };

    std::vector<char32_t> codes_;
    std::vector<Run> runs_;
};

// The content of a rich-text editor as its lines. Line k of the upper and
// lower editors feeds ring k; the centre editor's lines are the centre block.
//
// Lines follow the editors' rule for line breaks: a break at the very end of
// the text does not start another line, an empty line between two lines is
// a line of its own, and an empty text has no lines.
//
// The typing format is the format of the editor's final paragraph mark: what
// the caret of an empty editor types with and what the font boxes show for
// it. An empty text still has one, so it is part of what a file keeps.
class RichText {
public:
    RichText() = default;
    explicit RichText(std::vector<RichLine> lines, CharFormat typingFormat = {})
        : lines_(std::move(lines)), typingFormat_(std::move(typingFormat))
    {
    }

    // Splits text at "\n", "\r\n" or "\r" by the rule above; every character
    // gets format, and so does the typing format.
    static RichText fromPlainText(QStringView text, const CharFormat& format = {});

    int lineCount() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    // Line k, 0-based; k must be below lineCount().
    const RichLine& line(int k) const { return lines_[std::size_t(k)]; }
    const std::vector<RichLine>& lines() const { return lines_; }

    void appendLine(RichLine line)
    {
        lines_.push_back(std::move(line));
        storedForm_.clear();
    }

    const CharFormat& typingFormat() const { return typingFormat_; }
    void setTypingFormat(const CharFormat& format)
    {
        typingFormat_ = format;
        storedForm_.clear();
    }

    // The bytes a file held this text as, while the text is unchanged since
    // it was read (every change drops them): a writer puts them back as they
    // came, so a text another program wrote compactly is never re-coded past
    // what its block may hold. Empty for a text made here.
    const QByteArray& storedForm() const { return storedForm_; }
    void setStoredForm(QByteArray bytes) { storedForm_ = std::move(bytes); }

    // The characters of line k without attributes.
    QString lineText(int k) const;
    // All lines joined by "\n", with one more "\n" when the last line is
    // empty, so that fromPlainText gives the same lines back.
    QString plainText() const;

    // The text alone: where it was read from makes no difference.
    bool operator==(const RichText& other) const
    {
        return lines_ == other.lines_ && typingFormat_ == other.typingFormat_;
    }

private:
    std::vector<RichLine> lines_;
    CharFormat typingFormat_;
    QByteArray storedForm_;
};

// For diagnostics and test failures: e.g. "Arial cs204 12.5pt b c0".
std::ostream& operator<<(std::ostream& os, const CharFormat& format);

// For diagnostics and test failures: each line as runs of characters with
// one format, e.g. [Привет|Arial cs204 15pt b c0], then the typing format.
std::ostream& operator<<(std::ostream& os, const RichText& text);

} // namespace kalmor
