#pragma once

#include <QString>

namespace kalmor {

class RichText;

// How much text each editor of a design may hold. A design file that holds
// more is refused, and an editor cuts what is typed or pasted beyond it, so
// the window never saves what it could not open again.
//
// The numbers lie far past any seal: 50 rings take one line of each ring
// editor, and a centre rarely has ten lines; a line of 1000 characters
// would put characters of 0.6 mm round the largest (200 mm) form. They are
// also what keeps opening a hostile file within its time: the window opens
// the three editors at their fullest (400 000 characters, each in a format
// other than its neighbours') in about 2 s offscreen, and a file that holds
// that many formats is 1.8 MB, whose allowance is 2.7 s; in one format they
// open in 0.2 s from 0.4 MB.
struct RichTextLimits {
    int lines = 0;
    int lineChars = 0;
};

enum class TextBlock {
    UpperLines,  // Editor1
    LowerLines,  // Editor2
    CentreText,  // editorc
};

inline constexpr int kMaxRingTextLines = 100;  // twice the rings: spare empty lines stay harmless
inline constexpr int kMaxCentreTextLines = 200;
inline constexpr int kMaxLineChars = 1000;

RichTextLimits richTextLimits(TextBlock block);

// What is wrong when a text runs past a limit, as messages put it after
// the block's name: "больше 200 строк", "строка 3 длиннее 1000 символов".
QString tooManyLinesMessage(const RichTextLimits& limits);
QString lineTooLongMessage(const RichTextLimits& limits, int line);

// Whether text stays within limits; if not, *error (when given) says how.
bool withinLimits(const RichText& text, const RichTextLimits& limits, QString* error);

// The text cut to the limits: lines past the last allowed go, and long
// lines lose their ends. The typing format stays.
RichText cutToLimits(const RichText& text, const RichTextLimits& limits);

} // namespace kalmor
