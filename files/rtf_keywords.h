#pragma once

#include <QByteArrayView>

#include <optional>

namespace kalmor {

// Control words that open a destination holding no text of the document
// (document information, pictures, objects, headers, list numbering, style
// sheets, ...): the whole group is skipped.
bool isSkippedDestination(QByteArrayView word);

// Control words that stand for one character (\emdash, \bullet, \lquote ...).
std::optional<char32_t> specialCharacter(QByteArrayView word);

// Any of the underline kinds (\ul, \uldb, \ulwave ...); \ulnone is not one.
bool isUnderlineWord(QByteArrayView word);

// Font-family words, which only belong in a font table.
bool isFontFamilyWord(QByteArrayView word);

} // namespace kalmor
