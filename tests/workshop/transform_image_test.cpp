// The whole-image transforms on raw 16-bit lines must give exactly what the
// pixel-by-pixel description gives; the reference functions below follow
// that description word for word through pixel() and setPixel().

#include "files/bmp_codec.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "render/render_progress.h"
#include "workshop/ink_colour.h"
#include "workshop/avx2_path.h"
#include "workshop/transform_image.h"
#include "workshop/twister_stream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kalmor {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Report {
    QString prefix;
    int percent;
};

class RecordedProgress : public RenderProgress {
public:
    void report(const QString& prefix, int percent) override { reports.push_back({prefix, percent}); }
    void clear() override { ++clears; }
    std::vector<Report> reports;
    int clears = 0;
};

// ---- the description, pixel by pixel ------------------------------------

void referenceRotate(Bitmap& image, int a, bool trail, std::mt19937& random)
{
    const Bitmap source = image;
    image.fill(kWhite);
    const int w = image.width(), h = image.height(), cx = w / 2, cy = h / 2;
    auto draw = [](std::mt19937& g) { return int((std::uint64_t(g()) * 1000) >> 32); };
    auto place = [&](int x, int y, double theta) {
        const Colour p = source.pixel(x, y);
        const double dx = x - cx, dy = y - cy;
        const int nx = int(std::nearbyint(dx * std::cos(theta) - dy * std::sin(theta))) + cx;
        const int ny = int(std::nearbyint(dy * std::cos(theta) + dx * std::sin(theta))) + cy;
        if (source.pixel(x + 1, y) == p)
            image.setPixel(nx + 1, ny, p);
        image.setPixel(nx, ny, p);
    };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (source.pixel(x, y) == kWhite)
                continue;
            if (!trail) {
                place(x, y, a * kPi / 180);
                continue;
            }
            const int step = a > 0 ? 1 : -1;
            for (int k = step; k != a + step; k += step) {
                const int r = draw(random);
                if (r < 1000 * std::pow(double(k) / double(a), 4))
                    place(x, y, k * kPi / 180);
            }
        }
    }
}

void referenceNegate(Bitmap& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, complementOf(image.pixel(x, y)));
    }
}

void referenceMirror(Bitmap& image)
{
    const int w = image.width();
    for (int x = 1; x <= w / 2; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const Colour left = image.pixel(x, y);
            image.setPixel(x, y, image.pixel(w - x, y));
            image.setPixel(w - x, y, left);
        }
    }
}

// ---- images --------------------------------------------------------------

// Ink in runs of a few colours on white, so that right neighbours often
// match and rotated pixels of different colours collide.
Bitmap randomSeal(int w, int h, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const Colour inks[] = {0, rgb(200, 0, 0), rgb(0, 0, 255), rgb(90, 180, 30)};
    Bitmap image(w, h, PixelDepth::Rgb565);
    image.fill(kBackground);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            const int run = int(random() % 5) + 1;
            const bool ink = random() % 3 == 0;
            const Colour c = inks[random() % 4];
            for (int i = 0; i < run && x < w; ++i, ++x) {
                if (ink)
                    image.setPixel(x, y, c);
            }
        }
    }
    return image;
}

bool sameImage(const Bitmap& a, const Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

std::vector<QPoint> inkPoints(const Bitmap& image)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite)
                points.emplace_back(x, y);
        }
    }
    return points;
}

// ---- rotation ------------------------------------------------------------

TEST(TransformRotation, QuarterTurnMovesAPixelClockwiseOnScreen)
{
    struct Case {
        int degrees;
        QPoint to;
    } const cases[] = {
        {90, {500, 600}}, {-90, {500, 400}}, {180, {400, 500}}, {270, {500, 400}}, {-270, {500, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Bitmap image(1000, 1000, PixelDepth::Rgb565);
        image.fill(kBackground);
        image.setPixel(600, 500, 0);
        std::mt19937 random(1);
        rotateImage(image, c.degrees, false, random, nullptr);
        EXPECT_EQ(inkPoints(image), std::vector<QPoint> {c.to});
    }
}

TEST(TransformRotation, FullTurnEitherWayGivesTheImageBack)
{
    for (const int degrees : {360, -360}) {
        SCOPED_TRACE(degrees);
        const Bitmap original = randomSeal(64, 64, 7);
        Bitmap image = original;
        std::mt19937 random(2);
        rotateImage(image, degrees, false, random, nullptr);
        EXPECT_TRUE(sameImage(image, original));
    }
}

TEST(TransformRotation, ZeroDegreesLeavesTheImageEvenWithTrail)
{
    for (const bool trail : {false, true}) {
        const Bitmap original = randomSeal(30, 30, 3);
        Bitmap image = original;
        std::mt19937 random(4);
        RecordedProgress progress;
        rotateImage(image, 0, trail, random, &progress);
        EXPECT_TRUE(sameImage(image, original));
        EXPECT_TRUE(progress.reports.empty());
    }
}

TEST(TransformRotation, MatchesThePixelByPixelDescription)
{
    struct Case {
        int w, h, degrees;
        bool trail;
    } const cases[] = {
        {40, 40, 37, false},  {41, 41, -37, false}, {50, 50, 90, false},  {33, 33, 45, false},
        {40, 40, 1, false},   {39, 39, -359, false}, {36, 36, 30, true},  {36, 36, -30, true},
        {25, 25, 360, true},  {31, 31, -7, true},    {28, 28, 1, true},
    };
    std::uint32_t seed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " px, " << c.degrees << " degrees, trail " << c.trail);
        Bitmap expected = randomSeal(c.w, c.h, ++seed);
        Bitmap actual = expected;
        std::mt19937 referenceRandom(seed), random(seed);
        referenceRotate(expected, c.degrees, c.trail, referenceRandom);
        rotateImage(actual, c.degrees, c.trail, random, nullptr);
        EXPECT_TRUE(sameImage(actual, expected));
        // The same number of draws: later tools replay from the same stream.
        EXPECT_EQ(random(), referenceRandom());
    }
}

// A line of ink to the right of the centre, turned with a trail: the trail
// lies between the start and the final angle on the side the turn goes, and
// with a seeded generator some of it is drawn. A quotient k / a taken as a
// whole number would be 0 before the final angle and leave no trail.
TEST(TransformRotation, TrailFadesBehindTheTurnedSeal)
{
    for (const int degrees : {30, -30}) {
        SCOPED_TRACE(degrees);
        Bitmap image(401, 401, PixelDepth::Rgb565);
        image.fill(kBackground);
        for (int x = 300; x < 360; ++x)
            image.setPixel(x, 200, 0);
        Bitmap turned = image;
        std::mt19937 random(11), unused(11);
        rotateImage(turned, degrees, false, unused, nullptr);
        rotateImage(image, degrees, true, random, nullptr);

        int trail = 0;
        for (const QPoint& p : inkPoints(image)) {
            const double angle = std::atan2(p.y() - 200, p.x() - 200) * 180 / kPi;
            // Rounding to whole pixels and the right neighbour move a pixel
            // at least 100 pixels out by well under 0.8 degrees.
            EXPECT_GT(angle * degrees, 0.2 * 30) << "ink at the start angle: " << p.x() << "," << p.y();
            EXPECT_LT(std::abs(angle), std::abs(degrees) + 0.8);
            if (turned.pixel(p.x(), p.y()) == kWhite)
                ++trail;
        }
        EXPECT_GT(trail, 50);
        // Every pixel of the turned seal is there: the final angle always passes.
        for (const QPoint& p : inkPoints(turned))
            EXPECT_NE(image.pixel(p.x(), p.y()), kWhite);
    }
}

TEST(TransformRotation, CornersTurnedOutsideAreLost)
{
    Bitmap image(100, 100, PixelDepth::Rgb565);
    image.fill(0);
    std::mt19937 random(5);
    rotateImage(image, 45, false, random, nullptr);
    rotateImage(image, -45, false, random, nullptr);
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(99, 99), kWhite);
    EXPECT_EQ(image.pixel(50, 50), Colour(0));
}

// Runs body once with each build of the hot loops (avx2_path.h); where the
// processor has no AVX2 both runs take the same one.
template <class Body>
void withEachBuild(Body&& body)
{
    for (const bool avx2 : {true, false}) {
        SCOPED_TRACE(avx2 ? "AVX2 build" : "baseline build");
        avx2PathAllowed = avx2;
        body();
    }
    avx2PathAllowed = true;
}

// The passing degrees are worked out 4, 8 and 64 at a time, so angles next
// to those steps (and a count that fills its last word exactly) are where a
// trail would go wrong first.
TEST(TransformRotation, TrailMatchesTheDescriptionAroundEveryBlockOfDegrees)
{
    struct Case {
        int degrees;
        PixelDepth depth;
    } const cases[] = {
        {2, PixelDepth::Rgb565},    {3, PixelDepth::Rgb565},   {-5, PixelDepth::Rgb565},
        {9, PixelDepth::Rgb32},     {63, PixelDepth::Rgb565},  {64, PixelDepth::Rgb565},
        {-65, PixelDepth::Rgb565},  {127, PixelDepth::Rgb32},  {-128, PixelDepth::Rgb565},
        {129, PixelDepth::Rgb565},  {-300, PixelDepth::Rgb32}, {359, PixelDepth::Rgb565},
    };
    withEachBuild([&] {
        std::uint32_t seed = 300;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees, "
                                            << (c.depth == PixelDepth::Rgb32 ? 32 : 16) << " bits");
            Bitmap expected = randomSeal(23, 21, ++seed).convertedTo(c.depth);
            Bitmap actual = expected;
            std::mt19937 referenceRandom(seed), random(seed);
            referenceRotate(expected, c.degrees, true, referenceRandom);
            rotateImage(actual, c.degrees, true, random, nullptr);
            EXPECT_TRUE(sameImage(actual, expected));
            EXPECT_EQ(random(), referenceRandom());
        }
    });
}

TEST(TransformRotation, AKeptScratchGivesTheSameImagesAsNone)
{
    // Sizes go up, down and up again, so a kept block is reused both larger
    // than needed and grown.
    struct Case {
        int w, h;
        PixelDepth depth;
        int degrees;
        bool trail;
    } const cases[] = {
        {60, 50, PixelDepth::Rgb565, 33, true}, {20, 24, PixelDepth::Rgb565, -90, false},
        {61, 70, PixelDepth::Rgb32, 200, true}, {9, 12, PixelDepth::Rgb32, 5, false},
    };
    RotationScratch scratch;
    std::uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", " << c.degrees << " degrees");
        Bitmap fresh = randomSeal(c.w, c.h, ++seed).convertedTo(c.depth);
        Bitmap kept = fresh;
        std::mt19937 freshRandom(seed), keptRandom(seed);
        rotateImage(fresh, c.degrees, c.trail, freshRandom, nullptr);
        rotateImage(kept, c.degrees, c.trail, keptRandom, nullptr, &scratch);
        EXPECT_TRUE(sameImage(kept, fresh));
        EXPECT_EQ(keptRandom(), freshRandom());
    }
}

// ---- the generator in blocks ---------------------------------------------

// The stream's numbers are the engine's, and afterwards the engine goes on
// as if it had been called for each: whether the engine came mid-way
// through its state, and whether the stream took less than a state's worth
// (624), exactly that, or many refills more.
TEST(TwisterStream, GivesTheEngineNumbersAndHandsTheEngineBackInStep)
{
    struct Case {
        std::uint32_t seed;
        int drawnBefore;
        std::vector<int> takes;
    } const cases[] = {
        {1, 0, {}},
        {2, 0, {1, 5, 100}},
        {3, 10, {614}},
        {4, 623, {1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024}},
        {5, 700, std::vector<int>(60, 360)},
        {6, 1, {1023, 1, 2, 1024, 7, 999, 1024, 3, 1024, 1024, 1024, 1024, 1024, 1024, 17}},
    };
    withEachBuild([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seed " << c.seed);
            std::mt19937 engine(c.seed), reference(c.seed);
            for (int i = 0; i < c.drawnBefore; ++i)
                engine(), reference();
            int wrong = 0;
            {
                TwisterStream stream(engine);
                for (const int n : c.takes) {
                    const std::uint32_t* numbers = stream.take(n);
                    for (int i = 0; i < n; ++i)
                        wrong += numbers[i] != reference();
                }
            }
            EXPECT_EQ(wrong, 0) << "numbers unlike the engine's";
            int wrongAfter = 0;
            for (int i = 0; i < 2000; ++i)
                wrongAfter += engine() != reference();
            EXPECT_EQ(wrongAfter, 0) << "numbers after the stream unlike the engine's";
        }
    });
}

// ---- negative and mirror -------------------------------------------------

TEST(TransformNegative, InvertsEveryChannelAsThePixelsReadBack)
{
    for (const std::uint32_t seed : {21u, 22u}) {
        Bitmap expected = randomSeal(37, 20, seed);
        expected.setPixel(0, 0, rgb(12, 130, 250));
        Bitmap actual = expected;
        referenceNegate(expected);
        negateImage(actual, nullptr);
        EXPECT_TRUE(sameImage(actual, expected));
    }
    Bitmap image(4, 4, PixelDepth::Rgb565);
    image.fill(kBackground);
    image.setPixel(1, 1, 0);
    negateImage(image, nullptr);
    EXPECT_EQ(image.pixel(0, 0), Colour(0));
    EXPECT_EQ(image.pixel(1, 1), kWhite);
}

TEST(TransformNegativeMirror, TwiceGiveTheImageBack)
{
    using Transform = void (*)(Bitmap&, RenderProgress*);
    for (const Transform transform : {Transform(negateImage), Transform(mirrorImage)}) {
        for (const int w : {40, 41}) {
            const Bitmap original = randomSeal(w, 17, std::uint32_t(w));
            Bitmap image = original;
            transform(image, nullptr);
            EXPECT_FALSE(sameImage(image, original));
            transform(image, nullptr);
            EXPECT_TRUE(sameImage(image, original));
        }
    }
}

TEST(TransformMirror, ExchangesColumnsAboutTheCentreAndKeepsColumnZero)
{
    struct Case {
        int w;
        std::vector<std::pair<int, int>> from;  // column, column it comes from
    } const cases[] = {
        {1000, {{0, 0}, {1, 999}, {999, 1}, {500, 500}, {499, 501}, {501, 499}}},
        {7, {{0, 0}, {1, 6}, {6, 1}, {2, 5}, {3, 4}, {4, 3}}},
        {2, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Bitmap image(c.w, 3, PixelDepth::Rgb565);
        // Each column gets a colour of its own (green carries 6 bits).
        for (int x = 0; x < c.w; ++x)
            for (int y = 0; y < 3; ++y)
                image.setPixel(x, y, rgb((x >> 6) << 3, (x & 63) << 2, y << 3));
        const Bitmap original = image;
        Bitmap expected = image;
        referenceMirror(expected);
        mirrorImage(image, nullptr);
        EXPECT_TRUE(sameImage(image, expected));
        for (const auto& [column, source] : c.from)
            EXPECT_EQ(image.pixel(column, 1), original.pixel(source, 1)) << "column " << column;
    }
}

TEST(TransformProgress, ReportsRisingPercentagesToHundredThenClears)
{
    struct Case {
        const char* name;
        std::function<void(Bitmap&, RenderProgress*)> run;
        QString prefix;
    };
    const Case cases[] = {
        {"rotate", [](Bitmap& b, RenderProgress* p) { std::mt19937 r(1); rotateImage(b, 37, true, r, p); },
         QStringLiteral("Поворот печати: ")},
        {"negative", negateImage, QStringLiteral("Негатив: ")},
        {"mirror", mirrorImage, QStringLiteral("Зеркало: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap image = randomSeal(250, 250, 9);
        RecordedProgress progress;
        c.run(image, &progress);
        ASSERT_FALSE(progress.reports.empty());
        int last = -1;
        for (const Report& r : progress.reports) {
            EXPECT_EQ(r.prefix, c.prefix);
            EXPECT_GT(r.percent, last);
            last = r.percent;
        }
        EXPECT_EQ(last, 100);
        EXPECT_GE(progress.reports.size(), 100u);  // no percentage skipped on a 250-pixel image
        EXPECT_EQ(progress.clears, 1);
    }
}

// An undo snapshot goes through a 16-bit file and back: the render
// background RGB(253, 253, 253) must still read as white, or a rotation
// would paint it as ink over the whole image.
TEST(TransformSnapshot, BackgroundStaysWhiteThroughABitmapFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Bitmap image(101, 101, PixelDepth::Rgb565);
    image.fill(kBackground);
    for (int x = 50; x < 60; ++x)
        image.setPixel(x, 50, 0);
    const QString path = dir.filePath(QStringLiteral("kalmorundo1.bmp"));
    ASSERT_TRUE(saveBmp(image, path, nullptr));
    auto restored = loadBmp(path, nullptr);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->depth(), PixelDepth::Rgb565);

    Bitmap rotated = *restored;
    std::mt19937 random(3);
    rotateImage(rotated, 90, false, random, nullptr);
    // The ten pixels stand in column 50, nine of them with their right
    // neighbour's copy in column 51: a white background would be ink here.
    EXPECT_EQ(inkPoints(rotated).size(), 19u);
    EXPECT_EQ(rotated.pixel(50, 59), Colour(0));
    EXPECT_EQ(rotated.pixel(51, 58), Colour(0));

    Bitmap negative = *restored;
    negateImage(negative, nullptr);
    EXPECT_EQ(negative.pixel(0, 0), Colour(0));
    EXPECT_EQ(negative.pixel(55, 50), kWhite);
}

// ---- ink colour ----------------------------------------------------------

TEST(TransformInk, SlidersMakeTheInkAndTheStatusText)
{
    struct Case {
        int slider, position;
        Colour ink;
        const char* status;
    } const cases[] = {
        {2, 255, 0x0000FF, "R: 255, G: 0, B: 0"},
        {3, 128, 0x008000, "R: 0, G: 128, B: 0"},
        {4, 1, 0x010000, "R: 0, G: 0, B: 1"},
        {4, 300, 0xFF0000, "R: 0, G: 0, B: 255"},
    };
    for (const Case& c : cases) {
        DesignDocument doc;
        setTrackBar(doc, c.slider, c.position);
        EXPECT_EQ(doc.design.inkColor, c.ink);
        EXPECT_EQ(inkStatusText(doc), QString::fromUtf8(c.status));
    }
    DesignDocument doc;
    setTrackBar(doc, 2, 10);
    setTrackBar(doc, 3, 20);
    setTrackBar(doc, 4, 30);
    EXPECT_EQ(doc.design.inkColor, rgb(10, 20, 30));
    EXPECT_EQ(inkStatusText(doc), QStringLiteral("R: 10, G: 20, B: 30"));
}

} // namespace
} // namespace kalmor
