#include "files/rtf_writer.h"

#include "model/code_pages.h"

#include <QList>

#include <algorithm>
#include <utility>
#include <vector>

namespace kalmor {

namespace {

constexpr int kDocumentCodePage = 1251;

using FontKey = std::pair<QString, std::uint8_t>;  // face, charset

int codePageOf(std::uint8_t charset)
{
    const int codePage = codePageOfCharset(charset);
    return codePage > 0 && isSupportedCodePage(codePage) ? codePage : kDocumentCodePage;
}

class RtfWriter {
public:
    explicit RtfWriter(const RichText& text);
    QByteArray write();

private:
    void writeHeader();
    void writeFormat(const CharFormat& format, bool atStart);
    void endParagraph();
    void writeChar(char32_t c, int codePage, bool inFontName = false);
    void controlWord(const char* word, int parameter);
    void controlWord(const char* word);
    void literal(char c);

    int fontIndex(const CharFormat& format) const;
    int colourIndex(Colour colour) const;

    const RichText& text_;
    std::vector<FontKey> fonts_;
    std::vector<Colour> colours_;
    CharFormat firstFormat_;  // of the first character, or the typing format
    CharFormat current_;
    QByteArray out_;
    bool delimiterDue_ = false;  // a control word waits for its ending space
};

RtfWriter::RtfWriter(const RichText& text) : text_(text), firstFormat_(text.typingFormat())
{
    // Fonts and colours in order of first use, so equal texts give equal bytes;
    // the typing format is used last, at the closing paragraph mark.
    auto use = [this](const CharFormat& format) {
        const FontKey key {format.faceName, format.charset};
        if (std::find(fonts_.begin(), fonts_.end(), key) == fonts_.end())
            fonts_.push_back(key);
        if (format.colour != 0 && std::find(colours_.begin(), colours_.end(), format.colour) == colours_.end())
            colours_.push_back(format.colour);
    };
    bool seenChar = false;
    for (const RichLine& line : text.lines()) {
        if (!seenChar && !line.empty()) {
            firstFormat_ = line.front().format;
            seenChar = true;
        }
        for (const RichChar& ch : line)
            use(ch.format);
    }
    use(text.typingFormat());
}

QByteArray RtfWriter::write()
{
    writeHeader();
    controlWord("viewkind", 4);
    controlWord("uc", 1);
    controlWord("pard");
    writeFormat(firstFormat_, true);
    // The \par after a non-empty last line doubles as the closing mark; an
    // empty last line (or no line) needs one more. The closing mark carries
    // the typing format.
    const std::vector<RichLine>& lines = text_.lines();
    const bool closingMarkOfItsOwn = lines.empty() || lines.back().empty();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        for (const RichChar& ch : lines[k]) {
            writeFormat(ch.format, false);
            writeChar(ch.code, codePageOf(ch.format.charset));
        }
        if (k + 1 == lines.size() && !closingMarkOfItsOwn)
            writeFormat(text_.typingFormat(), false);
        endParagraph();
    }
    if (closingMarkOfItsOwn) {
        writeFormat(text_.typingFormat(), false);
        endParagraph();
    }
    out_ += "}\r\n";
    return out_;
}

void RtfWriter::endParagraph()
{
    controlWord("par");
    out_ += "\r\n";
    delimiterDue_ = false;
}

void RtfWriter::writeHeader()
{
    out_ += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const auto& [face, charset] = fonts_[i];
        out_ += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset" + QByteArray::number(charset) + ' ';
        delimiterDue_ = false;
        // Face names are plain text even for symbol fonts.
        const int codePage = codePageOf(charset) == kSymbolCodePage ? kDocumentCodePage : codePageOf(charset);
        for (const uint c : face.toUcs4())
            writeChar(char32_t(c), codePage, true);
        out_ += ";}";
    }
    out_ += "}\r\n";
    if (!colours_.empty()) {
        out_ += "{\\colortbl ;";
        for (const Colour c : colours_)
            out_ += "\\red" + QByteArray::number(redOf(c)) + "\\green" + QByteArray::number(greenOf(c))
                    + "\\blue" + QByteArray::number(blueOf(c)) + ';';
        out_ += "}\r\n";
    }
    delimiterDue_ = false;
}

// Writes what changes from the current format. At the start the font and
// size are stated in full and the styles against the reader's plain state.
void RtfWriter::writeFormat(const CharFormat& format, bool atStart)
{
    const CharFormat was = atStart ? CharFormat {} : current_;
    if (atStart || fontIndex(format) != fontIndex(was))
        controlWord("f", fontIndex(format));
    if (atStart || format.halfPoints() != was.halfPoints())
        controlWord("fs", format.halfPoints());
    if (format.colour != was.colour)
        controlWord("cf", colourIndex(format.colour));
    if (format.bold != was.bold)
        format.bold ? controlWord("b") : controlWord("b", 0);
    if (format.italic != was.italic)
        format.italic ? controlWord("i") : controlWord("i", 0);
    if (format.underline != was.underline)
        format.underline ? controlWord("ul") : controlWord("ulnone");
    if (format.strikeOut != was.strikeOut)
        format.strikeOut ? controlWord("strike") : controlWord("strike", 0);
    current_ = format;
}

void RtfWriter::writeChar(char32_t c, int codePage, bool inFontName)
{
    if (c == U'\t' && !inFontName) {
        controlWord("tab");
        return;
    }
    if (c < 0x20)
        return;
    // A byte is written only when it reads back as the same character.
    const std::optional<std::uint8_t> byte = encodeCharByte(c, codePage);
    if (byte && *byte >= 0x20 && decodeCharByte(*byte, codePage) == c) {
        const char b = char(*byte);
        if (b == '\\' || b == '{' || b == '}') {
            out_ += '\\';
            out_ += b;
            delimiterDue_ = false;
        } else if (*byte < 0x80 && !(inFontName && b == ';')) {
            literal(b);
        } else {
            static const char hex[] = "0123456789abcdef";
            out_ += "\\'";
            out_ += hex[*byte >> 4];
            out_ += hex[*byte & 0xF];
            delimiterDue_ = false;
        }
        return;
    }
    // \u takes signed 16-bit units; the "?" is the fallback that \uc1 skips.
    auto unit = [&](char32_t u) {
        out_ += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u)) + '?';
        delimiterDue_ = false;
    };
    if (c > 0xFFFF) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit(c);
    }
}

void RtfWriter::controlWord(const char* word, int parameter)
{
    out_ += '\\';
    out_ += word;
    out_ += QByteArray::number(parameter);
    delimiterDue_ = true;
}

void RtfWriter::controlWord(const char* word)
{
    out_ += '\\';
    out_ += word;
    delimiterDue_ = true;
}

void RtfWriter::literal(char c)
{
    if (delimiterDue_)
        out_ += ' ';
    delimiterDue_ = false;
    out_ += c;
}

int RtfWriter::fontIndex(const CharFormat& format) const
{
    const FontKey key {format.faceName, format.charset};
    return int(std::find(fonts_.begin(), fonts_.end(), key) - fonts_.begin());
}

int RtfWriter::colourIndex(Colour colour) const
{
    if (colour == 0)
        return 0;
    return 1 + int(std::find(colours_.begin(), colours_.end(), colour) - colours_.begin());
}

} // namespace

QByteArray writeRtf(const RichText& text)
{
    return RtfWriter(text).write();
}

} // namespace kalmor
