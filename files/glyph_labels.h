#pragma once

// Labels for text recognition: what each image of a batch shows, as one
// JSON object per line of a ".jsonl" file.

#include "render/drawn_glyph.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

namespace kalmor {

struct DesignDocument;

// One compact JSON object and a line break:
//   {"image": file name,
//    "lines": [{"line": "upper.1", "text": "..."}, ...]   every ring and centre line
//    "glyphs": [{"char": "A", "line": "upper.1", "index": 0,
//                "corners": [[x, y] x 4]}, ...]}
// A line's text is the line as the seal draws it: a "*" as the star its
// ring puts there, quotes as the typing rules left them, a character its
// face cannot draw as what the face draws instead. A glyph's char is what
// the face drew and its index the place of that character in its line's
// text (counted in characters: some stars lie beyond 16 bits), so the
// glyphs of a line spell its text; the space where a line split by the
// sides turns to the next side is the one character with no glyph, since
// nothing is drawn for it. The corners are given as they are (the caller
// maps them through the image's transforms), rounded to 1/100 pixel; a
// glyph whose cell has no area in common with the image (of imageSize,
// after the transforms) carries "visible": false, the others no such key.
QByteArray glyphLabelRecord(const QString& imageFile, QSize imageSize, const DesignDocument& document,
                            const std::vector<DrawnGlyph>& glyphs);

// The name of a glyph's line as the labels and the command line give it: "upper.2".
QString glyphLineName(const DrawnGlyph& glyph);

} // namespace kalmor
