/*
 * Checks that a list of seal effects behaves like the separate transform calls it stands for. One
 * test runs a mixed list through applyEffects and, from a second copy with the same seed, the
 * wearRun, rotateImage, mirrorImage and negateImage calls in the same order, then compares the
 * images, the ink and the generator's next draw. Another test checks that effectsMapPoint sends a
 * pixel's centre into the pixel that applyEffects moved it to. The last test checks that
 * settleEffects picks values inside each range and gives the same result for the same seed.
 */
#include "workshop/seal_effects.h"
#include "workshop/transform_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace kalmor {
namespace {

// Both ends of the line range are the same, so settling cannot change the count.
SealEffect wear(WearKind kind, int lines, int smear)
{
    SealEffect e;
    e.kind = SealEffect::Kind::Wear;
    e.wear = kind;
    e.lines = {lines, lines};
    e.smear = smear;
    return e;
}

SealEffect rotation(int degrees, bool trail = false)
{
    SealEffect e;
    e.kind = SealEffect::Kind::Rotate;
    e.degrees = {degrees, degrees};
    e.trail = trail;
    return e;
}

SealEffect plain(SealEffect::Kind kind)
{
    SealEffect e;
    e.kind = kind;
    return e;
}

// A ring of ink with a blob off its centre, so that turns and mirrors show.
Bitmap sample()
{
    // The ring is centred at (100,100) with radius 80 to 86. The blob of radius 9 sits at
    // (140,70), off the centre, so any turn or mirror changes pixels.
    Bitmap image(201, 201, PixelDepth::Rgb565);
    for (int y = 0; y < 201; ++y) {
        for (int x = 0; x < 201; ++x) {
            const double r = std::hypot(x - 100, y - 100);
            if ((r > 80 && r < 86) || std::hypot(x - 140, y - 70) < 9)
                image.setPixel(x, y, rgb(0, 0, 200));
        }
    }
    return image;
}

// The list runs what the panel buttons run, in its order, from one generator.
TEST(SealEffects, RunAsThePanelButtonsWithTheSameGenerator)
{
    const std::vector<SealEffect> effects = {wear(WearKind::Blur, 400, 4), rotation(17, true),
                                             wear(WearKind::Inaccuracy, 300, 2), plain(SealEffect::Kind::Mirror),
                                             plain(SealEffect::Kind::Negative)};
    Bitmap listed = sample();
    Colour listedInk = rgb(0, 0, 200);
    // Both sides start from seed 42, so their draws must match in number and order for the images
    // to agree.
    std::mt19937 listedRandom(42);
    applyEffects(listed, effects, listedInk, listedRandom);

    Bitmap clicked = sample();
    Colour clickedInk = rgb(0, 0, 200);
    std::mt19937 clickedRandom(42);
    // Wear in the list is compared against wear aimed at the centre of the 201 by 201 image.
    const QPoint centre = wearTarget(WearDirection::Centre, 201, 201);
    wearRun(clicked, centre, WearKind::Blur, 400, 4, clickedInk, clickedRandom, nullptr);
    rotateImage(clicked, 17, true, clickedRandom, nullptr);
    wearRun(clicked, centre, WearKind::Inaccuracy, 300, 2, clickedInk, clickedRandom, nullptr);
    mirrorImage(clicked, nullptr);
    negateImage(clicked, nullptr);

    EXPECT_EQ(listed.image(), clicked.image());
    EXPECT_EQ(listedInk, clickedInk);
    // Equal next draws show that the list used exactly as many numbers from the generator as the
    // separate calls did.
    EXPECT_EQ(listedRandom(), clickedRandom());
}

// A point follows its pixel: one ink pixel is moved by the transforms, and
// the mapped centre of the pixel lands in the pixel it went to.
TEST(SealEffects, APointLandsWhereItsPixelGoes)
{
    const std::vector<std::vector<SealEffect>> lists = {
        {rotation(30)},
        {rotation(-75)},
        {rotation(180)},
        {rotation(359)},
        {plain(SealEffect::Kind::Mirror)},
        {rotation(12), plain(SealEffect::Kind::Mirror), rotation(-40)},
        {wear(WearKind::Blur, 0, 3), plain(SealEffect::Kind::Negative)},  // neither moves a point
    };
    const QPoint pixels[] = {{150, 40}, {40, 160}, {100, 100}, {123, 57}};  // all stay within the image
    for (std::size_t l = 0; l < std::size(lists); ++l) {
        for (const QPoint p : pixels) {
            Bitmap image(200, 200, PixelDepth::Rgb565);
            image.setPixel(p.x(), p.y(), rgb(0, 0, 0));
            Colour ink = 0;
            std::mt19937 random(1);
            applyEffects(image, lists[l], ink, random);
            // Adding half a pixel maps the pixel's centre, so flooring the mapped point names the
            // landed pixel without sitting on a pixel border.
            const QPointF mapped = effectsMapPoint(QPointF(p) + QPointF(0.5, 0.5), 200, 200, lists[l]);
            const QPoint landed(int(std::floor(mapped.x())), int(std::floor(mapped.y())));
            // Only the last list contains Negative, which turns the black ink pixel white.
            const Colour ink0 = l + 1 == std::size(lists) ? rgb(255, 255, 255) : rgb(0, 0, 0);  // negative
            EXPECT_EQ(image.pixel(landed.x(), landed.y()), ink0)
                << "list " << l << ", pixel " << p.x() << "," << p.y() << " mapped to " << mapped.x() << ","
                << mapped.y();
        }
    }
}

TEST(SealEffects, RangesSettleWithinThemselvesAndAlikeForOneSeed)
{
    SealEffect varied = rotation(0);
    // The angle range is -20 to 20, and each seed must settle it to a single value within that
    // range.
    varied.degrees = {-20, 20};
    SealEffect worn = wear(WearKind::Blur, 0, 3);
    worn.lines = {500, 1500};
    const std::vector<SealEffect> effects = {varied, worn, rotation(5)};

    std::set<int> degrees;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::mt19937 a(seed);
        std::mt19937 b(seed);
        const std::vector<SealEffect> settled = settleEffects(effects, a);
        // A second generator with the same seed must settle the list identically.
        EXPECT_EQ(settled, settleEffects(effects, b));
        ASSERT_EQ(settled.size(), 3u);
        EXPECT_EQ(settled[0].degrees.low, settled[0].degrees.high);
        EXPECT_GE(settled[0].degrees.low, -20);
        EXPECT_LE(settled[0].degrees.low, 20);
        EXPECT_GE(settled[1].lines.low, 500);
        EXPECT_LE(settled[1].lines.high, 1500);
        EXPECT_EQ(settled[2], effects[2]);
        degrees.insert(settled[0].degrees.low);
    }
    // Over 200 seeds, more than 30 of the 41 possible angles must appear.
    EXPECT_GT(degrees.size(), 30u);  // it does vary
}

} // namespace
} // namespace kalmor
