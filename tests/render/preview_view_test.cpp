#include "render/preview_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace kalmor {
namespace {

TEST(PreviewSquare, CentredSquareOfTheSmallerSideInDevicePixels)
{
    struct Case {
        QSize client;
        double dpr;
        QRect square;
    };
    const Case cases[] = {
        {{140, 140}, 1.0, {0, 0, 140, 140}},
        {{300, 200}, 1.0, {50, 0, 200, 200}},
        {{200, 300}, 1.0, {0, 50, 200, 200}},
        {{301, 200}, 1.0, {50, 0, 200, 200}},
        // A doubled screen: twice the pixels, not the same ones enlarged.
        {{140, 140}, 2.0, {0, 0, 280, 280}},
        {{300, 200}, 2.0, {100, 0, 400, 400}},
        // Fractional ratios round the side, and the margins share the rest.
        {{301, 200}, 1.5, {76, 0, 300, 300}},
        {{100, 100}, 1.25, {0, 0, 125, 125}},
        {{101, 133}, 1.25, {0, 20, 126, 126}},
        // Never an empty bitmap.
        {{0, 0}, 1.0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.client.width() << " x " << c.client.height() << " at " << c.dpr);
        EXPECT_EQ(previewSquare(c.client, c.dpr), c.square);
    }
}

TEST(PreviewView, DrawnSideFollowsTheZoomUpToTheCap)
{
    struct Case {
        int square;
        double zoom;
        int drawn;
    };
    const Case cases[] = {
        {140, 1.0, 140},
        {140, 2.0, 280},
        {141, 1.5, 212},
        {140, 8.0, 1120},
        {600, 8.0, PreviewView::kMaxDrawnSide},
        // A square past the cap is still drawn at its own side.
        {5000, 1.0, 5000},
        {5000, 2.0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.square << " px at " << c.zoom << "x");
        PreviewView view;
        view.zoomAround(c.zoom, {});
        ASSERT_DOUBLE_EQ(view.zoom(), c.zoom);
        EXPECT_EQ(view.drawnSide(c.square), c.drawn);
    }
}

TEST(PreviewView, ZoomKeepsThePointUnderThePointerWithinLimits)
{
    struct Step {
        double factor;
        QPointF at;
        double zoom;
        QPointF offset;
    };
    const Step steps[] = {
        {2.0, {0.5, 0.5}, 2.0, {0.5, 0.5}},    // the centre stays the centre
        {2.0, {0.0, 0.0}, 4.0, {1.0, 1.0}},    // the corner under the pointer stays there
        {4.0, {1.0, 0.0}, 8.0, {3.0, 2.0}},    // held at 8x
        {0.25, {0.0, 1.0}, 2.0, {0.75, 0.0}},  // out again, the top edge held
        {0.1, {0.3, 0.7}, 1.0, {0.0, 0.0}},    // never below the whole seal
    };
    PreviewView view;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "x" << s.factor << " at " << s.at.x() << ", " << s.at.y());
        view.zoomAround(s.factor, s.at);
        EXPECT_DOUBLE_EQ(view.zoom(), s.zoom);
        EXPECT_DOUBLE_EQ(view.offset().x(), s.offset.x());
        EXPECT_DOUBLE_EQ(view.offset().y(), s.offset.y());
    }

    // Away from the edges the seal point under the pointer does not move.
    PreviewView free;
    free.zoomAround(3.0, {0.5, 0.5});
    const QPointF at(0.3, 0.6);
    const QPointF sealPoint = (free.offset() + at) / free.zoom();
    free.zoomAround(1.5, at);
    const QPointF after = (free.offset() + at) / free.zoom();
    EXPECT_NEAR(after.x(), sealPoint.x(), 1e-12);
    EXPECT_NEAR(after.y(), sealPoint.y(), 1e-12);
}

TEST(PreviewView, PanFollowsTheDragWithinTheSeal)
{
    struct Case {
        double zoom;
        QPointF delta;
        QPointF offset;
    };
    const Case cases[] = {
        {1.0, {0.2, -0.3}, {0.0, 0.0}},  // nothing to move while it fits
        {2.0, {0.2, -0.1}, {0.3, 0.6}},  // the seal follows the pointer
        {2.0, {1.0, -1.0}, {0.0, 1.0}},  // held at its edges
        {4.0, {-5.0, 5.0}, {3.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoom << "x by " << c.delta.x() << ", " << c.delta.y());
        PreviewView view;
        view.zoomAround(c.zoom, {0.5, 0.5});  // the middle of the seal in view
        view.panBy(c.delta);
        EXPECT_NEAR(view.offset().x(), c.offset.x(), 1e-12);
        EXPECT_NEAR(view.offset().y(), c.offset.y(), 1e-12);
    }

    PreviewView view;
    view.zoomAround(4.0, {1.0, 1.0});
    view.fit();
    EXPECT_TRUE(view.fits());
    EXPECT_EQ(view.offset(), QPointF());
}

TEST(PreviewView, VisibleSourceIsWholeDevicePixelsInsideTheBitmap)
{
    struct Case {
        int square;
        double zoom;
        QPointF at;
        QRectF source;
    };
    const Case cases[] = {
        {140, 1.0, {0.5, 0.5}, {0, 0, 140, 140}},
        {140, 2.0, {0.5, 0.5}, {70, 70, 140, 140}},
        {140, 2.0, {1.0, 1.0}, {140, 140, 140, 140}},
        // 211.5 rounds to 212; the last whole square still fits.
        {141, 1.5, {1.0, 1.0}, {71, 71, 141, 141}},
        // Past the cap the visible part is fewer pixels, enlarged.
        {600, 8.0, {1.0, 1.0}, {3584, 3584, 512, 512}},
        {600, 8.0, {0.0, 0.0}, {0, 0, 512, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.square << " px at " << c.zoom << "x");
        PreviewView view;
        view.zoomAround(c.zoom, c.at);
        EXPECT_EQ(view.visibleSource(c.square), c.source);
    }

    // Every zoom the wheel reaches, panned to the far corner, for squares
    // of odd and even sides: the part shown never leaves the bitmap.
    for (const int square : {100, 101, 137, 599, 600, 1080}) {
        PreviewView view;
        for (int notch = 0; notch < 6; ++notch) {
            view.zoomAround(wheelZoomFactor(120), {1.0, 1.0});
            const QRectF source = view.visibleSource(square);
            const int drawn = view.drawnSide(square);
            EXPECT_LE(source.right(), drawn) << square << " px at " << view.zoom() << "x";
            EXPECT_LE(source.bottom(), drawn) << square << " px at " << view.zoom() << "x";
            if (drawn < PreviewView::kMaxDrawnSide)
                EXPECT_EQ(source.width(), square) << "one bitmap pixel to a device pixel";
        }
    }
}

TEST(PreviewView, TwoWheelNotchesDoubleTheZoom)
{
    EXPECT_DOUBLE_EQ(wheelZoomFactor(240), 2.0);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(-240), 0.5);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(0), 1.0);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(120) * wheelZoomFactor(-120), 1.0);
}

} // namespace
} // namespace kalmor
