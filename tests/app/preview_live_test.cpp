/*
 * Tests LivePreview against its real PreviewWindow and a start-up DesignDocument held by the
 * fixture, with a plain widget shown at a fixed geometry as its owner. setButtonDown shows or
 * hides the preview and mirrors that in document.design.previewVisible, and it refuses to show
 * when the design has no outline. A debounce round redraws only while the design asks for a
 * preview and the window is visible. Redraws are counted through the window's redrawn signal and
 * close-box releases through released, and the bitmap's pixels show which document was drawn.
 */
#include "app/live_preview.h"
#include "app/preview_window.h"
#include "model/design_document.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

// Gives gtest a readable form of QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kalmor {
namespace {

// Counts the pixels exactly equal to colour by scanning every row and column.
int pixelsOf(const Bitmap& bitmap, Colour colour)
{
    int n = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            n += bitmap.pixel(x, y) == colour;
    }
    return n;
}

bool anyPixelNot(const Bitmap& bitmap, Colour colour)
{
    // True when at least one pixel differs; for an all-white 140 x 140 bitmap the count is 19600,
    // equal to the area, so the result is false.
    return pixelsOf(bitmap, colour) < bitmap.width() * bitmap.height();
}

// The main window as the preview sees it: a shown top-level window, in
// place before the preview is made.
struct MainWindowStandIn : QWidget {
    MainWindowStandIn()
    {
        // A fixed geometry, so the preview's x position can be checked against this widget's right
        // frame edge.
        setGeometry(200, 100, 400, 300);
        show();
    }
};

struct PreviewLiveTest : ::testing::Test {
    // Runs one round of the debounce to its end.
    bool editAndWaitForDue()
    {
        // The spy is made before showr, so an early due() is not missed; wait returns false after
        // five seconds without one.
        QSignalSpy due(&live.debounce(), &PreviewDebounce::due);
        live.showr();
        return due.wait(5000);
    }

    // Members are built in order: document and main come before live, which takes both, and the
    // spies come after the live preview they observe.
    DesignDocument document = startupDocument();
    MainWindowStandIn main;
    LivePreview live {document, &main};
    QSignalSpy redrawn {live.window(), &PreviewWindow::redrawn};
    QSignalSpy released {&live, &LivePreview::released};
};

TEST_F(PreviewLiveTest, PressingShowsBesideMainWindowAndDrawsAtOnce)
{
    PreviewWindow* window = live.window();
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(live.parent(), &main);

    QString refusal;
    ASSERT_TRUE(live.setButtonDown(true, &refusal));
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_TRUE(document.design.previewVisible);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(redrawn.count(), 1);
    // The window's opening size, in the screen's device pixels.
    const int side = int(std::lround(140 * window->devicePixelRatioF()));
    EXPECT_EQ(window->bitmap().width(), side);
    EXPECT_EQ(window->bitmap().height(), side);
    EXPECT_TRUE(anyPixelNot(window->bitmap(), kWhite));
    const QRect m = main.frameGeometry();
    // The preview opens flush against the main window's frame, at its x plus its frame width.
    EXPECT_EQ(window->x(), m.x() + m.width());

    ASSERT_TRUE(live.setButtonDown(false, &refusal));
    EXPECT_FALSE(document.design.previewVisible);
    EXPECT_TRUE(window->isHidden());
    // Releasing the button hides the window without emitting released.
    EXPECT_EQ(released.count(), 0) << "only the close box reports a release";
}

TEST_F(PreviewLiveTest, RefusesWithoutOutlineAndChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(SealDesign&)> loseOutline;
    };
    const Case cases[] = {
        {"circle still following the pointer", [](SealDesign& d) { d.shapePlaced = false; }},
        {"rectangle still following the pointer",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Rectangle;
             d.shapePlaced = false;
         }},
        {"polyline of one rubber-band segment",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Polyline;
             d.segmentCount = 1;
             d.polylineRubberBand = true;
         }},
        {"polyline with no segments",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Polyline;
             d.segmentCount = 0;
         }},
    };
    // Each way of losing the outline is tried with the preview hidden and with it shown, starting
    // each time from a fresh document.
    for (const Case& c : cases) {
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", preview shown" : ", preview hidden"));
            document = startupDocument();
            // Sets the starting state while the outline is still present.
            ASSERT_TRUE(live.setButtonDown(shown, nullptr));
            // Clears the redraw caused by showing, so only a redraw after the refusal would count.
            redrawn.clear();
            c.loseOutline(document.design);

            QString refusal;
            EXPECT_FALSE(live.setButtonDown(true, &refusal));
            // The refusal text comes back through the out parameter, while the flag and the window
            // keep their earlier state.
            EXPECT_EQ(refusal, QStringLiteral("Установите форму!"));
            EXPECT_EQ(document.design.previewVisible, shown);
            EXPECT_EQ(live.window()->isVisible(), shown);
            EXPECT_EQ(redrawn.count(), 0);

            // Putting the window away needs no outline.
            EXPECT_TRUE(live.setButtonDown(false, &refusal));
            EXPECT_FALSE(live.window()->isVisible());
            EXPECT_FALSE(document.design.previewVisible);
        }
    }
}

TEST_F(PreviewLiveTest, NothingIsDrawnWhileHidden)
{
    // The design does not ask for a preview.
    ASSERT_TRUE(editAndWaitForDue());
    EXPECT_EQ(redrawn.count(), 0);

    // The design asks for one, but the window was closed.
    ASSERT_TRUE(live.setButtonDown(true, nullptr));
    // Closing leaves previewVisible set, so only the hidden window stops this redraw.
    live.window()->close();
    redrawn.clear();
    ASSERT_TRUE(editAndWaitForDue());
    EXPECT_EQ(redrawn.count(), 0);

    // The window is shown but the design no longer asks.
    ASSERT_TRUE(live.setButtonDown(true, nullptr));
    // The reverse case: the window is visible, but the flag is cleared directly in the document.
    document.design.previewVisible = false;
    redrawn.clear();
    ASSERT_TRUE(editAndWaitForDue());
    EXPECT_EQ(redrawn.count(), 0);

    document.design.previewVisible = true;
    // With both conditions restored, one round draws exactly once.
    ASSERT_TRUE(editAndWaitForDue());
    EXPECT_EQ(redrawn.count(), 1);
}

TEST_F(PreviewLiveTest, CloseBoxReleasesButtonAndPressingAgainRedraws)
{
    ASSERT_TRUE(live.setButtonDown(true, nullptr));
    redrawn.clear();

    live.window()->close();
    // The close box reports one release.
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(live.window()->isHidden());
    EXPECT_TRUE(document.design.previewVisible) << "closing is not the button";

    ASSERT_TRUE(live.setButtonDown(true, nullptr));
    EXPECT_TRUE(live.window()->isVisible());
    // Pressing again draws at once, without waiting for the debounce, and emits no further
    // release.
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

// The main window replaces its document by assignment on open and on "new
// seal"; the preview must draw what is there now.
TEST_F(PreviewLiveTest, DrawsTheDocumentAfterItIsReplaced)
{
    ASSERT_TRUE(live.setButtonDown(true, nullptr));
    constexpr Colour red = rgb(255, 0, 0);
    EXPECT_EQ(pixelsOf(live.window()->bitmap(), red), 0);

    DesignDocument opened = startupDocument();
    opened.design.inkColor = red;
    opened.design.previewVisible = true;
    // The document is replaced by assignment into the same object, and the next due() has to draw
    // the new ink colour.
    document = opened;
    ASSERT_TRUE(editAndWaitForDue());
    EXPECT_GT(pixelsOf(live.window()->bitmap(), red), 0);

    DesignDocument withoutOutline = startupDocument();
    withoutOutline.design.shapePlaced = false;
    document = withoutOutline;
    QString refusal;
    // The refusal also follows the replaced document: its unplaced shape is seen at once.
    EXPECT_FALSE(live.setButtonDown(true, &refusal));
    EXPECT_FALSE(refusal.isEmpty());
}

} // namespace
} // namespace kalmor
