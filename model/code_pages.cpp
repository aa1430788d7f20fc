/*
 * Converts between Windows code-page bytes and Unicode through iconv, and handles the symbol page
 * by hand. decodeCodePage feeds bytes to a cached per-thread iconv descriptor, which writes
 * UTF-32LE, and appends each code point to the text. byteTable builds a per-thread table for each
 * page by decoding every byte alone through decodeCodePage; encodeCharByte and decodeCharByte look
 * bytes up in it. A page iconv lacks is treated as 1252 throughout, and codePageOfCharset maps
 * font charsets onto pages.
 */
#include "model/code_pages.h"

#include <QList>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace kalmor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kFallbackCodePage = 1252;

std::string iconvName(int codePage)
{
    // Two pages go by their iconv names; every other page is asked for as "CP" plus its number,
    // e.g. 1251 gives "CP1251".
    switch (codePage) {
    case 10000: return "MACINTOSH";
    case 1361: return "JOHAB";
    default: return "CP" + std::to_string(codePage);
    }
}

// One open decoder per code page and thread; iconv descriptors keep shift
// state, so they are never shared between threads.
class DecoderCache {
public:
    ~DecoderCache()
    {
        // Only descriptors that opened are closed; failed opens stay cached as invalid().
        for (auto& [codePage, cd] : decoders_)
            if (cd != invalid())
                iconv_close(cd);
    }

    // The decoder to UTF-32LE, or invalid() when iconv lacks the code page.
    iconv_t decoder(int codePage)
    {
        auto it = decoders_.find(codePage);
        if (it == decoders_.end())
            it = decoders_.emplace(codePage, iconv_open("UTF-32LE", iconvName(codePage).c_str())).first;
        return it->second;
    }

    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    std::map<int, iconv_t> decoders_;
};

DecoderCache& decoderCache()
{
    thread_local DecoderCache cache;
    return cache;
}

char32_t readUtf32Le(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 | char32_t(u[3]) << 24;
}

void appendCode(QString& text, char32_t c)
{
    // Codes beyond U+10FFFF or in the surrogate range become U+FFFD, so each appended code is a
    // valid scalar value.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    const char32_t code[1] = {c};
    text += QString::fromUcs4(code, 1);
}

QString decodeSymbol(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text += QChar(decodeCharByte(std::uint8_t(b), kSymbolCodePage));
    return text;
}

// Every byte that stands alone in the code page and the character it means.
// Lead bytes of double-byte pages mean nothing alone and map to U+FFFD.
struct ByteTable {
    std::array<char32_t, 256> toChar {};
    std::unordered_map<char32_t, std::uint8_t> toByte;
};

const ByteTable& byteTable(int codePage)
{
    thread_local std::map<int, std::unique_ptr<ByteTable>> tables;
    auto& table = tables[codePage];
    if (!table) {
        table = std::make_unique<ByteTable>();
        // Counting down lets a lower byte overwrite a higher one in toByte when both decode to the
        // same character.
        for (int b = 255; b >= 0; --b) {
            const char byte = char(b);
            const QString decoded = decodeCodePage(QByteArrayView(&byte, 1), codePage);
            const QList<uint> codes = decoded.toUcs4();
            // Anything but exactly one code point, such as an empty result, counts as U+FFFD and
            // is left out of toByte.
            const char32_t c = codes.size() == 1 ? char32_t(codes[0]) : kReplacement;
            table->toChar[std::size_t(b)] = c;
            if (c != kReplacement)
                table->toByte[c] = std::uint8_t(b);  // the lowest byte wins
        }
    }
    return *table;
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 866;
    default: return 0;
    }
}

bool isSupportedCodePage(int codePage)
{
    // Asking opens and caches the descriptor, so a later decode of the same page reuses it.
    return codePage == kSymbolCodePage || decoderCache().decoder(codePage) != DecoderCache::invalid();
}

QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    if (codePage == kSymbolCodePage)
        return decodeSymbol(bytes);
    iconv_t cd = decoderCache().decoder(codePage);
    if (cd == DecoderCache::invalid())
        cd = decoderCache().decoder(kFallbackCodePage);
    // Clears any shift state an earlier call left in this thread's shared descriptor before new
    // input starts.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    QString text;
    text.reserve(bytes.size());
    // Each input byte yields at most one character, so one output slot per
    // byte always suffices.
    std::string out(std::size_t(bytes.size()) * 4 + 4, '\0');
    // iconv takes a non-const input pointer but only reads through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    while (inLeft > 0) {
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // The output converted so far is drained before any error is handled, so characters ahead
        // of a bad byte are kept.
        for (const char* p = out.data(); p < outPtr; p += 4)
            appendCode(text, readUtf32Le(p));
        // Success means all input was consumed.
        if (result != std::size_t(-1))
            break;
        if (errno == EILSEQ) {
            text += QChar(kReplacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (errno == EINVAL) {  // a double-byte character cut off
            text += QChar(kReplacement);
            break;
        } else if (errno != E2BIG) {
            break;
        }
    }
    return text;
}

std::optional<std::uint8_t> encodeCharByte(char32_t c, int codePage)
{
    if (codePage == kSymbolCodePage) {
        // Codes below 0x100 are taken as they are and the private-use form loses its U+F000, so
        // both U+0041 and U+F041 give byte 0x41.
        if (c < 0x100)
            return std::uint8_t(c);
        if (c >= 0xF020 && c <= 0xF0FF)
            return std::uint8_t(c - 0xF000);
        return std::nullopt;
    }
    // An unsupported page looks up the 1252 table, matching how decodeCodePage falls back.
    const ByteTable& table = byteTable(isSupportedCodePage(codePage) ? codePage : kFallbackCodePage);
    const auto it = table.toByte.find(c);
    if (it == table.toByte.end())
        return std::nullopt;
    return it->second;
}

char32_t decodeCharByte(std::uint8_t byte, int codePage)
{
    if (codePage == kSymbolCodePage)
        return byte < 0x20 ? char32_t(byte) : char32_t(0xF000 + byte);
    return byteTable(isSupportedCodePage(codePage) ? codePage : kFallbackCodePage).toChar[byte];
}

QByteArray toWindows1251(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP that 1251 lacks becomes one
    // '?', not two.
    for (const uint c : text.toUcs4())
        bytes += char(encodeCharByte(char32_t(c), 1251).value_or('?'));
    return bytes;
}

QString fromWindows1251(QByteArrayView bytes)
{
    return decodeCodePage(bytes, 1251);
}

} // namespace kalmor
