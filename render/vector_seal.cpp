#include "render/vector_seal.h"

#include "model/design_document.h"
#include "model/render_state.h"
#include "render/outline_path.h"


#include <algorithm>

namespace kalmor {

namespace {

constexpr int kPixelsPerMm = 100;
// The largest square a vector layout takes; forms of more than 100 mm get
// coarser steps rather than a band of pictures of billions of cells.
constexpr int kLargestLayout = 10000;

} // namespace

int vectorLayoutSize(int formSizeMm)
{
    return std::clamp(std::max(formSizeMm, 1) * kPixelsPerMm, 2, kLargestLayout);
}

RenderOutcome layVectorSeal(DesignDocument& document, int size, VectorSeal& vector)
{
    VectorMarks marks(QSize(size, size));
    RenderState state;
    // Not the created seal image: the design's own state stays as it was.
    const RenderOutcome outcome = drawSeal(document, state, marks, false);
    vector.size = size;
    vector.formSizeMm = std::max(document.design.formSizeMm, 1);
    vector.marks = marks.joined();
    // The outline exact, not rounded to pixels, about the layout's centre.
    const double scale = double(size) / std::max(document.design.formSizeMm, 1);
    vector.outline = outcome == RenderOutcome::Drawn ? outlinePath(document.design, scale, QPointF(size / 2, size / 2))
                                                     : QPainterPath();
    return outcome;
}

} // namespace kalmor
