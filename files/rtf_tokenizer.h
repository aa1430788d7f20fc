#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kalmor {

// One lexical unit of an RTF text.
struct RtfToken {
    enum class Kind {
        GroupOpen,      // {
        GroupClose,     // }
        ControlWord,    // \word or \word-123; word and parameter
        ControlSymbol,  // \ followed by one non-letter; symbol (\' is HexByte)
        HexByte,        // \'hh; byte
        BadHex,         // \' without two hex digits; the digits present are consumed
        Text,           // one literal byte; byte
        Binary,         // the data of \binN; data
        End,            // no more input
        Error,          // malformed input; the tokenizer's error() says why
    };

    Kind kind = Kind::End;
    QByteArrayView word;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    std::uint8_t byte = 0;
    QByteArrayView data;
};

// Cuts an RTF text into tokens. Every call consumes at least one byte or
// returns End or Error, so a caller's loop always finishes. Numeric
// parameters are clamped to the int range; \binN takes N bytes only when
// that many are left.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView bytes) : bytes_(bytes) {}

    RtfToken next();
    QString error() const { return error_; }

private:
    RtfToken controlWord();
    RtfToken hexByte();
    RtfToken fail(const QString& message);

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    QString error_;
};

} // namespace kalmor
