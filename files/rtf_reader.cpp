#include "files/rtf_reader.h"

#include "model/code_pages.h"
#include "files/rtf_keywords.h"
#include "files/rtf_tables.h"
#include "files/rtf_tokenizer.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <vector>

namespace kalmor {

namespace {

constexpr int kMaxGroupDepth = 1000;
constexpr int kDefaultSizeHalfPt = 24;
constexpr int kMaxSizeHalfPt = 2 * 1638;
constexpr char32_t kReplacement = 0xFFFD;

enum class Destination { Text, FontTable, ColourTable, Skip };

// Character state of one group; a group starts with its parent's.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the default font (\deff)
    int sizeHalfPt = kDefaultSizeHalfPt;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int colourIndex = 0;
    int unicodeSkip = 1;       // \uc: fallback characters after each \u
    bool upr = false;          // \upr: holds an ANSI and a Unicode alternative
    bool uprAlternative = false;  // a group inside \upr, read only if it is \ud
};

class RtfReader {
public:
    RtfReader(QByteArrayView bytes, const RichTextLimits* limits) : tokens_(bytes), limits_(limits) {}

    std::optional<RichText> read(QString* error);

private:
    bool onGroupOpen();
    void onGroupClose();
    void onControlWord(const RtfToken& token);
    void onTextWord(const RtfToken& token);
    void onFontTableWord(const RtfToken& token);
    void onControlSymbol(char symbol);
    void onByte(std::uint8_t byte, bool escaped);

    GroupState& top() { return groups_.back(); }
    int codePage();
    CharFormat currentFormat() const;
    const CharFormat& textFormat();

    void flushBytes();
    void emitUnicode(int value);
    void put(char32_t c);
    void putDecoded(char32_t c);
    void append(char32_t c);
    void breakLine();
    void endFontEntry();
    RichText finish();

    RtfTokenizer tokens_;
    const RichTextLimits* limits_;
    // Set once the text runs past its limits: reading stops there, before
    // a hostile count of lines or characters takes its memory.
    QString overLimits_;
    std::vector<GroupState> groups_;
    bool ignorableNext_ = false;  // after \*
    int fallbackToSkip_ = 0;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    RtfFontTable fonts_;
    RtfColourTable colours_;

    QByteArray pendingBytes_;
    char32_t pendingHigh_ = 0;
    std::vector<RichLine> lines_ {RichLine {}};
    // currentFormat() as of the latest token that may change it: text runs
    // between control words all share one format.
    CharFormat textFormat_;
    bool textFormatStale_ = true;
    CharFormat lastBreakFormat_;  // in effect at the latest line break
    CharFormat endFormat_;        // in effect at the closing brace
};

std::optional<RichText> RtfReader::read(QString* error)
{
    auto failWith = [&](const QString& message) -> std::optional<RichText> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    for (;;) {
        const RtfToken token = tokens_.next();
        switch (token.kind) {
        case RtfToken::Kind::Error:
            return failWith(tokens_.error());
        case RtfToken::Kind::End:
            return failWith(
                QCoreApplication::translate("kalmor::RtfReader", "Повреждённый текст RTF: не закрыта группа"));
        case RtfToken::Kind::GroupOpen:
            if (!onGroupOpen())
                return failWith(QCoreApplication::translate(
                    "kalmor::RtfReader", "Повреждённый текст RTF: слишком глубокая вложенность групп"));
            break;
        case RtfToken::Kind::GroupClose:
            onGroupClose();
            if (groups_.empty()) {
                RichText text = finish();
                if (!overLimits_.isEmpty())
                    return failWith(overLimits_);
                QString reason;
                if (limits_ && !withinLimits(text, *limits_, &reason))
                    return failWith(reason);
                return text;
            }
            break;
        case RtfToken::Kind::ControlWord:
            onControlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            onControlSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            onByte(token.byte, true);
            break;
        case RtfToken::Kind::Text:
            onByte(token.byte, false);
            break;
        case RtfToken::Kind::BadHex:
        case RtfToken::Kind::Binary:
            // Neither is text; in a fallback each counts as one character.
            if (fallbackToSkip_ > 0)
                --fallbackToSkip_;
            break;
        }
        if (!overLimits_.isEmpty())
            return failWith(overLimits_);
        if (token.kind != RtfToken::Kind::Text && token.kind != RtfToken::Kind::HexByte)
            textFormatStale_ = true;
    }
}

bool RtfReader::onGroupOpen()
{
    flushBytes();
    fallbackToSkip_ = 0;
    ignorableNext_ = false;
    if (groups_.size() >= std::size_t(kMaxGroupDepth))
        return false;
    GroupState state = groups_.empty() ? GroupState {} : top();
    state.uprAlternative = state.upr;
    state.upr = false;
    if (state.uprAlternative)
        state.destination = Destination::Skip;  // unless it turns out to be \ud
    groups_.push_back(state);
    return true;
}

void RtfReader::onGroupClose()
{
    flushBytes();
    fallbackToSkip_ = 0;
    ignorableNext_ = false;
    // An entry group may end without its ";".
    if (top().destination == Destination::FontTable)
        endFontEntry();
    if (groups_.size() == 1)
        endFormat_ = currentFormat();
    groups_.pop_back();
}

void RtfReader::onControlWord(const RtfToken& token)
{
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    flushBytes();
    GroupState& state = top();
    if (ignorableNext_) {
        ignorableNext_ = false;
        // A \ud inside \upr is the Unicode alternative: read it.
        if (token.word == "ud" && state.uprAlternative && groups_.size() >= 2
            && groups_[groups_.size() - 2].destination == Destination::Text) {
            state.destination = Destination::Text;
            return;
        }
        state.destination = Destination::Skip;  // \* marks what may be ignored
        return;
    }
    if (state.destination == Destination::Skip)
        return;
    if (token.word == "fonttbl") {
        state.destination = Destination::FontTable;
        fonts_.begin();
        return;
    }
    if (token.word == "colortbl") {
        state.destination = Destination::ColourTable;
        colours_.begin();
        return;
    }
    if (isSkippedDestination(token.word)) {
        state.destination = Destination::Skip;
        return;
    }
    switch (state.destination) {
    case Destination::Text: onTextWord(token); break;
    case Destination::FontTable: onFontTableWord(token); break;
    case Destination::ColourTable: colours_.setComponent(token.word, token.parameter); break;
    case Destination::Skip: break;
    }
}

void RtfReader::onTextWord(const RtfToken& token)
{
    GroupState& state = top();
    const QByteArrayView word = token.word;
    const int value = token.parameter;
    const bool on = !token.hasParameter || value != 0;
    if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row"
        || word == "nestrow") {
        breakLine();
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
        put(U'\t');
    } else if (word == "u") {
        emitUnicode(value);
        fallbackToSkip_ = state.unicodeSkip;
    } else if (word == "uc") {
        state.unicodeSkip = token.hasParameter ? std::max(0, value) : 1;
    } else if (word == "f") {
        state.font = value;
    } else if (word == "fs") {
        state.sizeHalfPt = token.hasParameter ? value : kDefaultSizeHalfPt;
    } else if (word == "b") {
        state.bold = on;
    } else if (word == "i") {
        state.italic = on;
    } else if (word == "strike" || word == "striked") {
        state.strikeOut = on;
    } else if (isUnderlineWord(word)) {
        state.underline = on;
    } else if (word == "ulnone") {
        state.underline = false;
    } else if (word == "cf") {
        state.colourIndex = value;
    } else if (word == "plain") {
        state.font = -1;
        state.sizeHalfPt = kDefaultSizeHalfPt;
        state.bold = state.italic = state.underline = state.strikeOut = false;
        state.colourIndex = 0;
    } else if (word == "ansicpg") {
        if (isSupportedCodePage(value))
            ansiCodePage_ = value;
    } else if (word == "ansi") {
        ansiCodePage_ = 1252;
    } else if (word == "mac") {
        ansiCodePage_ = 10000;
    } else if (word == "pc") {
        ansiCodePage_ = 437;
    } else if (word == "pca") {
        ansiCodePage_ = 850;
    } else if (word == "deff") {
        defaultFont_ = value;
    } else if (word == "upr") {
        state.upr = true;
    } else if (isFontFamilyWord(word) && groups_.size() > 1) {
        // A font entry outside the font table, as some writers leave behind.
        state.destination = Destination::Skip;
    } else if (auto special = specialCharacter(word)) {
        put(*special);
    }
}

void RtfReader::onFontTableWord(const RtfToken& token)
{
    const QByteArrayView word = token.word;
    if (word == "f") {
        flushBytes();
        fonts_.startEntry(token.parameter);
    } else if (word == "fcharset") {
        fonts_.setCharset(token.parameter);
    } else if (word == "cpg") {
        fonts_.setCodePage(token.parameter);
    } else if (word == "u") {
        emitUnicode(token.parameter);
        fallbackToSkip_ = top().unicodeSkip;
    } else if (word == "uc") {
        top().unicodeSkip = token.hasParameter ? std::max(0, token.parameter) : 1;
    } else if (word == "par" || word == "pard" || word == "viewkind" || word == "sectd") {
        // Body text in a font table that was never closed: the table ends here.
        endFontEntry();
        top().destination = Destination::Text;
        onTextWord(token);
    }
}

void RtfReader::onControlSymbol(char symbol)
{
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    switch (symbol) {
    case '*': ignorableNext_ = true; break;
    case '\\':
    case '{':
    case '}': onByte(std::uint8_t(symbol), true); break;
    case '~': put(0x00A0); break;
    case '_': put(0x2011); break;
    case '\t': put(U'\t'); break;
    case '\r':
    case '\n':
        if (top().destination == Destination::Text)
            breakLine();
        break;
    default: break;  // \- optional hyphen, \| \: index marks
    }
}

// An escaped byte (\'hh, \{) is always text: only a literal ";" ends a table
// entry, and only literal line ends are meaningless.
void RtfReader::onByte(std::uint8_t byte, bool escaped)
{
    if (!escaped && (byte == '\r' || byte == '\n'))
        return;
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    switch (top().destination) {
    case Destination::Text:
        if (byte == '\t' && !escaped) {
            put(U'\t');
            return;
        }
        break;
    case Destination::FontTable:
        if (byte == ';' && !escaped) {
            endFontEntry();
            return;
        }
        break;
    case Destination::ColourTable:
        if (byte == ';' && !escaped)
            colours_.endEntry();
        return;
    case Destination::Skip: return;
    }
    pendingBytes_ += char(byte);
}

int RtfReader::codePage()
{
    // Face names are plain text even for symbol fonts.
    if (top().destination == Destination::FontTable) {
        const int codePage = fonts_.entryBeingRead().bytesCodePage(ansiCodePage_);
        return codePage == kSymbolCodePage ? ansiCodePage_ : codePage;
    }
    const RtfFont* font = fonts_.find(top().font, defaultFont_);
    return font ? font->bytesCodePage(ansiCodePage_) : ansiCodePage_;
}

CharFormat RtfReader::currentFormat() const
{
    const GroupState& state = groups_.back();
    CharFormat format;
    if (const RtfFont* font = fonts_.find(state.font, defaultFont_)) {
        if (!font->name.isEmpty())
            format.faceName = font->name;
        if (font->charset >= 0)
            format.charset = std::uint8_t(font->charset);
    }
    format.setHalfPoints(std::clamp(state.sizeHalfPt, 2, kMaxSizeHalfPt));
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.strikeOut = state.strikeOut;
    format.colour = colours_.at(state.colourIndex);
    return format;
}

const CharFormat& RtfReader::textFormat()
{
    if (textFormatStale_) {
        textFormat_ = currentFormat();
        textFormatStale_ = false;
    }
    return textFormat_;
}

// Bytes are gathered until the state may change, so that the two bytes of
// a double-byte character are decoded together.
void RtfReader::flushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const QString text = decodeCodePage(pendingBytes_, codePage());
    pendingBytes_.clear();
    for (const uint c : text.toUcs4())
        putDecoded(char32_t(c));
}

// \u takes a signed 16-bit value; characters beyond the BMP come as a pair
// of surrogates. A surrogate without its partner becomes U+FFFD.
void RtfReader::emitUnicode(int value)
{
    flushBytes();
    const long code = value < 0 ? long(value) + 65536 : long(value);
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (pendingHigh_)
            append(kReplacement);
        pendingHigh_ = char32_t(code);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        if (pendingHigh_) {
            const char32_t c = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (char32_t(code) - 0xDC00);
            pendingHigh_ = 0;
            append(c);
        } else {
            put(kReplacement);
        }
    } else {
        put(code < 0 || code > 0x10FFFF ? kReplacement : char32_t(code));
    }
}

void RtfReader::put(char32_t c)
{
    flushBytes();
    putDecoded(c);
}

void RtfReader::putDecoded(char32_t c)
{
    if (pendingHigh_) {
        pendingHigh_ = 0;
        append(kReplacement);
    }
    append(c);
}

void RtfReader::append(char32_t c)
{
    if (c < 0x20 && c != U'\t')
        return;  // control characters carry nothing a seal can show
    switch (top().destination) {
    case Destination::Text:
        if (limits_ && lines_.back().size() >= std::size_t(limits_->lineChars)) {
            overLimits_ = lineTooLongMessage(*limits_, int(lines_.size()));
            break;
        }
        lines_.back().append(c, textFormat());
        break;
    case Destination::FontTable: {
        fonts_.appendToName(c);
        break;
    }
    default: break;
    }
}

void RtfReader::breakLine()
{
    flushBytes();
    if (pendingHigh_) {
        pendingHigh_ = 0;
        append(kReplacement);
    }
    lastBreakFormat_ = currentFormat();
    // The closing mark and a break at the very end may still drop two lines.
    if (limits_ && lines_.size() > std::size_t(limits_->lines) + 2) {
        overLimits_ = tooManyLinesMessage(*limits_);
        return;
    }
    lines_.emplace_back();
}

void RtfReader::endFontEntry()
{
    flushBytes();
    fonts_.endEntry();
}

RichText RtfReader::finish()
{
    // A document ending in a break ends in its closing paragraph mark, whose
    // format the editor types with; one ending in text types on in the
    // format it ends with.
    const CharFormat typingFormat = lines_.back().empty() ? lastBreakFormat_ : endFormat_;
    // What follows the last \par is the document's closing mark; then a line
    // break at the very end starts no line.
    for (int pass = 0; pass < 2 && !lines_.empty() && lines_.back().empty(); ++pass)
        lines_.pop_back();
    return RichText(std::move(lines_), typingFormat);
}

} // namespace

std::optional<RichText> readRtf(QByteArrayView bytes, QString* error, const RichTextLimits* limits)
{
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r'
                                    || bytes[start] == '\n'))
        ++start;
    if (!bytes.sliced(start).startsWith("{\\rtf")) {
        if (error)
            *error = QCoreApplication::translate("kalmor::RtfReader", "Текст не в формате RTF");
        return std::nullopt;
    }
    return RtfReader(bytes.sliced(start), limits).read(error);
}

} // namespace kalmor
