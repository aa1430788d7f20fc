/*
 * Answers keyword questions for the RTF reader from fixed tables of control words. Three sorted
 * string_view arrays are searched with std::binary_search, and static_asserts check at compile
 * time that they are sorted. The fourteen special-character pairs are scanned linearly instead.
 * Each QByteArrayView word is viewed as a string_view over the same bytes, so every comparison is
 * bytewise and case-sensitive.
 */
#include "files/rtf_keywords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace kalmor {

namespace {

// Wraps the caller's bytes without copying; the view lives only for the one lookup that uses it.
std::string_view view(QByteArrayView word) { return {word.data(), std::size_t(word.size())}; }

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& sorted, QByteArrayView word)
{
    return std::binary_search(sorted.begin(), sorted.end(), view(word));
}

// Kept sorted for the binary search.
constexpr std::array<std::string_view, 70> kSkippedDestinations {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnid", "atnref",
    "atrfend", "atrfstart", "author", "background", "bkmkend", "bkmkstart", "buptim", "colorschememapping",
    "comment", "company", "creatim", "datastore", "do", "doccomm", "docvar", "fchars",
    "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn",
    "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info",
    "keywords", "latentstyles", "lchars", "listoverridetable", "listtable", "listtext", "nonshppict", "objdata",
    "object", "operator", "pgdsctbl", "pict", "pn", "pntext", "pntxta", "pntxtb",
    "printim", "revtbl", "revtim", "rsidtbl", "shp", "shpinst", "stylesheet", "subject",
    "tc", "template", "themedata", "title", "userprops", "xmlnstbl"};

constexpr std::array<std::string_view, 17> kUnderlineWords {
    "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
    "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};

constexpr std::array<std::string_view, 8> kFontFamilyWords {
    "fbidi", "fdecor", "fmodern", "fnil", "froman", "fscript", "fswiss", "ftech"};

// Values are code points rather than UTF-16 units; all fourteen lie in the Basic Multilingual
// Plane.
constexpr std::array<std::pair<std::string_view, char32_t>, 14> kSpecialCharacters {{
    {"bullet", 0x2022}, {"emdash", 0x2014}, {"emspace", 0x2003}, {"endash", 0x2013},
    {"enspace", 0x2002}, {"ldblquote", 0x201C}, {"lquote", 0x2018}, {"ltrmark", 0x200E},
    {"qmspace", 0x2005}, {"rdblquote", 0x201D}, {"rquote", 0x2019}, {"rtlmark", 0x200F},
    {"zwj", 0x200D}, {"zwnj", 0x200C}}};

// std::is_sorted is constexpr, so a table put out of order stops the build instead of making
// binary_search miss words.
static_assert(std::is_sorted(kSkippedDestinations.begin(), kSkippedDestinations.end()));
static_assert(std::is_sorted(kUnderlineWords.begin(), kUnderlineWords.end()));
static_assert(std::is_sorted(kFontFamilyWords.begin(), kFontFamilyWords.end()));

} // namespace

bool isSkippedDestination(QByteArrayView word) { return contains(kSkippedDestinations, word); }

bool isUnderlineWord(QByteArrayView word) { return contains(kUnderlineWords, word); }

bool isFontFamilyWord(QByteArrayView word) { return contains(kFontFamilyWords, word); }

std::optional<char32_t> specialCharacter(QByteArrayView word)
{
    // No sort order is relied on here: the first equal name returns its code point, so "emdash"
    // gives U+2014 and an unknown word gives nullopt.
    for (const auto& [name, code] : kSpecialCharacters)
        if (name == view(word))
            return code;
    return std::nullopt;
}

} // namespace kalmor
