/*
 * Splits RTF bytes into tokens one call at a time. next looks at the byte at pos_ and hands
 * backslash sequences to controlWord or hexByte. pos_ only moves forward. fail records a message
 * and jumps to the end, so every later call returns End. Token views point into the input bytes,
 * so those bytes must outlive the tokens.
 */
#include "files/rtf_tokenizer.h"

#include <QCoreApplication>

#include <limits>

namespace kalmor {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    // A default RtfToken already has kind End.
    if (pos_ >= bytes_.size())
        return token;  // End
    const char c = bytes_[pos_];
    if (c == '{') {
        ++pos_;
        token.kind = RtfToken::Kind::GroupOpen;
    } else if (c == '}') {
        ++pos_;
        token.kind = RtfToken::Kind::GroupClose;
    } else if (c == '\\') {
        // A backslash as the last byte has nothing to escape.
        if (pos_ + 1 >= bytes_.size())
            return fail(QCoreApplication::translate(
                "kalmor::RtfReader", "Повреждённый текст RTF: текст обрывается на обратной косой черте"));
        const char after = bytes_[pos_ + 1];
        if (isLetter(after))
            return controlWord();
        if (after == '\'')
            return hexByte();
        // Any other non-letter is a one-byte symbol, including digits, '*', '~' and line breaks;
        // "\{" gives symbol '{'.
        pos_ += 2;
        token.kind = RtfToken::Kind::ControlSymbol;
        token.symbol = after;
    } else {
        ++pos_;
        token.kind = RtfToken::Kind::Text;
        token.byte = std::uint8_t(c);
    }
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    // start is just past the backslash, and the word holds letters only, so "\fs24" gives word
    // "fs" and parameter 24.
    const qsizetype start = ++pos_;
    while (pos_ < bytes_.size() && isLetter(bytes_[pos_]))
        ++pos_;
    token.word = bytes_.sliced(start, pos_ - start);

    bool negative = false;
    // A minus counts only when a digit follows; in "\li-x" the '-' is left for the next call as
    // text.
    if (pos_ + 1 < bytes_.size() && bytes_[pos_] == '-' && isDigit(bytes_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < bytes_.size() && isDigit(bytes_[pos_])) {
        token.hasParameter = true;
        constexpr long long limit = std::numeric_limits<int>::max();
        long long value = 0;
        while (pos_ < bytes_.size() && isDigit(bytes_[pos_])) {
            // Clamping at every step keeps value from overflowing: "\fs99999999999" gives
            // 2147483647, and with a minus, -2147483647.
            value = std::min(limit, value * 10 + (bytes_[pos_] - '0'));
            ++pos_;
        }
        token.parameter = int(negative ? -value : value);
    }
    // A single space ends the word and belongs to it.
    if (pos_ < bytes_.size() && bytes_[pos_] == ' ')
        ++pos_;

    // The data starts after the single space already consumed above: "\bin3 abc" yields data
    // "abc". Without a parameter the length is 0.
    if (token.word == "bin") {
        const int length = token.hasParameter ? token.parameter : 0;
        if (length < 0)
            return fail(QCoreApplication::translate(
                "kalmor::RtfReader", "Повреждённый текст RTF: отрицательная длина двоичных данных"));
        // Checked before slicing, so sliced never reaches past the input.
        if (length > bytes_.size() - pos_)
            return fail(QCoreApplication::translate(
                "kalmor::RtfReader", "Повреждённый текст RTF: двоичные данные длиннее текста"));
        token.kind = RtfToken::Kind::Binary;
        token.data = bytes_.sliced(pos_, length);
        pos_ += length;
    }
    return token;
}

RtfToken RtfTokenizer::hexByte()
{
    RtfToken token;
    pos_ += 2;  // the backslash and the quote
    int value = 0;
    int digits = 0;
    // At most two hex digits are taken, and a non-hex byte stops early: "\'4g" gives BadHex with
    // byte 4, and 'g' is read next as text.
    while (digits < 2 && pos_ < bytes_.size()) {
        const int digit = hexValue(bytes_[pos_]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++pos_;
    }
    // Running out of input before two digits is an error, while a non-hex byte only yields BadHex.
    if (digits < 2 && pos_ >= bytes_.size())
        return fail(QCoreApplication::translate(
            "kalmor::RtfReader", "Повреждённый текст RTF: текст обрывается внутри кода символа"));
    token.kind = digits == 2 ? RtfToken::Kind::HexByte : RtfToken::Kind::BadHex;
    token.byte = std::uint8_t(value);
    return token;
}

RtfToken RtfTokenizer::fail(const QString& message)
{
    error_ = message;
    // Moving to the end makes every later next() return End.
    pos_ = bytes_.size();
    RtfToken token;
    token.kind = RtfToken::Kind::Error;
    return token;
}

} // namespace kalmor
