#pragma once

#include <QPointF>
#include <QString>

#include <array>

namespace kalmor {

// Which line of the design a glyph belongs to.
enum class TextLineKind { Upper, Lower, Centre };

// One glyph as a render drew it, for callers that need to know where each
// character went (labels for recognition datasets): taken from the layout's
// own glyph frames, not from the pixels.
struct DrawnGlyph {
    QString text;            // what the face draws: the character, or the star put for "*"
    TextLineKind kind = TextLineKind::Upper;
    int line = 0;            // the ring (1..), or the centre line (1..)
    int index = 0;           // 0-based position in its line
    // The corners of the glyph's cell in target pixels, in drawing order:
    // top-left, top-right along the baseline, bottom-right, bottom-left.
    std::array<QPointF, 4> corners;
};

} // namespace kalmor
