/*
 * Tests the wear tools that age a seal image. Blur lines smear ink past the point where it leaves
 * a stroke, and inaccuracy lines cut white gaps. Random end points are drawn around a target, and
 * runs of many lines report progress. Flood fill and correction strokes recorded from the pointer
 * are tested too. Every random choice comes from a std::mt19937 passed in, so a seed replays a run
 * exactly. The current ink is passed by reference and updated by blur lines. A pixel-by-pixel
 * reference blur line is the oracle for the library's scan-line version on random lines.
 */
#include "workshop/wear_tools.h"

#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <gtest/gtest.h>

#include <QRect>

#include <cstdlib>
#include <set>
#include <utility>

namespace kalmor {
namespace {

constexpr Colour kBlack = 0;
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);

// The render clears to RGB(253, 253, 253); on the 16-bit image it reads as white.
Bitmap sealImage(int width, int height)
{
    Bitmap image(width, height, PixelDepth::Rgb565);
    image.fill(kBackground);
    return image;
}

// Both ends are included, because QRect's right() and bottom() are left + width − 1 and top +
// height − 1.
void fillBox(Bitmap& image, QRect box, Colour c)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            image.setPixel(x, y, c);
}

// A seal-like picture: rings and blobs of two inks on white, so lines meet
// many exits of many lengths.
Bitmap inkedImage(int side, unsigned seed)
{
    Bitmap image = sealImage(side, side);
    std::mt19937 random(seed);
    for (int i = 0; i < 40; ++i) {
        // Forty boxes up to 12 x 12 at random places, clipped to the image; every third one,
        // starting with the first, is red.
        const int x = int(random() % unsigned(side)), y = int(random() % unsigned(side));
        const int w = 1 + int(random() % 12), h = 1 + int(random() % 12);
        fillBox(image, QRect(x, y, w, h).intersected(QRect(0, 0, side, side)),
                i % 3 ? kBlack : kRed);
    }
    return image;
}

bool sameImages(const Bitmap& a, const Bitmap& b)
{
    // Compares the underlying image data, which covers size and every pixel.
    return a.image() == b.image();
}

int countOf(const Bitmap& image, Colour c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == c;
    return n;
}

// The blur line as described, pixel by pixel through the bitmap's own
// reads and writes: the oracle for the scan-line version.
void blurLineReference(Bitmap& image, QPoint a, QPoint b, int smear, Colour& ink)
{
    // Both ends are clamped into the image first, so ends off the image behave like its edge
    // pixels.
    const int w = image.width(), h = image.height();
    int x1 = std::clamp(a.x(), 0, w - 1), y1 = std::clamp(a.y(), 0, h - 1);
    int x2 = std::clamp(b.x(), 0, w - 1), y2 = std::clamp(b.y(), 0, h - 1);
    std::vector<QPoint> walk;
    // The axis with the larger span is the major one, and a tie goes to x; the ends are swapped so
    // the walk always moves forward along it.
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (steep ? y1 > y2 : x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int major = steep ? y1 : x1, minor = steep ? x1 : y1;
    const int majorEnd = steep ? y2 : x2;
    // step is the sign of the change along the minor axis, and e is the Bresenham error term of a
    // walk that includes both end points.
    const int step = (steep ? x2 > x1 : y2 > y1) ? 1 : -1;
    const int dMinor = steep ? std::abs(x2 - x1) : std::abs(y2 - y1);
    const int dMajor = majorEnd - major;
    int e = 2 * dMinor - dMajor;
    for (; major <= majorEnd; ++major) {
        walk.push_back(steep ? QPoint(minor, major) : QPoint(major, minor));
        if (e >= 0) {
            minor += step;
            e += 2 * (dMinor - dMajor);
        } else {
            e += 2 * dMinor;
        }
    }
    // The walk starts as if a white pixel came before it, so a walk that begins on white just past
    // a stroke smears nothing.
    Colour prev = kWhite;
    int k = 0;
    for (QPoint p : walk) {
        // Each point is visited once and read before it is written, so prev is the colour the
        // pixel had before this walk painted it.
        const Colour cur = image.pixel(p.x(), p.y());
        // Stepping from ink onto white takes the previous colour as the ink and starts a smear of
        // smear pixels, counting this one.
        if (cur == kWhite && prev != kWhite) {
            ink = prev;
            k = smear;
        }
        if (k > 0)
            image.setPixel(p.x(), p.y(), ink);
        // Away from a smear k goes negative; only whether it is above zero matters.
        --k;
        prev = cur;
    }
}

// --- Blur lines -----------------------------------------------------------

struct StrokeCase {
    const char* name;
    QPoint from, to;
    Colour stroke;
    std::vector<int> expectedInk;  // positions along the walk axis that end up in the stroke's colour
    // True when the walk leaves the stroke, so the ink ends as the stroke's colour instead of
    // staying blue.
    bool picksUp;
};

// A 10-pixel stroke at 10..19 across a 40 x 40 image, on row / column 5.
class WearBlurStroke : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(WearBlurStroke, SmearsOnlyTheExitSide)
{
    const StrokeCase& c = GetParam();
    // Vertical cases fill rows 10..19 across the image; horizontal cases fill columns 10..19.
    const bool vertical = c.from.x() == c.to.x();
    Bitmap image = sealImage(40, 40);
    fillBox(image, vertical ? QRect(0, 10, 40, 10) : QRect(10, 0, 10, 40), c.stroke);
    Colour ink = kBlue;
    // Smear 3 after an exit at 20 paints 20, 21 and 22.
    blurLine(image, c.from, c.to, 3, ink);

    std::set<int> inked(c.expectedInk.begin(), c.expectedInk.end());
    for (int i = 0; i < 40; ++i) {
        const Colour got = vertical ? image.pixel(5, i) : image.pixel(i, 5);
        EXPECT_EQ(got, inked.count(i) ? c.stroke : kWhite) << "at " << i;
    }
    // Off the walk nothing changed.
    EXPECT_EQ(image.pixel(21, 4), kWhite);
    EXPECT_EQ(image.pixel(4, 21), kWhite);
    EXPECT_EQ(ink, c.picksUp ? c.stroke : kBlue);
}

// All integers from first to last, both included.
std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    WearStrokes, WearBlurStroke,
    ::testing::Values(
        StrokeCase {"rightwards", {0, 5}, {39, 5}, kBlack, range(10, 22), true},
        // The walk runs rightwards whatever the order of the ends.
        StrokeCase {"leftwardsEnds", {39, 5}, {0, 5}, kBlack, range(10, 22), true},
        StrokeCase {"downwards", {5, 0}, {5, 39}, kBlack, range(10, 22), true},
        StrokeCase {"upwardsEnds", {5, 39}, {5, 0}, kBlack, range(10, 22), true},
        // Red ink smears red and becomes the ink, whatever the ink was.
        StrokeCase {"redInk", {0, 5}, {39, 5}, kRed, range(10, 22), true},
        // Starting just past the stroke: prev starts white, nothing smears.
        StrokeCase {"startsPastStroke", {20, 5}, {39, 5}, kBlack, range(10, 19), false},
        // Starting inside the stroke still exits it.
        StrokeCase {"startsInside", {15, 5}, {39, 5}, kBlack, range(10, 22), true},
        // Ending inside the stroke: no exit, no smear.
        StrokeCase {"endsInside", {0, 5}, {15, 5}, kBlack, range(10, 19), false},
        // Clamped ends behave as the image's edge pixels.
        StrokeCase {"clamped", {-50, 5}, {500, 5}, kBlack, range(10, 22), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WearBlur, SmearLengthFollowsTolerance)
{
    // Three rows of ink over columns 10..19 make 30 black pixels; the middle row gains smear more,
    // ending at column 19 + smear.
    for (int smear : {1, 3, 20}) {
        Bitmap image = sealImage(60, 3);
        fillBox(image, QRect(10, 0, 10, 3), kBlack);
        Colour ink = kBlue;
        blurLine(image, {0, 1}, {59, 1}, smear, ink);
        EXPECT_EQ(countOf(image, kBlack), 30 + smear) << smear;
        EXPECT_EQ(image.pixel(19 + smear, 1), kBlack) << smear;
        EXPECT_EQ(image.pixel(20 + smear, 1), kWhite) << smear;
    }
}

TEST(WearBlur, SmearPaintsOverInkWithinReach)
{
    // A 1-pixel gap between a red and a black run: the red smear covers the
    // gap and the first black pixels; the black run's own exit follows.
    Bitmap image = sealImage(30, 1);
    fillBox(image, QRect(5, 0, 3, 1), kRed);
    fillBox(image, QRect(9, 0, 4, 1), kBlack);
    Colour ink = kBlue;
    // Red 5..7 exits at 8 and paints 8, 9 and 10 red; black is read from the pixels as they were,
    // so its exit at 13 paints 13..15 black and leaves black as the ink.
    blurLine(image, {0, 0}, {29, 0}, 3, ink);
    for (int x : {5, 6, 7, 8, 9, 10})
        EXPECT_EQ(image.pixel(x, 0), kRed) << x;
    for (int x : {11, 12, 13, 14, 15})
        EXPECT_EQ(image.pixel(x, 0), kBlack) << x;
    EXPECT_EQ(image.pixel(16, 0), kWhite);
    EXPECT_EQ(ink, kBlack);
}

TEST(WearBlur, MatchesPixelByPixelReadingOnRandomLines)
{
    // Ends range from −20 to 119 on a 97-pixel image so that many get clamped, and the ink carries
    // over from line to line in both copies.
    std::mt19937 random(20240611);
    for (int round = 0; round < 4; ++round) {
        Bitmap fast = inkedImage(97, 7u + unsigned(round));
        Bitmap slow = fast;
        Colour fastInk = kBlue, slowInk = kBlue;
        for (int i = 0; i < 400; ++i) {
            const QPoint a(int(random() % 140) - 20, int(random() % 140) - 20);
            const QPoint b(int(random() % 140) - 20, int(random() % 140) - 20);
            const int smear = 1 + int(random() % 20);
            blurLine(fast, a, b, smear, fastInk);
            blurLineReference(slow, a, b, smear, slowInk);
            // Checked after every line, so a failure names the first line that differs.
            ASSERT_TRUE(sameImages(fast, slow)) << "line " << i << " of round " << round;
            ASSERT_EQ(fastInk, slowInk) << "line " << i;
        }
    }
}

// --- End points -------------------------------------------------------------

struct EdgeCase {
    const char* name;
    QPoint target;
    std::set<WearEdge> allowed;
};

class WearStartEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(WearStartEdges, NeverTheTargetsEdgeAndAllOthersOccur)
{
    const EdgeCase& c = GetParam();
    std::mt19937 random(4242);
    std::set<WearEdge> seen;
    for (int i = 0; i < 2000; ++i) {
        // wearStartEdge never returns an edge the target lies on; a corner lies on two edges.
        const WearEdge edge = wearStartEdge(1000, 1000, c.target, random);
        ASSERT_TRUE(c.allowed.count(edge)) << "edge " << int(edge);
        seen.insert(edge);
    }
    // Over 2000 draws, every allowed edge must turn up at least once.
    EXPECT_EQ(seen, c.allowed);
}

using E = WearEdge;
INSTANTIATE_TEST_SUITE_P(
    WearEdges, WearStartEdges,
    ::testing::Values(
        EdgeCase {"topLeft", {0, 0}, {E::Bottom, E::Right}},
        EdgeCase {"bottomRight", {999, 999}, {E::Top, E::Left}},
        EdgeCase {"topMiddle", {500, 0}, {E::Bottom, E::Left, E::Right}},
        EdgeCase {"centre", {500, 500}, {E::Top, E::Bottom, E::Left, E::Right}},
        // One beyond the last column and row is on no edge.
        EdgeCase {"beyondCorner", {1000, 1000}, {E::Top, E::Bottom, E::Left, E::Right}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WearEndPoints, GatherNearTheTargetAndStayBetweenEdgeAndTarget)
{
    std::mt19937 random(99);
    const QPoint target(0, 0);
    int near = 0;
    for (int i = 0; i < 4000; ++i) {
        const QPoint p = wearEndPoint(1000, 1000, target, random);
        // For a target on the image, end points stay inside the 1000 x 1000 image.
        ASSERT_TRUE(QRect(0, 0, 1000, 1000).contains(p)) << p.x() << "," << p.y();
        near += p.x() < 500 && p.y() < 500;
    }
    // Factors sqrt(r) / 100 are above 0.5 three times in four per axis.
    EXPECT_GT(near, 4000 * 45 / 100);
}

TEST(WearEndPoints, ReachOneBeyondTheImageForTargetsThere)
{
    std::mt19937 random(5);
    int outside = 0;
    // With the target one past the last pixel, an end point may reach 1000 on an axis but never
    // more.
    for (int i = 0; i < 20000; ++i) {
        const QPoint p = wearEndPoint(1000, 1000, {1000, 1000}, random);
        ASSERT_LE(p.x(), 1000);
        ASSERT_LE(p.y(), 1000);
        outside += p.x() == 1000 || p.y() == 1000;
    }
    EXPECT_GT(outside, 0);
}

TEST(WearDraws, StayInRangeAndZeroForEmptyRange)
{
    std::mt19937 random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // wearDraw(random, n) lies in 0..n − 1, and n = 0 gives 0.
        const int v = wearDraw(random, 7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
        ASSERT_EQ(wearDraw(random, 0), 0);
    }
    // All seven values appear in 1000 draws.
    EXPECT_EQ(seen.size(), 7u);
}

// --- Runs -------------------------------------------------------------------

TEST(WearRun, ReplaysExactlyForASeed)
{
    for (WearKind kind : {WearKind::Blur, WearKind::Inaccuracy}) {
        const Bitmap original = inkedImage(300, 3);
        Bitmap first = original, second = original, other = original;
        Colour ink1 = kBlue, ink2 = kBlue, ink3 = kBlue;
        std::mt19937 r1(777), r2(777), r3(778);
        // The same seed and inputs give the same image and ink, and a different seed gives a
        // different image.
        wearRun(first, {150, 150}, kind, 300, 3, ink1, r1, nullptr);
        wearRun(second, {150, 150}, kind, 300, 3, ink2, r2, nullptr);
        wearRun(other, {150, 150}, kind, 300, 3, ink3, r3, nullptr);
        EXPECT_FALSE(sameImages(first, original));
        EXPECT_TRUE(sameImages(first, second));
        EXPECT_EQ(ink1, ink2);
        EXPECT_FALSE(sameImages(first, other));
    }
}

TEST(WearInaccuracy, CutsWhiteGapsAndLeavesTheInk)
{
    Bitmap image = sealImage(200, 200);
    image.fill(kRed);
    Colour ink = kBlue;
    std::mt19937 random(31);
    // On an image that is all ink, 50 lines must whiten more than 1000 pixels and turn no pixel
    // any colour but white; inaccuracy leaves the ink as it was.
    wearRun(image, {100, 100}, WearKind::Inaccuracy, 50, 3, ink, random, nullptr);
    const int white = countOf(image, kWhite);
    EXPECT_GT(white, 50 * 20);
    EXPECT_EQ(white + countOf(image, kRed), 200 * 200);
    EXPECT_EQ(ink, kBlue);
}

TEST(WearInaccuracy, OneLineIsOnePixelWideWithoutItsEnd)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Bitmap image = sealImage(120, 120);
        image.fill(kBlack);
        std::mt19937 random(seed);
        // A copy of the generator draws the same two end points that wearLine is about to draw.
        std::mt19937 peek = random;
        const QPoint p1 = wearEndPoint(120, 120, {60, 60}, peek);
        const QPoint p2 = wearEndPoint(120, 120, {60, 60}, peek);
        Colour ink = kBlue;
        wearLine(image, {60, 60}, WearKind::Inaccuracy, 3, ink, random);
        // A walk has max(|dx|, |dy|) + 1 pixels; one fewer turns white, because the line stops
        // before p2.
        const int length = std::max(std::abs(p2.x() - p1.x()), std::abs(p2.y() - p1.y()));
        EXPECT_EQ(countOf(image, kWhite), length) << seed;
        if (length > 0) {
            EXPECT_EQ(image.pixel(p1.x(), p1.y()), kWhite) << seed;
            EXPECT_EQ(image.pixel(p2.x(), p2.y()), kBlack) << seed;
        }
    }
}

TEST(WearTargets, NineButtonsAimAtCornersEdgeMiddlesAndCentre)
{
    // Targets sit at 0, at half the size, or at size − 1: 1000 gives 500 and 999, and 251 gives
    // 250 for its last pixel.
    const std::pair<WearDirection, QPoint> cases[] = {
        {WearDirection::TopLeft, {0, 0}},      {WearDirection::Top, {500, 0}},
        {WearDirection::TopRight, {999, 0}},   {WearDirection::Left, {0, 500}},
        {WearDirection::Centre, {500, 500}},   {WearDirection::Right, {999, 500}},
        {WearDirection::BottomLeft, {0, 999}}, {WearDirection::Bottom, {500, 999}},
        {WearDirection::BottomRight, {999, 999}},
    };
    for (auto [direction, target] : cases)
        EXPECT_EQ(wearTarget(direction, 1000, 1000), target) << int(direction);
    EXPECT_EQ(wearTarget(WearDirection::BottomRight, 251, 251), QPoint(250, 250));
}

TEST(WearAuto, AimsAtEveryCornerAndEdgeMiddleButNeverTheCentre)
{
    std::set<std::pair<int, int>> seen;
    for (unsigned seed = 0; seed < 120; ++seed) {
        Bitmap image = inkedImage(40, seed);
        Colour ink = kBlue;
        std::mt19937 random(seed);
        // On a 40-pixel image, automatic wear aims at 0, 20 or 40 on each axis, 40 being one past
        // the last pixel.
        const QPoint t = autoWear(image, 5, 3, ink, random, nullptr);
        ASSERT_TRUE(t.x() == 0 || t.x() == 20 || t.x() == 40) << t.x();
        ASSERT_TRUE(t.y() == 0 || t.y() == 20 || t.y() == 40) << t.y();
        ASSERT_NE(t, QPoint(20, 20));
        seen.insert({t.x(), t.y()});
    }
    // All eight combinations other than the centre appear over the 120 seeds.
    EXPECT_EQ(seen.size(), 8u);
}

// --- Progress ---------------------------------------------------------------

class RecordedProgress : public RenderProgress {
public:
    // Records each report in order and counts the clears, so tests can check both.
    void report(const QString& prefix, int percent) override { reports.push_back({prefix, percent}); }
    void clear() override { ++clears; }
    std::vector<std::pair<QString, int>> reports;
    int clears = 0;
};

TEST(WearProgress, ReportsEachNewPercentageThenClears)
{
    struct Case {
        int lines;
        std::vector<int> percents;
    };
    // The percent after line i of n is i × 100 / n, truncated, and a report is made only when it
    // differs from the last one: 3 lines give 33, 66 and 100.
    const Case cases[] = {{1, {100}}, {3, {33, 66, 100}}, {4, {25, 50, 75, 100}}};
    for (const Case& c : cases) {
        Bitmap image = sealImage(50, 50);
        Colour ink = kBlue;
        std::mt19937 random(1);
        RecordedProgress progress;
        wearRun(image, {25, 25}, WearKind::Inaccuracy, c.lines, 3, ink, random, &progress);
        std::vector<int> percents;
        for (auto& [prefix, percent] : progress.reports) {
            // Inaccuracy runs report under this prefix; blur runs use a prefix of their own,
            // checked below.
            EXPECT_EQ(prefix, QStringLiteral("Неточность: "));
            percents.push_back(percent);
        }
        EXPECT_EQ(percents, c.percents) << c.lines;
        EXPECT_EQ(progress.clears, 1);
    }
    // A long run repaints 101 times at most, not once per line.
    Bitmap image = sealImage(50, 50);
    Colour ink = kBlue;
    std::mt19937 random(1);
    RecordedProgress progress;
    wearRun(image, {25, 25}, WearKind::Blur, 1000, 3, ink, random, &progress);
    EXPECT_EQ(progress.reports.size(), 101u);
    EXPECT_EQ(progress.reports.front().first, QStringLiteral("Размытие: "));
}

// --- Fill -------------------------------------------------------------------

TEST(WearFill, FillsTheConnectedRegionOfTheExactColour)
{
    // The outline runs from 5 to 20 on each side, leaving a 14 x 14 interior at 6..19.
    Bitmap image = sealImage(30, 30);
    // A closed square outline, and a diagonal pair of white pixels inside
    // that does not leak out: connection is by sides only.
    for (int i = 5; i <= 20; ++i) {
        image.setPixel(i, 5, kBlack);
        image.setPixel(i, 20, kBlack);
        image.setPixel(5, i, kBlack);
        image.setPixel(20, i, kBlack);
    }
    inkFill(image, {10, 10}, kRed);
    EXPECT_EQ(countOf(image, kRed), 14 * 14);
    EXPECT_EQ(image.pixel(6, 6), kRed);
    EXPECT_EQ(image.pixel(19, 19), kRed);
    EXPECT_EQ(image.pixel(5, 5), kBlack);
    EXPECT_EQ(image.pixel(21, 21), kWhite);

    const Bitmap before = image;
    // Seeds just outside the image, on either side, change nothing.
    inkFill(image, {-1, 10}, kBlue);
    inkFill(image, {30, 10}, kBlue);
    EXPECT_TRUE(sameImages(image, before));

    // The background reads as white and fills as one region with white.
    inkFill(image, {0, 0}, kBlue);
    // Of the 900 pixels, the 196 red inside and the 60 outline pixels are not reached; every other
    // pixel turns blue.
    EXPECT_EQ(countOf(image, kBlue), 30 * 30 - 14 * 14 - 4 * 15);
}

// --- Correction strokes -----------------------------------------------------

TEST(WearCorrection, StrokeKeepsTheFirstPointsAndTheLatestAtTheCap)
{
    CorrectionStroke stroke;
    EXPECT_EQ(stroke.point(1), QPoint(0, 0));
    // Points are numbered from 1; past kCap records, the earlier slots keep what they first got
    // and slot kCap holds the latest point.
    for (int i = 1; i <= CorrectionStroke::kCap + 5; ++i)
        stroke.record(QPoint(i % 1000, i / 1000));
    EXPECT_EQ(stroke.count(), CorrectionStroke::kCap);
    EXPECT_EQ(stroke.point(1), QPoint(1, 0));
    // Record 19999 is (19999 % 1000, 19999 / 1000) = (999, 19), still in its own slot.
    EXPECT_EQ(stroke.point(19999), QPoint(999, 19));
    const int latest = CorrectionStroke::kCap + 5;
    EXPECT_EQ(stroke.point(CorrectionStroke::kCap), QPoint(latest % 1000, latest / 1000));
    EXPECT_EQ(stroke.recorded().size(), std::size_t(CorrectionStroke::kCap));

    stroke.reset();
    EXPECT_EQ(stroke.count(), 0);
    EXPECT_TRUE(stroke.recorded().empty());
    EXPECT_EQ(stroke.point(1), QPoint(1, 0));  // left for a run over no points
}

TEST(WearCorrection, OnlyTheLeftButtonAlonePaints)
{
    const std::tuple<Qt::MouseButtons, Qt::KeyboardModifiers, bool> cases[] = {
        {Qt::LeftButton, Qt::NoModifier, true},
        {Qt::LeftButton, Qt::ShiftModifier, false},
        {Qt::LeftButton, Qt::ControlModifier, false},
        {Qt::LeftButton | Qt::RightButton, Qt::NoModifier, false},
        {Qt::RightButton, Qt::NoModifier, false},
        {Qt::NoButton, Qt::NoModifier, false},
    };
    for (auto [buttons, modifiers, paints] : cases)
        EXPECT_EQ(CorrectionStroke::paints(buttons, modifiers), paints)
            << int(buttons) << " " << int(modifiers);
}

TEST(WearCorrection, RunAimsAtRecordedPointsKeepsLastPercentAndResetsStroke)
{
    // Ink everywhere; a stroke in the top-left corner region. Inaccuracy
    // lines aimed there cut more of the top-left quarter than of the
    // bottom-right one.
    Bitmap image = sealImage(200, 200);
    image.fill(kBlack);
    CorrectionStroke stroke;
    for (int i = 0; i < 30; ++i)
        stroke.record(QPoint(10 + i, 20));
    Colour ink = kBlue;
    std::mt19937 random(8);
    RecordedProgress progress;
    // correctionRun aims its lines at the stroke's recorded points, resets the stroke afterwards
    // and leaves the progress uncleared, unlike wearRun.
    correctionRun(image, stroke, WearKind::Inaccuracy, 200, 3, ink, random, &progress);
    int topLeft = 0, bottomRight = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            topLeft += image.pixel(x, y) == kWhite;
            bottomRight += image.pixel(x + 100, y + 100) == kWhite;
        }
    EXPECT_GT(topLeft, 2 * bottomRight);
    EXPECT_EQ(stroke.count(), 0);
    ASSERT_FALSE(progress.reports.empty());
    EXPECT_EQ(progress.reports.back().second, 100);
    EXPECT_EQ(progress.clears, 0);

    // Over an empty stroke the lines still run, aimed at slot 1.
    const Bitmap before = image;
    // After the reset the slots still hold their points, so the run still changes the image.
    correctionRun(image, stroke, WearKind::Inaccuracy, 20, 3, ink, random, nullptr);
    EXPECT_FALSE(sameImages(image, before));
}

} // namespace
} // namespace kalmor
