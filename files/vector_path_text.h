#pragma once

// Paths and numbers as the text of SVG path data and PDF content streams.

#include <QByteArray>
#include <QPainterPath>

namespace kalmor {

// A tenth of a micrometre, for coordinates in millimetres: finer than any
// engraver, short enough to keep large bands of pictures small.
inline constexpr int kMmDecimals = 4;

// The value with at most decimals places, trailing zeros and a lone point
// dropped, never "-0".
void appendNumber(QByteArray& out, double value, int decimals = kMmDecimals);

enum class PathSyntax {
    Svg,  // "M x y L x y C x y x y x y Z"
    Pdf,  // "x y m x y l x y x y x y c h"
};

// Every subpath closed: the paths written are shapes to fill and closed
// lines to cut.
void appendPath(QByteArray& out, const QPainterPath& path, PathSyntax syntax);

} // namespace kalmor
