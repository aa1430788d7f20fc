// The rotation with a trail is fixed to the byte: a seeded run gives the
// same image and leaves the generator at the same point every time, since a
// saved design's effects and the tools used after it replay from that
// stream. The hashes below were recorded from the plain one-draw-at-a-time
// rotation and stay as they are; a faster rotation has to meet them.

#include "raster/raster_surface.h"
#include "workshop/avx2_path.h"
#include "workshop/transform_image.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace kalmor {
namespace {

// A seal of side pixels drawn with integer arithmetic only, so the fixture
// cannot drift with a maths library:
//
//        .-~~~~~-.        outer ring, blue, 3 % of the side thick
//      /  .-~~~-.  \      inner ring, red, one pixel thick
//     |  | # ◇ # |  |     blocks between the rings, black and green,
//     |  |  ◇◇◇  |  |     every third one a checkerboard (no twins)
//      \  `-___-'  /      a diamond in the centre with diagonal stripes
//        `-.___.-'        in two colours
Bitmap sealFixture(int side, PixelDepth depth)
{
    const Colour blue = rgb(20, 40, 200), red = rgb(210, 10, 10), green = rgb(40, 160, 60);
    Bitmap image(side, side, depth);
    const int c = side / 2;
    auto within = [](std::int64_t d2, int inner, int outer) {
        return d2 >= std::int64_t(inner) * inner && d2 < std::int64_t(outer) * outer;
    };
    const int outerRing = side * 49 / 100, outerInner = side * 46 / 100;
    const int innerRing = side * 36 / 100;
    const int diamond = side / 6;
    const int block = std::max(3, side / 40);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - c, dy = y - c;
            const std::int64_t d2 = std::int64_t(dx) * dx + std::int64_t(dy) * dy;
            if (within(d2, outerInner, outerRing)) {
                image.setPixel(x, y, blue);
            } else if (within(d2, innerRing, innerRing + 1)) {
                image.setPixel(x, y, red);
            } else if (std::abs(dx) + std::abs(dy) < diamond) {
                image.setPixel(x, y, ((x + y) / 3) % 2 ? green : Colour(0));
            } else if (within(d2, innerRing + block, outerInner - block)) {
                const int bx = (x + side) / block, by = (y + side) / block;
                if ((bx + by) % 2 == 0) {
                    const int kind = (bx / 2 + by) % 3;
                    if (kind == 0)
                        image.setPixel(x, y, (x + y) % 2 ? Colour(0) : green);
                    else
                        image.setPixel(x, y, kind == 1 ? Colour(0) : green);
                }
            }
        }
    }
    return image;
}

std::string pixelHash(const Bitmap& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QImage& pixels = image.image();
    const qsizetype rowBytes = qsizetype(pixels.width()) * pixels.depth() / 8;
    for (int y = 0; y < pixels.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes));
    return hash.result().toHex().toStdString();
}

TEST(TrailRotationHashes, SeededRunsGiveTheRecordedBytesAndGeneratorState)
{
    struct Case {
        std::uint32_t seed;
        int degrees;  // beyond ±360 it is kept at ±360
        int side;
        PixelDepth depth;
        const char* sha1;
        std::uint32_t nextDraw;  // the generator's number after the rotation
    } const cases[] = {
        {2024, 360, 401, PixelDepth::Rgb565, "69326d19885091dbdc7ba011ea9ca8e74e017eae", 1655009103u},
        {7, -90, 400, PixelDepth::Rgb565, "403af57eb572a256b310ffd377d18dbd86371de4", 4087493020u},
        {99, 725, 360, PixelDepth::Rgb565, "ac0c49627cfb06147d5e7142c020efe1bc207410", 2533456217u},
        {5, -400, 333, PixelDepth::Rgb32, "cd90d9b8f23707272d757e730b3cbfee05431b1d", 341828308u},
        {31337, 123, 1000, PixelDepth::Rgb565, "0962524c4ef5240a70788dcfa8d2e374e7246c0c", 1392185823u},
        {1, 1, 300, PixelDepth::Rgb565, "1a646a87397d701a8645a278e209f4d7e1ab6224", 1021145207u},
    };
    // Both builds of the trail loop (avx2_path.h) have to meet them.
    for (const bool avx2 : {true, false}) {
        avx2PathAllowed = avx2;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (avx2 ? "AVX2" : "baseline") << " build, seed " << c.seed
                                            << ", " << c.degrees << " degrees, " << c.side << " px");
            Bitmap image = sealFixture(c.side, c.depth);
            std::mt19937 random(c.seed);
            rotateImage(image, c.degrees, true, random, nullptr);
            EXPECT_EQ(pixelHash(image), c.sha1);
            EXPECT_EQ(random(), c.nextDraw);
        }
    }
    avx2PathAllowed = true;
}

} // namespace
} // namespace kalmor
