// Every pixel of a render is part of what the program promises: a seal made
// today must come out the same tomorrow, whatever is done to make the
// renderer faster. Each design is rendered at the sizes a user meets (the
// live preview, a screen-sized image, a print-sized image) and the pixels'
// hash compared with the one the renderer gave when the table was made.

#include "reference_design.h"

#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>
#include <string>

namespace kalmor {
namespace {

// The hash of the visible pixels, row by row, without the rows' padding.
QByteArray pixelHash(const Bitmap& bitmap)
{
    const QImage& image = bitmap.image();
    const qsizetype rowBytes = (qsizetype(image.width()) * image.depth() + 7) / 8;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
    return hash.result().toHex().left(16);
}

QByteArray renderHash(const std::function<DesignDocument()>& design, int side)
{
    DesignDocument document = design();
    Bitmap image(side, side, PixelDepth::Rgb565);
    RenderState state;
    if (preview(document, state, image, true) != RenderOutcome::Drawn)
        return "not drawn";
    return pixelHash(image);
}

TEST(RenderHashes, EveryPixelStaysAsItWas)
{
    struct Case {
        const char* name;
        std::function<DesignDocument()> design;
        int side;
        const char* hash;
    };
    const Case cases[] = {
        {"start-up design", [] { return startupDocument(); }, 140, "95f1494b8d4847a5"},
        {"start-up design", [] { return startupDocument(); }, 1000, "62131317023fecaa"},
        {"reference design on a circle", [] { return bench::referenceDesign(); }, 140, "2bc1e968bc3ac52b"},
        {"reference design on a circle", [] { return bench::referenceDesign(); }, 1000, "0bbf2ea0c983f4fe"},
        {"reference design on a circle", [] { return bench::referenceDesign(); }, 2800, "afb93dec6e11ff2d"},
        {"reference design on a hexagon", [] { return bench::referenceDesign(true); }, 140, "d408cb19065b28b2"},
        {"reference design on a hexagon", [] { return bench::referenceDesign(true); }, 1000, "2436039aa33d3dc0"},
        {"hexagon with a frame of pictures", bench::hexagonWithFrameOfPictures, 140, "79994c94956eb0d7"},
        {"hexagon with a frame of pictures", bench::hexagonWithFrameOfPictures, 1000, "c71f6b9f6f0bf297"},
        {"hexagon with a frame of pictures", bench::hexagonWithFrameOfPictures, 2800, "ea47cfae624a403c"},
        {"round seal", bench::roundSeal, 140, "1a19371d6824c2d3"},
        {"round seal", bench::roundSeal, 1000, "447d4823d8d8145e"},
        {"round seal", bench::roundSeal, 2800, "37c9e0369af96f16"},
        {"square with a frame of pictures", bench::squareWithFrameOfPictures, 140, "3cf9d75713febc83"},
        {"square with a frame of pictures", bench::squareWithFrameOfPictures, 1000, "13f56b1d0cbfe9a1"},
        {"tinted centre pictures", bench::tintedCentrePictures, 140, "9a3f715cd1267c61"},
        {"tinted centre pictures", bench::tintedCentrePictures, 1000, "ab29846f9e6dae5a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderHash(c.design, c.side).toStdString(), std::string(c.hash)) << c.name << " at " << c.side << " px";
}

} // namespace
} // namespace kalmor
