#pragma once

#include "raster/colour.h"
#include "model/text_line_style.h"

namespace kalmor {

class Bitmap;
class RenderProgress;
class SealMarks;
struct RenderState;
struct SealDesign;

// The depth limit a render starts with, meaning none; the frame replaces it
// by the outline's depth.
inline constexpr double kNoInsetLimit = 2147483647.0;

// One strip parallel to the outline: the frame (two lines or a band of
// pictures), the outline line inside the rings, a ring's underline, or the
// solid background of an inverted ring. Lengths are millimetres.
struct Band {
    const Bitmap* source = nullptr;  // the picture a band of pictures repeats
    int count = 0;                   // pictures along the band
    bool noAdvance = false;          // leave currentInset where it is
    BandPictureSettings settings;    // only uniform and perSide are read
    bool pictures = false;           // a band of pictures, else two lines with a gap
    Colour colour = 0;               // 0 = the ink
    double gap = 0.0;                // between line 1 and line 2
    double inset = 0.0;              // from the outline to the band's outer edge
    double width2 = 0.0;             // the inner line
    double width1 = 0.0;             // the outer line, or the band of pictures
};

// Draws a band into target at the target's own scale (formSizeMm spans its
// smaller side). A band at inset 0 fixes state.maxInset to the depth of
// the outline's innermost point; a band at another inset that would reach
// past maxInset is left out and does not advance. Otherwise currentInset
// grows by what the band occupies, unless noAdvance. Bands of pictures
// count their cells in the progress counters and report through progress
// while state.finalRender, prefixed with design.pictures.statusPrefix.
void lineit(const SealDesign& design, RenderState& state, SealMarks& marks, const Band& band,
            RenderProgress* progress = nullptr);

// The depth limit a band at inset 0 sets: the smaller semi-axis for circles
// and ellipses, lowered for polygons and rectangles to the least distance
// from the centre of points about 1 mm apart along the mitred outline.
// For a polyline the semi-axis fields hold the selected segment's start,
// which says nothing about the outline, so its depth comes from the
// sampled points alone.
double outlineDepth(const SealDesign& design);

} // namespace kalmor
