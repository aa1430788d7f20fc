/*
 * Pins down the arithmetic that maps pointer positions in the viewer to pixels of a square image
 * and back, the scroll window of the zoomed view, and the reduced picture that showImage draws.
 * Unzoomed, a device position d maps to d × resolution / (side × ratio), truncated. Zoomed, one
 * device pixel is one image pixel, offset by the scroll. A ViewWindow carries zoom, scroll,
 * maximum and side; resetViewWindow and resizeViewWindow recompute maximum and scroll from the
 * image resolution and the view side, which defaults to 200. showImage draws into a view bitmap
 * that callers keep and pass back on each call.
 */
#include "raster/raster_surface.h"
#include "workshop/viewer_mapping.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kalmor {
namespace {

TEST(ViewerMapping, ViewerPointsMapToImagePoints)
{
    struct Case {
        QPoint viewer;
        int side;
        bool zoomed;
        QPoint scroll;
        QPoint expected;
    };
    // Unzoomed cases use the default scale, where 100 × 1000 / 201 truncates to 497; zoomed cases
    // add the scroll, so 100 + 400 gives 500.
    const Case cases[] = {
        {{100, 100}, 1000, false, {}, {497, 497}},
        {{100, 100}, 1000, true, {400, 400}, {500, 500}},
        {{0, 0}, 1000, false, {}, {0, 0}},
        {{200, 200}, 1000, false, {}, {995, 995}},  // the last viewer pixel stays inside
        {{200, 0}, 250, false, {}, {248, 0}},
        {{0, 199}, 2800, true, {0, 2600}, {0, 2799}},
        {{10, 20}, 250, true, {25, 25}, {35, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer.x() << "," << c.viewer.y() << " side " << c.side
                                        << (c.zoomed ? " zoomed" : ""));
        ViewWindow window;
        window.zoomed = c.zoomed;
        window.scroll = c.scroll;
        EXPECT_EQ(viewerToImage(c.viewer, QSize(c.side, c.side), window), c.expected);
    }
}

TEST(ViewerMapping, MarksLandOnTheViewerPixelThatMapsBack)
{
    for (const int side : {250, 1000, 2800}) {
        ViewWindow window;
        for (const int v : {0, 1, 57, 100, 200}) {
            const QPoint image = viewerToImage(QPoint(v, v), QSize(side, side), window);
            // Image to viewer and back must return the same image point, even though several image
            // pixels share one viewer pixel when the image is larger than the view.
            EXPECT_EQ(viewerToImage(imageToViewer(image, QSize(side, side), window), QSize(side, side), window), image)
                << "side " << side << " viewer " << v;
        }
    }
    ViewWindow zoomed;
    zoomed.zoomed = true;
    zoomed.scroll = {400, 300};
    // Zoomed, image to viewer only subtracts the scroll: 450 − 400 and 310 − 300.
    EXPECT_EQ(imageToViewer(QPoint(450, 310), QSize(1000, 1000), zoomed), QPoint(50, 10));
}

TEST(ViewerMapping, ScrollRangeStartAndCentre)
{
    struct Case {
        int resolution, maximum, start, centred;
    };
    // Maximum is the resolution less the default side of 200, and start and centre are half of it,
    // truncated: 251 gives 51, then 25.
    const Case cases[] = {
        {250, 50, 25, 25},
        {1000, 800, 400, 400},
        {2800, 2600, 1300, 1300},
        {251, 51, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        EXPECT_EQ(scrollMaximum(c.resolution), c.maximum);
        EXPECT_EQ(scrollStart(c.resolution), c.start);
        EXPECT_EQ(centredScroll(c.maximum), c.centred);
        ViewWindow window;
        window.zoomed = true;
        window.scroll = {3, 7};
        // Reset recomputes maximum and scroll from the resolution but leaves the zoom flag as it
        // was.
        resetViewWindow(window, c.resolution);
        EXPECT_EQ(window.maximum, c.maximum);
        EXPECT_EQ(window.scroll, QPoint(c.start, c.start));
        EXPECT_TRUE(window.zoomed);  // the zoom itself outlives a creation
    }
}

TEST(ViewerMapping, LargerViewersAndDenserScreensMapWhatTheyShow)
{
    struct Case {
        QPointF viewer;
        ViewerScale scale;
        bool zoomed;
        QPoint scroll;
        QPoint expected;
    };
    // The logical position is multiplied by the ratio and divided into side × ratio parts: 100.5 ×
    // 2 = 201, and 201 × 1000 / 402 = 500, while 100 × 2 = 200 gives 497.
    const Case cases[] = {
        {{200, 200}, {401, 1}, false, {}, {498, 498}},    // 200 × 1000 / 401
        {{400, 0}, {401, 1}, false, {}, {997, 0}},
        {{100.5, 100}, {201, 2}, false, {}, {500, 497}},  // half a logical pixel is a device pixel
        {{10, 10.5}, {201, 2}, true, {400, 400}, {420, 421}},
        {{199.5, 199.5}, {201, 2}, true, {0, 0}, {399, 399}},
        {{10, 10}, {201, 1.5}, true, {0, 0}, {15, 15}},
        {{550, 550}, {601, 1}, true, {100, 200}, {650, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer.x() << "," << c.viewer.y() << " viewer " << c.scale.side
                                        << " ratio " << c.scale.ratio << (c.zoomed ? " zoomed" : ""));
        ViewWindow window;
        window.zoomed = c.zoomed;
        window.scroll = c.scroll;
        EXPECT_EQ(viewerToImage(c.viewer, QSize(1000, 1000), window, c.scale), c.expected);
    }
}

// A mark is drawn on a device pixel of the viewer; the pointer over that
// pixel must map back to the marked image point.
TEST(ViewerMapping, MarksOnDevicePixelsMapBackAtAnySizeAndRatio)
{
    const QSize image(1000, 1000);
    for (const ViewerScale scale : {ViewerScale {401, 1}, ViewerScale {201, 2}, ViewerScale {301, 1.5}}) {
        for (const bool zoomed : {false, true}) {
            ViewWindow window;
            window.zoomed = zoomed;
            window.scroll = {300, 200};
            for (const int device : {0, 1, 57, 299, 399}) {
                SCOPED_TRACE(testing::Message() << scale.side << " ratio " << scale.ratio << " device " << device
                                                << (zoomed ? " zoomed" : ""));
                // Start from a device pixel, turn it into logical coordinates and take the image
                // point it shows; imageToViewer gives device coordinates, which are divided by the
                // ratio again before mapping back.
                const QPoint marked = viewerToImage(QPointF(device, device) / scale.ratio, image, window, scale);
                const QPointF back = QPointF(imageToViewer(marked, image, window, scale)) / scale.ratio;
                EXPECT_EQ(viewerToImage(back, image, window, scale), marked);
            }
        }
    }
}

TEST(ViewerMapping, ViewSideAndWindowFollowTheViewer)
{
    struct Case {
        ViewerScale scale;
        int viewSide;
    };
    // The view side is (side − 1) × ratio device pixels: 201 at ratio 1.5 gives 300.
    for (const Case c : {Case {{201, 1}, 200}, Case {{201, 2}, 400}, Case {{401, 1}, 400}, Case {{201, 1.5}, 300}})
        EXPECT_EQ(viewSideOf(c.scale), c.viewSide) << c.scale.side << " ratio " << c.scale.ratio;

    struct Range {
        int resolution, side, maximum, start, centred;
    };
    // With an explicit view side, the maximum is the resolution less that side, floored at zero,
    // so a 250 image in a 400 view cannot scroll.
    for (const Range r : {Range {1000, 400, 600, 300, 300}, Range {2800, 400, 2400, 1200, 1200},
                          Range {250, 400, 0, 0, 0}, Range {251, 301, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << r.resolution << " side " << r.side);
        EXPECT_EQ(scrollMaximum(r.resolution, r.side), r.maximum);
        EXPECT_EQ(scrollStart(r.resolution, r.side), r.start);
        EXPECT_EQ(centredScroll(r.maximum, r.side), r.centred);
        ViewWindow window;
        window.side = r.side;
        resetViewWindow(window, r.resolution);
        EXPECT_EQ(window.maximum, r.maximum);
        EXPECT_EQ(window.scroll, QPoint(r.start, r.start));
    }
}

TEST(ViewerMapping, AResizedWindowKeepsItsCentreWithinTheImage)
{
    ViewWindow window;
    window.zoomed = true;
    resetViewWindow(window, 1000);
    window.scroll = {400, 100};
    // The resize keeps the view's centre: at side 200 it was (500, 200); at side 400 that needs
    // scroll (500 − 200, 200 − 200) = (300, 0).
    resizeViewWindow(window, 1000, 400);
    EXPECT_EQ(window.side, 400);
    EXPECT_EQ(window.maximum, 600);
    EXPECT_EQ(window.scroll, QPoint(300, 0));  // the centre stays at 500 across, goes to 200 down
    resizeViewWindow(window, 1000, 200);
    // Shrinking back to 200 around the same centre gives (400, 100) again.
    EXPECT_EQ(window.scroll, QPoint(400, 100));
    resizeViewWindow(window, 1000, 1200);  // wider than the image: from its corner
    EXPECT_EQ(window.maximum, 0);
    // A view larger than the image has maximum 0, and its scroll goes back to the corner.
    EXPECT_EQ(window.scroll, QPoint(0, 0));
    EXPECT_TRUE(window.zoomed);
}

// The mean of each channel over a whole bitmap, 0..255.
struct Means {
    double red = 0, green = 0, blue = 0;
};
Means meansOf(const Bitmap& b)
{
    Means m;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Colour c = b.pixel(x, y);
            m.red += redOf(c);
            m.green += greenOf(c);
            m.blue += blueOf(c);
        }
    }
    // The sums are divided by the pixel count as a double, which gives fractional means such as
    // 127.5.
    const double n = double(b.width()) * b.height();
    return {m.red / n, m.green / n, m.blue / n};
}

// The reduced view is as light as the image: ink that covers half of an
// area shows as mid grey, not as solid ink, and a negative keeps its colours.
TEST(ShowImage, TheUnzoomedViewAveragesWhatItReduces)
{
    constexpr Colour kYellow = rgb(255, 255, 0);
    struct Case {
        const char* name;
        Colour (*pixel)(int x, int y);
        Means expected;
    };
    // Expected means follow from the share of ink: one column in four blue leaves red and green at
    // 3/4 × 255 = 191.25, and one yellow column in four gives 63.75.
    const Case cases[] = {
        {"empty", [](int, int) { return kBackground; }, {255, 255, 255}},
        {"full ink", [](int, int) { return Colour(0); }, {0, 0, 0}},
        {"checkerboard", [](int x, int y) { return (x + y) % 2 ? kWhite : Colour(0); }, {127.5, 127.5, 127.5}},
        {"blue stripes", [](int x, int) { return x % 4 ? kWhite : rgb(0, 0, 255); }, {191.25, 191.25, 255}},
        // "Негатив": yellow strokes on black.
        {"negative", [](int x, int) { return x % 4 ? Colour(0) : kYellow; }, {63.75, 63.75, 0}},
    };
    struct Sides {
        int image, view;
    };
    for (const Case& c : cases) {
        // Image to view ratios of 5, 7 and 10/3 cover both whole and fractional reductions.
        for (const Sides s : {Sides {1000, 200}, Sides {2800, 400}, Sides {1000, 300}}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << s.image << " into " << s.view);
            // The patterns repeat every two rows: those two are copied down.
            Bitmap image(s.image, s.image, PixelDepth::Rgb565);
            // Only rows 0 and 1 are drawn pixel by pixel; every later row is copied from one of
            // them.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < s.image; ++x)
                    image.setPixel(x, y, c.pixel(x, y));
            for (int y = 2; y < s.image; ++y)
                std::memcpy(image.image().scanLine(y), image.image().constScanLine(y % 2), size_t(2 * s.image));
            ViewWindow window;
            // The view bitmap comes out with the window's side as its width and height.
            window.side = s.view;
            Bitmap view;
            showImage(image, window, view);
            ASSERT_EQ(view.width(), s.view);
            ASSERT_EQ(view.height(), s.view);
            const Means m = meansOf(view);
            EXPECT_NEAR(m.red, c.expected.red, 1);
            EXPECT_NEAR(m.green, c.expected.green, 1);
            EXPECT_NEAR(m.blue, c.expected.blue, 1);
        }
    }
}

class ShowImageOf1000 : public ::testing::Test {
protected:
    // The fixture image starts as the render background, which the view shows as white.
    void SetUp() override { image.fill(kBackground); }
    Bitmap image {1000, 1000, PixelDepth::Rgb565};
    Bitmap view;
};

TEST_F(ShowImageOf1000, AThinStrokeShowsAsLighterInkWhereItLies)
{
    for (int y = 0; y < 1000; ++y)
        image.setPixel(503, y, 0);  // one pixel of the five that view pixel 100 takes
    ViewWindow window;
    showImage(image, window, view);
    ASSERT_EQ(view.width(), kViewSide);
    ASSERT_EQ(view.height(), kViewSide);
    // One ink column among the five, 500..504, that view column 100 covers leaves 4/5 white, 204
    // per channel, on every row.
    EXPECT_EQ(view.pixel(100, 0), rgb(204, 204, 204));
    EXPECT_EQ(view.pixel(100, 199), rgb(204, 204, 204));
    EXPECT_EQ(view.pixel(99, 50), kWhite);
    EXPECT_EQ(view.pixel(101, 50), kWhite);
}

TEST_F(ShowImageOf1000, ZoomedCopiesTheScrolledWindowOneToOne)
{
    image.setPixel(400, 400, rgb(255, 0, 0));
    image.setPixel(599, 599, rgb(0, 0, 255));
    image.setPixel(600, 600, 0);  // just outside the window
    ViewWindow window;
    window.zoomed = true;
    // With the default side of 200, scroll 400 shows image pixels 400..599 on both axes.
    window.scroll = {400, 400};
    showImage(image, window, view);
    EXPECT_EQ(view.pixel(0, 0), image.pixel(400, 400));
    EXPECT_EQ(view.pixel(199, 199), image.pixel(599, 599));
    EXPECT_EQ(view.pixel(1, 1), kWhite);
    int ink = 0;
    for (int y = 0; y < kViewSide; ++y)
        for (int x = 0; x < kViewSide; ++x)
            ink += view.pixel(x, y) != kWhite;
    // Only the two marks inside the window show as ink; the black pixel at 600 lies outside it.
    EXPECT_EQ(ink, 2);

    // A larger window shows more of the image, and white beyond its edge.
    window.side = 500;
    // Side 500 at scroll 599 spans image 599..1098: view pixel 1 is image 600, and from view pixel
    // 401 on, past column 999, the view is white.
    window.scroll = {599, 599};
    showImage(image, window, view);
    ASSERT_EQ(view.width(), 500);
    EXPECT_EQ(view.pixel(0, 0), image.pixel(599, 599));
    EXPECT_EQ(view.pixel(1, 1), 0u);
    EXPECT_EQ(view.pixel(401, 401), kWhite);
    EXPECT_EQ(view.pixel(499, 499), kWhite);
}

TEST_F(ShowImageOf1000, AViewIsReusedAndClearedBetweenCalls)
{
    ViewWindow window;
    image.fill(0);
    showImage(image, window, view);
    EXPECT_EQ(view.pixel(10, 10), 0u);
    // The buffer's address is kept to check that the next call draws into the same storage.
    const uchar* pixels = view.image().constBits();
    Bitmap small(250, 250, PixelDepth::Rgb565);
    small.setPixel(249, 249, 0);
    // A 250 image in a 200 view: view pixel 199 covers image pixels 248..249 on each axis, so one
    // black pixel in four leaves 3/4 white.
    showImage(small, window, view);
    EXPECT_EQ(view.image().constBits(), pixels);
    EXPECT_EQ(view.pixel(10, 10), kWhite);
    EXPECT_EQ(view.pixel(199, 199), rgb(191, 191, 191));  // a quarter of a 2 × 2 run is ink
    window.zoomed = true;
    window.scroll = {0, 0};
    // A null image in a zoomed view leaves the view white where the earlier call had drawn.
    showImage(Bitmap(), window, view);
    EXPECT_EQ(view.pixel(199, 199), kWhite);
}

} // namespace
} // namespace kalmor
