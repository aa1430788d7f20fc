/*
 * Collects an RTF document's font and colour tables as the reader meets their control words. A
 * font entry is built in entry_ and stored in fonts_ under its number when the next entry starts
 * or endEntry runs. Colour components accumulate until endEntry adds one colour for each ";".
 */
#include "files/rtf_tables.h"

#include "model/code_pages.h"

#include <algorithm>

namespace kalmor {

// An explicit \cpg wins; setCodePage has already turned unsupported ones into 0. A charset counts
// only when it maps to a supported code page; otherwise the document's code page is used.
int RtfFont::bytesCodePage(int documentCodePage) const
{
    if (codePage > 0)
        return codePage;
    const int fromCharset = codePageOfCharset(charset);
    return fromCharset > 0 && isSupportedCodePage(fromCharset) ? fromCharset : documentCodePage;
}

void RtfFontTable::begin()
{
    number_ = -1;
    entry_ = {};
}

// Ending the pending entry first stores a font whose ";" never came before the next \fN.
void RtfFontTable::startEntry(int number)
{
    endEntry();
    number_ = number;
}

// Out-of-range charsets are clamped, so \fcharset300 becomes 255.
void RtfFontTable::setCharset(int charset) { entry_.charset = std::clamp(charset, 0, 255); }

void RtfFontTable::setCodePage(int codePage) { entry_.codePage = isSupportedCodePage(codePage) ? codePage : 0; }

void RtfFontTable::appendToName(char32_t c)
{
    const char32_t code[1] = {c};
    entry_.name += QString::fromUcs4(code, 1);
}

// A later entry with the same number replaces the earlier one.
void RtfFontTable::endEntry()
{
    // number_ stays -1 until startEntry, so a name or charset read before any \fN is dropped. The
    // begin() below makes a repeated endEntry store nothing.
    if (number_ >= 0) {
        entry_.name = entry_.name.trimmed();
        fonts_[number_] = entry_;
    }
    begin();
}

const RtfFont* RtfFontTable::find(int number, int defaultFont) const
{
    // A negative or unknown number falls back to the default font.
    auto it = fonts_.find(number < 0 ? defaultFont : number);
    if (it == fonts_.end())
        it = fonts_.find(defaultFont);
    return it == fonts_.end() ? nullptr : &it->second;
}

void RtfColourTable::begin()
{
    colours_.clear();
    red_ = green_ = blue_ = 0;
    given_ = false;
}

bool RtfColourTable::setComponent(QByteArrayView word, int value)
{
    // Clamped first, so \red300 stores 255.
    value = std::clamp(value, 0, 255);
    if (word == "red")
        red_ = value;
    else if (word == "green")
        green_ = value;
    else if (word == "blue")
        blue_ = value;
    else
        return false;
    given_ = true;
    return true;
}

void RtfColourTable::endEntry()
{
    // An entry with no component, only ";", stores Colour(0). The components are reset so the next
    // entry starts from zero.
    colours_.push_back(given_ ? rgb(red_, green_, blue_) : Colour(0));
    red_ = green_ = blue_ = 0;
    given_ = false;
}

Colour RtfColourTable::at(int index) const
{
    return index >= 0 && std::size_t(index) < colours_.size() ? colours_[std::size_t(index)] : Colour(0);
}

} // namespace kalmor
