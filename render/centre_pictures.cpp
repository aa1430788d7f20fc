#include "render/centre_pictures.h"

#include "model/render_state.h"
#include "model/seal_design.h"
#include "model/units.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"
#include "render/seal_marks.h"

#include <algorithm>

namespace kalmor {

namespace {

// A scaled side beyond this is drawn at this size. Only absurd typed
// percentages get there; a picture this large covers any target with each
// mask pixel spanning thousands of target pixels, and the bound keeps every
// coordinate of the scaled picture inside the int range of the copy.
constexpr std::int64_t kMaxScaledSide = std::int64_t(1) << 30;

// A side of no pixels (0) when either factor is 0 or below: two negatives
// must not make a positive size.
std::int64_t percentOf(std::int64_t basis, std::int32_t percent)
{
    if (basis <= 0 || percent <= 0)
        return 0;
    return std::min(basis * percent / 100, kMaxScaledSide);
}

// The part of [start, start + length) inside [0, size).
std::pair<std::int64_t, std::int64_t> clipSpan(std::int64_t start, std::int64_t length, int size)
{
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    const std::int64_t end = std::min<std::int64_t>(start + length, size);
    return {first, std::max(end - first, std::int64_t(0))};
}

} // namespace

CentrePicturePlacement placeCentrePicture(const SealDesign& design, const RenderState& state,
                                          QSize target, int n)
{
    CentrePicturePlacement place;
    const Bitmap& mask = design.pictures.centrePicture(n);
    const std::int32_t widthPct = design.centrePictureInts[n + kCentreWidthPct];
    const std::int32_t heightPct = design.centrePictureInts[n + kCentreHeightPct];
    if (isFlagSet(design.centrePictureAutoSize[n])) {
        const std::int64_t basis = mmtop(state.imageSizePx,
                                         2 * (design.innerRadiusMm - state.currentInset),
                                         design.formSizeMm);
        place.width = percentOf(basis, widthPct);
        place.height = percentOf(basis, heightPct);
    } else {
        place.width = percentOf(mask.width(), widthPct);
        place.height = percentOf(mask.height(), heightPct);
    }
    if (place.width <= 0 || place.height <= 0 || mask.isNull())
        return place;

    place.left = std::int64_t(mmtop(state.imageSizePx, design.centrePictureOffset[n + kCentreOffsetX],
                                    design.formSizeMm))
        + state.imageCentreX - place.width / 2;
    place.top = std::int64_t(mmtop(state.imageSizePx, design.centrePictureOffset[n + kCentreOffsetY],
                                   design.formSizeMm))
        + state.imageCentreY - place.height / 2;
    const auto [x, w] = clipSpan(place.left, place.width, target.width());
    const auto [y, h] = clipSpan(place.top, place.height, target.height());
    if (w > 0 && h > 0)
        place.visible = QRect(int(x), int(y), int(w), int(h));
    return place;
}

void putpicture(const SealDesign& design, RenderState& state, SealMarks& marks, RenderProgress* progress)
{
    int enabled = 0;
    for (int n = 1; n <= kCentrePictureCount; ++n)
        enabled += isFlagSet(design.centrePictureEnabled[n]);
    LayerProgress layerProgress(state, progress, design.pictures.statusPrefix, enabled);

    for (int n = 1; n <= kCentrePictureCount; ++n) {
        if (!isFlagSet(design.centrePictureEnabled[n]))
            continue;
        layerProgress.step();
        const CentrePicturePlacement place = placeCentrePicture(design, state, marks.size(), n);
        if (place.visible.isEmpty())
            continue;

        // The mask is scaled straight into the target, only where it shows,
        // so a huge typed size costs nothing beyond the target's own pixels.
        // place.visible is not empty, so left and top lie within a scaled side
        // of the target and fit an int.
        const Bitmap& mask = design.pictures.centrePicture(n);
        const Colour tint = inkOr(Colour(design.centrePictureInts[n + kCentreColour]), design.inkColor);
        marks.maskPicture(QRect(int(place.left), int(place.top), int(place.width), int(place.height)),
                          mask, tint);
    }
}

} // namespace kalmor
