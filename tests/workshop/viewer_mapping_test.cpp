#include "raster/raster_surface.h"
#include "workshop/viewer_mapping.h"

#include <gtest/gtest.h>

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
            EXPECT_EQ(viewerToImage(imageToViewer(image, QSize(side, side), window), QSize(side, side), window), image)
                << "side " << side << " viewer " << v;
        }
    }
    ViewWindow zoomed;
    zoomed.zoomed = true;
    zoomed.scroll = {400, 300};
    EXPECT_EQ(imageToViewer(QPoint(450, 310), QSize(1000, 1000), zoomed), QPoint(50, 10));
}

TEST(ViewerMapping, ScrollRangeStartAndCentre)
{
    struct Case {
        int resolution, maximum, start, centred;
    };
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
        resetViewWindow(window, c.resolution);
        EXPECT_EQ(window.maximum, c.maximum);
        EXPECT_EQ(window.scroll, QPoint(c.start, c.start));
        EXPECT_TRUE(window.zoomed);  // the zoom itself outlives a creation
    }
}

class ShowImage : public ::testing::Test {
protected:
    void SetUp() override { image.fill(kBackground); }
    Bitmap image {1000, 1000, PixelDepth::Rgb565};
    Bitmap view;
};

TEST_F(ShowImage, UnzoomedReductionKeepsAOnePixelStrokeOfInk)
{
    for (int y = 0; y < 1000; ++y)
        image.setPixel(503, y, 0);  // thinner than the reduction's step
    ViewWindow window;
    showImage(image, window, view);
    ASSERT_EQ(view.width(), kViewSide);
    ASSERT_EQ(view.height(), kViewSide);
    EXPECT_EQ(view.pixel(100, 0), 0u);
    EXPECT_EQ(view.pixel(100, 199), 0u);
    EXPECT_EQ(view.pixel(99, 50), kWhite);
    EXPECT_EQ(view.pixel(101, 50), kWhite);
}

TEST_F(ShowImage, ZoomedCopiesTheScrolledWindowOneToOne)
{
    image.setPixel(400, 400, rgb(255, 0, 0));
    image.setPixel(599, 599, rgb(0, 0, 255));
    image.setPixel(600, 600, 0);  // just outside the window
    ViewWindow window;
    window.zoomed = true;
    window.scroll = {400, 400};
    showImage(image, window, view);
    EXPECT_EQ(view.pixel(0, 0), image.pixel(400, 400));
    EXPECT_EQ(view.pixel(199, 199), image.pixel(599, 599));
    EXPECT_EQ(view.pixel(1, 1), kWhite);
    int ink = 0;
    for (int y = 0; y < kViewSide; ++y)
        for (int x = 0; x < kViewSide; ++x)
            ink += view.pixel(x, y) != kWhite;
    EXPECT_EQ(ink, 2);
}

TEST_F(ShowImage, AViewIsReusedAndClearedBetweenCalls)
{
    ViewWindow window;
    image.fill(0);
    showImage(image, window, view);
    EXPECT_EQ(view.pixel(10, 10), 0u);
    Bitmap small(250, 250, PixelDepth::Rgb565);
    small.setPixel(249, 249, 0);
    showImage(small, window, view);
    EXPECT_EQ(view.pixel(10, 10), kWhite);
    EXPECT_EQ(view.pixel(199, 199), 0u);
}

} // namespace
} // namespace kalmor
