#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

namespace kalmor {

class Bitmap;
class RenderProgress;
class SealMarks;
struct RenderState;
struct SealDesign;

// Where centre picture n lands on a target: its full scaled size and
// top-left corner in target pixels (64-bit, as typed percentages and
// offsets can push them far outside the int range), and the part of it
// inside the target. An empty visible rect means nothing is drawn.
struct CentrePicturePlacement {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    QRect visible;
};

// Size and place of centre picture n (1..5) for the render described by
// state: with auto size the percentages apply to the diameter of the free
// space inside the bands, 2 × (innerRadiusMm − currentInset); without it,
// to the mask's own pixels, whatever the target's resolution. The middle
// sits at the picture's offset from the image centre. A percentage of 0 or
// below, or no free space left, gives an empty picture.
CentrePicturePlacement placeCentrePicture(const SealDesign& design, const RenderState& state,
                                          QSize target, int n);

// Draws the enabled centre pictures 1..5 in order, each over the ones
// before: target pixels under the black of a picture's scaled mask take its
// colour (0 = the ink), all others stay. Only the part inside the target is
// ever scaled, so a huge typed size costs no more memory than the target.
// Counts one progress step per enabled picture and reports it while
// state.finalRender, prefixed with design.pictures.statusPrefix.
void putpicture(const SealDesign& design, RenderState& state, SealMarks& marks,
                RenderProgress* progress = nullptr);

} // namespace kalmor
