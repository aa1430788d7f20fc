#pragma once

#include "raster/colour.h"

#include <QByteArrayView>
#include <QString>

#include <map>
#include <vector>

namespace kalmor {

// One entry of an RTF font table.
struct RtfFont {
    QString name;
    int charset = -1;  // -1: no \fcharset
    int codePage = 0;  // \cpg; 0: none

    // The code page its bytes are in: \cpg, else its charset's, else the
    // document's \ansicpg.
    int bytesCodePage(int documentCodePage) const;
};

// The font table as it is read: entries come as \fN, \fcharsetN, \cpgN and
// a name ended by ";" (or by the end of the entry's group).
class RtfFontTable {
public:
    void begin();
    void startEntry(int number);  // ends the entry before it
    void setCharset(int charset);
    void setCodePage(int codePage);
    void appendToName(char32_t c);
    void endEntry();

    const RtfFont& entryBeingRead() const { return entry_; }
    // Font `number`, or the default font when there is none such (or number
    // is negative), or nullptr when neither exists.
    const RtfFont* find(int number, int defaultFont) const;

private:
    std::map<int, RtfFont> fonts_;
    int number_ = -1;
    RtfFont entry_;
};

// The colour table: \redN\greenN\blueN entries ended by ";"; an entry with
// no components is the automatic colour, 0.
class RtfColourTable {
public:
    void begin();
    // Takes \red, \green or \blue; false for any other word.
    bool setComponent(QByteArrayView word, int value);
    void endEntry();
    // Colour `index`; 0 past the table.
    Colour at(int index) const;

private:
    std::vector<Colour> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool given_ = false;
};

} // namespace kalmor
