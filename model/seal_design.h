#pragma once

#include "raster/colour.h"
#include "model/outline_segment.h"
#include "model/picture_slots.h"
#include "model/text_line_style.h"
#include "raster/raster_surface.h"

#include <array>
#include <cstdint>

namespace kalmor {

// The kind of outline. None appears only while a design file is read.
enum class ShapeKind : std::uint8_t {
    None = 0,
    Polyline = 1,
    RegularPolygon = 2,
    Ellipse = 3,
    Circle = 4,
    Rectangle = 5,
};

// The centre pictures' settings live in parallel arrays indexed by picture
// number n = 1..5 (design files store them in this form):
//   centrePictureOffset[n] X offset, [n + 5] Y offset, mm;
//   centrePictureInts[n + kCentreOpenColour] colour when its file was last opened,
//   [n + kCentreColour] colour (0 = ink), [n + kCentreWidthPct] width %,
//   [n + kCentreHeightPct] height %.
inline constexpr int kCentreOffsetX = 0;
inline constexpr int kCentreOffsetY = 5;
inline constexpr int kCentreOpenColour = 0;
inline constexpr int kCentreColour = 5;
inline constexpr int kCentreWidthPct = 10;
inline constexpr int kCentreHeightPct = 15;

// The whole state of the one seal being designed. Lengths are millimetres,
// colours 0x00BBGGRR with 0 meaning the ink, percentages whole numbers
// (100 = unchanged). Arrays are indexed from 1; element 0 is unused.
// Member initialisers are the start values; startupDesign() adds what has
// to be built (pictures, ring 1's indent, picture 1 enabled).
//
// Flags that design files copy raw stay bytes (1 = true); flags that files
// write one by one as 0/1 are bools.
struct SealDesign {
    // Outline.
    ShapeKind shapeKind = ShapeKind::Circle;
    std::int32_t segmentCount = 0;  // segments 1..N form the outline (not for circles, ellipses)
    SegmentTable segments {};
    // Corners of a regular polygon (3..100), or the selected polyline segment (0..N).
    std::int32_t cornerCount = 3;
    std::int32_t formSizeMm = 40;  // "Размер формы в мм", 1..200
    double radiusMm = 19.0;        // circle, regular polygon
    double radiusXMm = 19.0;       // ellipse semi-axis, rectangle half-width
    double radiusYMm = 19.0;       // ellipse semi-axis, rectangle half-height
    double innerRadiusMm = 0.0;    // recomputed by getradius() at every render

    // Frame: two lines, or a band of pictures when frameOfPictures is set.
    double frameLine1Width = 0.4;  // outer line
    double frameGap = 0.4;
    double frameLine2Width = 0.2;  // inner line
    Colour frameColor = 0;
    BandPictureSettings framePictureBand {1.5, 40, 1, 0, {}};
    bool frameOfPictures = false;  // "Рамка из рисунков"
    Bitmap framePicture;           // the picture repeated along the frame

    // Outline line, ring text and centre text.
    double outlineLineWidth = 0.3;  // "Толщина обвода"
    double mmPerPoint = 0.2;        // ring text: mm per font point
    double charSpacing = 0.2;       // mm between ring characters
    bool minimalIndent = false;     // "Минимальный отступ"
    bool autoDistribute = true;     // "Автораспределение"
    bool splitBySides = false;      // "Разбиение по сторонам"
    double centreMmPerPoint = 0.5;
    std::int32_t centreCharWidthPct = 100;
    std::int32_t centreCharHeightPct = 100;
    double centreCharSpacing = 0.1;
    double centreLineSpacing = 0.1;

    // Rings 1..50, ring 1 outermost. Elements 1..50 are contiguous, as design
    // files copy them in one block.
    std::array<TextLineStyle, kRingCount + 1> lineStyles {};

    // Centre pictures 1..5; their bitmaps are pictures.centrePicture(n).
    std::array<std::uint8_t, kCentrePictureCount + 1> centrePictureEnabled {};
    std::array<std::uint8_t, kCentrePictureCount + 1> centrePictureAutoSize {0, 1, 1, 1, 1, 1};
    std::array<double, 2 * kCentrePictureCount + 1> centrePictureOffset {};
    std::array<std::int32_t, 4 * kCentrePictureCount + 1> centrePictureInts {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90};
    std::int32_t currentCentrePicture = 1;  // shown on the centre tab

    // Ink, image and print placement.
    Colour inkColor = 0;
    bool correctionBlur = true;  // correction tool: blur, else inaccuracy
    double printPosXcm = 10.5;
    double printPosYcm = 10.0;
    double sheetWidthCm = 21.0;
    double sheetHeightCm = 29.7;

    // Editor and interaction state shared between the panels.
    bool shapePlaced = true;           // false while a shape follows the pointer
    bool polylineRubberBand = false;   // last polyline end follows the pointer
    bool polylineOpenSegment = false;  // last polyline segment still drawn; renders leave it out
    std::int32_t editorRadiusPx = 71;  // shape editor pixels
    std::int32_t editorHalfWidthPx = 71;
    std::int32_t editorHalfHeightPx = 71;
    std::int32_t editorPointerX = 0;
    std::int32_t editorPointerY = 0;
    std::uint8_t currentLine = 1;       // ring shown on the ring-style panel
    std::uint8_t activeTextEditor = 1;  // 1 upper lines, 2 lower lines
    bool fontUiUpdating = false;        // font controls' handlers do nothing meanwhile
    bool previewVisible = false;
    bool imageCreated = false;
    std::int32_t undoDepth = 0;
    bool loadingDesign = false;
    double lastStepValue = 0.0;  // last up-down step result; only design files read it

    PictureSlots pictures;

    bool operator==(const SealDesign&) const = default;
};

} // namespace kalmor
