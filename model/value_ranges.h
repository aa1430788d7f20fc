#pragma once

#include <QString>

namespace kalmor {

struct SealDesign;

// The numbers of a design that have a sane range: what the panel controls
// can produce, after their own clamps. A typed value outside its range is
// refused, and so is a design file that holds one. The ranges are generous
// (a form is at most 200 mm across), so no real design comes near them,
// while every pixel computed from a value inside them stays far within int.
enum class RangedValue {
    // Outline.
    Radius,
    RadiusX,
    RadiusY,
    OutlinePoint,  // a coordinate of an outline segment's end
    EditorPixels,  // shape editor sizes and pointer position
    // Frame and outline line.
    FrameLine1Width,
    FrameLine2Width,
    FrameGap,
    FramePictureWidth,
    FramePictureCount,
    OutlineLineWidth,
    // Rings; messages number the ring.
    RingTopIndent,
    RingBottomIndent,
    RingOffset,
    RingCharWidth,
    RingCharHeight,
    RingUnderlineWidth,
    RingPictureCount,
    RingCharSpacing,
    RingMmPerPoint,
    // Centre text and pictures; messages number the picture.
    CentreMmPerPoint,
    CentreCharWidth,
    CentreCharHeight,
    CentreCharSpacing,
    CentreLineSpacing,
    CentrePictureWidth,
    CentrePictureHeight,
    CentrePictureX,
    CentrePictureY,
    // Print placement.
    SheetWidth,
    SheetHeight,
    PrintX,
    PrintY,
};

// The largest length in mm any part of a design may have, either sign.
inline constexpr double kMaxLengthMm = 1000.0;

// Whether value lies in the item's range, ends included; NaN never does.
bool withinRange(RangedValue item, double value);

// The range as messages show it: "0..1000 мм".
QString rangeText(RangedValue item);

// "<item> <value> <unit> вне пределов <range>", the item named as in a
// design, numbered n where it is one of several (a ring, a picture):
// "ширина линии 1 рамки -10000000000 мм вне пределов 0..1000 мм".
QString outOfRangeMessage(RangedValue item, double value, int n = 0);

// Checks every ranged number the design keeps, except the shape editor's
// pixels, and gives false with the message for the first one outside its
// range. Segments 1..segmentCount of the outline are checked, clamped to the
// table.
bool designWithinRanges(const SealDesign& design, QString* error);

} // namespace kalmor
