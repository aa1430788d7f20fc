// A vector seal is the raster seal's layout kept as shapes: drawn at the
// raster's size, its ink must lie where the raster's ink lies. Only the
// pixels along edges may differ, as a shape's edge falls between pixel
// centres where the raster rounds it to whole pixels.

#include "reference_design.h"
#include "support/vector_agreement.h"

#include "model/outline_builders.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"
#include "render/vector_seal.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

namespace kalmor {
namespace {

using testing::InkMask;
using testing::inkOf;
using testing::offEdgeDifference;

InkMask vectorInk(const VectorSeal& seal)
{
    QImage image(seal.size, seal.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (const VectorMark& mark : seal.marks)
        painter.fillPath(mark.path, QColor(redOf(mark.colour), greenOf(mark.colour), blueOf(mark.colour)));
    painter.end();
    return inkOf(image);
}

TEST(VectorMarks, InkLiesWhereTheRasterPutsIt)
{
    for (const testing::AgreementCase& c : testing::agreementCases()) {
        for (int side : {400, 1000}) {
            DesignDocument rasterDocument = c.design();
            Bitmap raster(side, side, PixelDepth::Rgb32);
            RenderState state;
            ASSERT_EQ(preview(rasterDocument, state, raster, true), RenderOutcome::Drawn) << c.name;

            DesignDocument vectorDocument = c.design();
            VectorSeal seal;
            ASSERT_EQ(layVectorSeal(vectorDocument, side, seal), RenderOutcome::Drawn) << c.name;
            const InkMask rasterInk = inkOf(raster.image());
            const InkMask shapes = vectorInk(seal);
            // A comparison of two blank images proves nothing.
            ASSERT_GT(testing::inkShare(rasterInk), 0.02) << c.name;
            const double differing = offEdgeDifference(rasterInk, shapes);
            EXPECT_LT(differing, 0.005) << c.name << " at " << side << " px";
        }
    }
}

TEST(VectorMarks, NoMarkIsWhite)
{
    for (const testing::AgreementCase& c : testing::agreementCases()) {
        DesignDocument document = c.design();
        VectorSeal seal;
        ASSERT_EQ(layVectorSeal(document, 500, seal), RenderOutcome::Drawn);
        for (const VectorMark& mark : seal.marks)
            EXPECT_NE(mark.colour, kWhite) << c.name;
    }
}

} // namespace
} // namespace kalmor
