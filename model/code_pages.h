#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kalmor {

// Single-byte and double-byte Windows code pages, converted through the C
// library's iconv (Qt 6 has no code-page converters).
//
// Symbol fonts have no code page: their bytes are glyph numbers. A symbol
// byte b maps to U+F000 + b, the private-use range where symbol fonts keep
// their glyphs, so a symbol character never passes for a letter; bytes
// below 0x20 stay control characters.
inline constexpr int kSymbolCodePage = 42;

// The code page of a font charset: 0 -> 1252, 204 -> 1251, 238 -> 1250,
// 161 -> 1253, 2 -> kSymbolCodePage and so on; 255 (OEM) is taken as the
// Russian OEM page 866. Returns 0 for 1 ("Default") and unknown codes: those
// fonts use the code page of the document.
int codePageOfCharset(int charset);

// Whether iconv can convert the code page (kSymbolCodePage always can).
bool isSupportedCodePage(int codePage);

// Bytes to text. Bytes the code page does not define, and a double-byte
// character cut off at the end, become U+FFFD. An unsupported code page
// decodes as 1252.
QString decodeCodePage(QByteArrayView bytes, int codePage);

// The one byte that stands for c in a single-byte code page, when there is
// one. Symbol fonts take both U+F020..U+F0FF and U+0020..U+00FF, as the
// glyph renderer needs a byte either way.
std::optional<std::uint8_t> encodeCharByte(char32_t c, int codePage);

// The character one byte stands for in a single-byte code page (U+FFFD for
// an undefined byte).
char32_t decodeCharByte(std::uint8_t byte, int codePage);

// Text items of the parameter file are Windows-1251. Characters that the code
// page lacks are written as "?", as the platform's conversion did.
QByteArray toWindows1251(QStringView text);
QString fromWindows1251(QByteArrayView bytes);

} // namespace kalmor
