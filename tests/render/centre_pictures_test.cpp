#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/design_document.h"
#include "model/seal_design.h"
#include "render/centre_pictures.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kRedInk = rgb(255, 0, 0);

Bitmap solidMask(int w, int h)
{
    Bitmap mask(w, h, PixelDepth::Mono1);
    mask.fill(0);
    return mask;
}

// A design with only centre picture n enabled, its mask given, fixed size
// unless auto size is asked for; the render state of a 1000-pixel target
// with a 40 mm form (25 pixels per mm), 20 mm inner radius and 5 mm inset.
struct CentreFixture {
    SealDesign design;
    RenderState state;
    Bitmap target = backgroundTarget(1000);

    CentreFixture()
    {
        design.formSizeMm = 40;
        design.innerRadiusMm = 20.0;
        design.centrePictureEnabled.fill(0);
        state = freshState();
        state.imageSizePx = 1000;
        state.imageCentreX = state.imageCentreY = 500;
        state.currentInset = 5.0;
    }

    void usePicture(int n, Bitmap mask, bool autoSize = false, int widthPct = 100, int heightPct = 100)
    {
        design.centrePictureEnabled[n] = 1;
        design.centrePictureAutoSize[n] = autoSize;
        design.centrePictureInts[n + kCentreWidthPct] = widthPct;
        design.centrePictureInts[n + kCentreHeightPct] = heightPct;
        design.pictures.centrePicture(n) = std::move(mask);
    }

    void draw(RenderProgress* progress = nullptr)
    {
        RasterMarks marks(target);
        putpicture(design, state, marks, progress);
    }
};

// The box of pixels that differ from the background.
QRect inkBox(const Bitmap& b)
{
    QRect box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kBackground)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(CentrePictures, AutoSizeFollowsTheFreeSpaceInsideTheBands)
{
    // 2 x (20 - 5) mm = 30 mm = 750 pixels; 90 % of it is 675, centred.
    CentreFixture f;
    f.usePicture(1, solidMask(125, 125), true, 90, 90);
    const CentrePicturePlacement place = placeCentrePicture(f.design, f.state, QSize(f.target.width(), f.target.height()), 1);
    EXPECT_EQ(place.width, 675);
    EXPECT_EQ(place.height, 675);

    f.draw();
    EXPECT_EQ(inkBox(f.target), QRect(500 - 337, 500 - 337, 675, 675));
    EXPECT_EQ(f.target.pixel(500, 500), Colour(0));
}

TEST(CentrePictures, FixedSizeUsesTheMaskPixelsAtAnyResolution)
{
    for (int side : {1000, 140}) {
        CentreFixture f;
        f.target = backgroundTarget(side);
        f.state.imageSizePx = side;
        f.state.imageCentreX = f.state.imageCentreY = side / 2;
        f.usePicture(1, solidMask(125, 125));
        f.draw();
        const QRect expected = QRect(side / 2 - 62, side / 2 - 62, 125, 125) & QRect(0, 0, side, side);
        EXPECT_EQ(inkBox(f.target), expected) << side;
    }

    // Percentages truncate: 125 x 50 % = 62, 125 x 33 % = 41.
    CentreFixture f;
    f.usePicture(1, solidMask(125, 125), false, 50, 33);
    const CentrePicturePlacement place = placeCentrePicture(f.design, f.state, QSize(f.target.width(), f.target.height()), 1);
    EXPECT_EQ(place.width, 62);
    EXPECT_EQ(place.height, 41);
}

TEST(CentrePictures, OffsetsMoveTheMiddleRightAndDown)
{
    // +10 mm X and -5 mm Y: 250 pixels right and 125 up.
    CentreFixture f;
    f.usePicture(1, solidMask(20, 10));
    f.design.centrePictureOffset[1 + kCentreOffsetX] = 10.0;
    f.design.centrePictureOffset[1 + kCentreOffsetY] = -5.0;
    f.draw();
    EXPECT_EQ(inkBox(f.target), QRect(750 - 10, 375 - 5, 20, 10));
}

TEST(CentrePictures, TintIsThePictureColourOrTheInk)
{
    struct Case {
        const char* name;
        Colour pictureColour;
        Colour ink;
        Colour drawn;  // kBackground: nothing drawn
    };
    const Case cases[] = {
        {"colour 0 takes the ink", 0, kBlue, kBlue},
        {"black ink", 0, 0, 0},
        {"own colour ignores the ink", kRedInk, kBlue, kRedInk},
        {"white draws nothing", kWhite, kBlue, kBackground},
    };
    for (const Case& c : cases) {
        for (PixelDepth depth : {PixelDepth::Rgb32, PixelDepth::Rgb565}) {
            CentreFixture f;
            f.target = Bitmap(1000, 1000, depth);
            f.target.fill(kBackground);
            const Colour background = f.target.pixel(0, 0);
            f.usePicture(1, solidMask(4, 4));
            f.design.centrePictureInts[1 + kCentreColour] = std::int32_t(c.pictureColour);
            f.design.inkColor = c.ink;
            f.draw();
            EXPECT_EQ(f.target.pixel(500, 500), c.drawn == kBackground ? background : c.drawn) << c.name;
            EXPECT_EQ(f.target.pixel(510, 500), background) << c.name;
        }
    }
}

TEST(CentrePictures, LaterPicturesCoverEarlierOnesOnlyWhereTheirMaskIsInk)
{
    // Picture 1: a solid red 4 x 4. Picture 2 on top: blue, its left half ink.
    //   picture 2      result
    //   ##..           bbrr
    //   ##..           bbrr
    CentreFixture f;
    f.usePicture(1, solidMask(4, 4));
    f.design.centrePictureInts[1 + kCentreColour] = std::int32_t(kRedInk);
    Bitmap half(4, 4, PixelDepth::Mono1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            half.setPixel(x, y, 0);
    f.usePicture(2, half);
    f.design.centrePictureInts[2 + kCentreColour] = std::int32_t(kBlue);
    f.draw();
    for (int y = 498; y < 502; ++y) {
        EXPECT_EQ(f.target.pixel(498, y), kBlue);
        EXPECT_EQ(f.target.pixel(499, y), kBlue);
        EXPECT_EQ(f.target.pixel(500, y), kRedInk);
        EXPECT_EQ(f.target.pixel(501, y), kRedInk);
    }
}

TEST(CentrePictures, ReducingKeepsInkThatMergesWithWhite)
{
    // Four mask pixels, one of them ink, shrink into one target pixel.
    CentreFixture f;
    Bitmap mask(4, 1, PixelDepth::Mono1);
    mask.setPixel(2, 0, 0);
    f.usePicture(1, mask, false, 25, 100);
    f.draw();
    EXPECT_EQ(inkBox(f.target), QRect(500, 500, 1, 1));
    EXPECT_EQ(f.target.pixel(500, 500), Colour(0));
}

TEST(CentrePictures, NoSizeDrawsNothing)
{
    const std::pair<int, int> percentages[] = {{0, 90}, {90, 0}, {-10, 90}, {-50, -50}};
    for (auto [w, h] : percentages) {
        for (bool autoSize : {false, true}) {
            CentreFixture f;
            f.usePicture(1, solidMask(125, 125), autoSize, w, h);
            f.draw();
            EXPECT_TRUE(inkBox(f.target).isEmpty()) << w << " x " << h << " auto " << autoSize;
        }
    }

    // Bands that took more than the inner radius leave no room, also when a
    // negative percentage meets the negative free space.
    for (int pct : {90, -50}) {
        CentreFixture f;
        f.state.currentInset = 25.0;
        f.usePicture(1, solidMask(125, 125), true, pct, pct);
        f.draw();
        EXPECT_TRUE(inkBox(f.target).isEmpty()) << pct;
    }
}

TEST(CentrePictures, HugeSizesScaleOnlyWhatTheTargetShows)
{
    // A 2 x 2 mask whose top-left pixel is ink, enlarged far past the target
    // with its middle on the target's centre: ink exactly up and left of it.
    Bitmap corner(2, 2, PixelDepth::Mono1);
    corner.setPixel(0, 0, 0);
    for (int pct : {99999 * 125, std::numeric_limits<std::int32_t>::max()}) {
        CentreFixture f;
        f.target = backgroundTarget(200);
        f.state.imageSizePx = 200;
        f.state.imageCentreX = f.state.imageCentreY = 100;
        f.usePicture(1, corner, true, pct, pct);
        const CentrePicturePlacement place = placeCentrePicture(f.design, f.state, QSize(f.target.width(), f.target.height()), 1);
        EXPECT_GT(place.width, 1'000'000) << pct;
        EXPECT_EQ(place.visible, QRect(0, 0, 200, 200)) << pct;

        f.draw();
        EXPECT_EQ(inkBox(f.target), QRect(0, 0, 100, 100)) << pct;
    }

    // Far off the target: nothing to scale at all.
    CentreFixture f;
    f.usePicture(1, solidMask(125, 125), false, 100, 100);
    f.design.centrePictureOffset[1 + kCentreOffsetX] = 1e12;
    EXPECT_TRUE(placeCentrePicture(f.design, f.state, QSize(f.target.width(), f.target.height()), 1).visible.isEmpty());
    f.draw();
    EXPECT_TRUE(inkBox(f.target).isEmpty());
}

TEST(CentrePictures, EnabledPictureWithoutMaskDrawsNothing)
{
    CentreFixture f;
    f.usePicture(1, Bitmap(), true, 90, 90);
    f.draw();
    EXPECT_TRUE(inkBox(f.target).isEmpty());
}

// A design file may bring any byte in the raw flag arrays; only 1 is set,
// as the centre tab's check boxes show it.
TEST(CentrePictures, EnabledAndAutoSizeTakeOnlyAByteOfOne)
{
    CentreFixture f;
    f.usePicture(1, solidMask(125, 125), true, 90, 90);
    f.design.centrePictureEnabled[1] = 2;
    f.draw();
    EXPECT_TRUE(inkBox(f.target).isEmpty());

    f.design.centrePictureEnabled[1] = 1;
    f.design.centrePictureAutoSize[1] = 2;  // not auto: the mask's own 125 x 90 %
    const CentrePicturePlacement place = placeCentrePicture(f.design, f.state, QSize(f.target.width(), f.target.height()), 1);
    EXPECT_EQ(place.width, 112);
    EXPECT_EQ(place.height, 112);
}

class RecordingProgress : public RenderProgress {
public:
    void report(const QString& prefix, int percent) override { reports.emplace_back(prefix, percent); }
    void clear() override {}
    std::vector<std::pair<QString, int>> reports;
};

TEST(CentrePictures, ProgressCountsEnabledPicturesInTheFinalImage)
{
    const QString prefix = QStringLiteral("Наложение центральных рисунков: ");
    CentreFixture f;
    f.design.pictures.statusPrefix = prefix;
    f.usePicture(2, solidMask(4, 4));
    f.usePicture(5, solidMask(4, 4));
    f.state.finalRender = true;
    RecordingProgress progress;
    f.draw(&progress);
    const std::vector<std::pair<QString, int>> expected{{prefix, 50}, {prefix, 100}};
    EXPECT_EQ(progress.reports, expected);
    EXPECT_EQ(f.state.progressTotal, 2);

    // The preview stays silent; with nothing enabled nothing is said either.
    CentreFixture preview;
    preview.usePicture(1, solidMask(4, 4));
    RecordingProgress silent;
    preview.draw(&silent);
    CentreFixture none;
    none.state.finalRender = true;
    none.draw(&silent);
    EXPECT_TRUE(silent.reports.empty());
}

TEST(CentrePictures, RenderDrawsThemInsideTheOutlineLineAndTheTextOverThem)
{
    // The start-up emblem fills the middle; the centre text comes after it.
    DesignDocument document = startupDocument();
    RenderState state;
    Bitmap withoutText(400, 400, PixelDepth::Rgb32);
    ASSERT_EQ(preview(document, state, withoutText, true), RenderOutcome::Drawn);
    EXPECT_EQ(withoutText.pixel(200, 200), Colour(0));
    EXPECT_NE(withoutText.pixel(200, 200 - 170), Colour(0));  // between the emblem and the frame

    CharFormat white;
    white.sizePt = 8;  // 4 mm, 40 pixels
    white.colour = kWhite;
    document.centreText = RichText({RichLine{{U'H', white}}});
    Bitmap withText(400, 400, PixelDepth::Rgb32);
    ASSERT_EQ(preview(document, state, withText, true), RenderOutcome::Drawn);
    int whitened = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (withText.pixel(x, y) == withoutText.pixel(x, y))
                continue;
            EXPECT_TRUE(std::abs(x - 200) < 40 && std::abs(y - 200) < 40) << x << ", " << y;
            whitened += withText.pixel(x, y) == kWhite && withoutText.pixel(x, y) == 0;
        }
    }
    EXPECT_GT(whitened, 0);

    document.design.centrePictureEnabled[1] = 0;
    document.centreText = RichText();
    ASSERT_EQ(preview(document, state, withText, true), RenderOutcome::Drawn);
    EXPECT_NE(withText.pixel(200, 200), Colour(0));
}

} // namespace
} // namespace kalmor
