#pragma once

// Labels for text recognition: what each image of a batch shows, as one
// JSON object per line of a ".jsonl" file.

#include "render/drawn_glyph.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalmor {

struct DesignDocument;

// One compact JSON object and a line break:
//   {"image": file name,
//    "lines": [{"line": "upper.1", "text": "..."}, ...]   every ring and centre line
//    "glyphs": [{"char": "A", "line": "upper.1", "index": 0,
//                "corners": [[x, y] x 4]}, ...]}
// The lines are the document's text (stars as "*", quotes as typed rules
// left them); a glyph's char is what the face drew, its corners are given
// as they are (the caller maps them through the image's transforms),
// rounded to 1/100 pixel.
QByteArray glyphLabelRecord(const QString& imageFile, const DesignDocument& document,
                            const std::vector<DrawnGlyph>& glyphs);

} // namespace kalmor
