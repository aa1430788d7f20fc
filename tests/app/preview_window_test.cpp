#include "app/preview_window.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << " x " << s.height();
}

inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

namespace kalmor {
namespace {

// Where the preview's frame belongs: right of the main window's frame,
// centred on its height.
QPoint besideMainWindow(const QWidget& main, const PreviewWindow& preview)
{
    const QRect m = main.frameGeometry();
    return {m.x() + m.width(), m.y() + m.height() / 2 - preview.frameGeometry().height() / 2};
}

bool anyPixelNot(const Bitmap& bitmap, Colour colour)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) != colour)
                return true;
        }
    }
    return false;
}

// The seal as the core draws it into a bitmap of side device pixels.
Bitmap sealAt(const DesignDocument& document, int side)
{
    DesignDocument copy = document;
    RenderState state;
    Bitmap bitmap(side, side, PixelDepth::Rgb565);
    preview(copy, state, bitmap, false);
    return bitmap;
}

// What the image area shows, in device pixels.
QImage shownImage(const PreviewWindow& preview)
{
    return preview.imageArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether shown holds part of bitmap, from its pixel (fromX, fromY), at
// (atX, atY), one device pixel to a bitmap pixel.
bool showsPart(const QImage& shown, int atX, int atY, const Bitmap& bitmap, int fromX, int fromY, int side)
{
    const QImage drawn = bitmap.image().convertToFormat(QImage::Format_RGB32);
    return shown.copy(atX, atY, side, side) == drawn.copy(fromX, fromY, side, side);
}

// A turn of the wheel over the image, notches of 120 eighths of a degree.
void turnWheel(QWidget* image, QPointF at, int notches, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, image->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &event);
}

// Long enough for a click to be known as no double click.
void waitPastDoubleClick()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}

// The main window as the preview sees it: a shown top-level window, in
// place before the preview is made.
struct MainWindowStandIn : QWidget {
    MainWindowStandIn()
    {
        setGeometry(200, 100, 400, 300);
        show();
    }
};

struct PreviewWindowTest : ::testing::Test {
    PreviewWindowTest() { document.design.previewVisible = true; }

    // Device pixels of logical ones on the window's screen.
    int device(int logical) const { return int(std::lround(logical * preview.devicePixelRatioF())); }

    DesignDocument document = startupDocument();
    MainWindowStandIn main;
    PreviewWindow preview {document, &main};
};

TEST_F(PreviewWindowTest, SeparateResizableWindowWithTitleMinimiseAndClose)
{
    EXPECT_TRUE(preview.isWindow());
    EXPECT_EQ(preview.parentWidget(), nullptr);
    EXPECT_TRUE(preview.isHidden());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Просмотр"));
    EXPECT_EQ(preview.accessibleName(), QStringLiteral("Просмотр"));
    ASSERT_NE(preview.imageArea(), nullptr);
    EXPECT_FALSE(preview.imageArea()->accessibleName().isEmpty());
    EXPECT_TRUE(preview.imageArea()->accessibleDescription().contains(QStringLiteral("колесо")));
    EXPECT_TRUE(preview.imageArea()->accessibleDescription().contains(QStringLiteral("Увеличение: 100 %")));

    const Qt::WindowFlags flags = preview.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));

    preview.show();
    preview.redraw();  // as the preview button does after showing
    EXPECT_EQ(preview.size(), QSize(140, 140));
    EXPECT_EQ(preview.minimumSize(), QSize(100, 100));
    EXPECT_EQ(preview.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(preview.bitmap().width(), device(140));
    EXPECT_EQ(preview.bitmap().height(), device(140));
    EXPECT_EQ(preview.bitmap().depth(), PixelDepth::Rgb565);
    EXPECT_EQ(preview.imageArea()->geometry(), preview.rect());

    preview.resize(40, 60);
    EXPECT_EQ(preview.size(), QSize(100, 100)) << "held to the minimum";
}

// Every showing puts the window beside the main window, wherever either was
// moved meanwhile, negative desktop coordinates included.
TEST_F(PreviewWindowTest, EveryShowPlacesItBesideMainWindow)
{
    EXPECT_EQ(preview.pos(), besideMainWindow(main, preview)) << "on creation";

    const QRect mainPlaces[] = {
        {200, 100, 400, 300},
        {-1500, -250, 600, 411},
        {30, -40, 333, 77},
    };
    for (const QRect& place : mainPlaces) {
        main.setGeometry(place);
        preview.move(5, 5);
        preview.show();
        EXPECT_EQ(preview.pos(), besideMainWindow(main, preview)) << "main window at " << place.x() << ", " << place.y();
        EXPECT_EQ(preview.size(), QSize(140, 140));
        preview.hide();
    }
}

TEST_F(PreviewWindowTest, RedrawDrawsOnlyWhileShown)
{
    QSignalSpy redrawn(&preview, &PreviewWindow::redrawn);

    preview.redraw();
    EXPECT_EQ(redrawn.count(), 0);
    EXPECT_FALSE(anyPixelNot(preview.bitmap(), kWhite)) << "drawn while never shown";

    preview.show();
    preview.redraw();
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_TRUE(anyPixelNot(preview.bitmap(), kWhite));

    preview.hide();
    preview.redraw();
    EXPECT_EQ(redrawn.count(), 1);
}

// The window shows exactly the bitmap it drew.
TEST_F(PreviewWindowTest, PaintsTheBitmap)
{
    preview.show();
    preview.redraw();
    const QImage shown = preview.imageArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = preview.bitmap().image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(shown, drawn);
}

TEST_F(PreviewWindowTest, CloseBoxHidesAndReportsLeavingDesignAlone)
{
    QSignalSpy closed(&preview, &PreviewWindow::closedByUser);
    preview.show();

    EXPECT_TRUE(preview.close());
    EXPECT_TRUE(preview.isHidden());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(document.design.previewVisible);
}

// The seal fills the centred square of the smaller side, drawn at its own
// size in device pixels: the same seal the core draws at that size, which
// kalmor-render --size draws too (PreviewLikeRenderer in the render tests).
TEST_F(PreviewWindowTest, DrawsACentredSquareAtDevicePixels)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QSignalSpy redrawn(&preview, &PreviewWindow::redrawn);
    struct Case {
        QSize client;
        QPoint squareAt;  // logical
        int side;         // logical
    };
    const Case cases[] = {
        {{600, 600}, {0, 0}, 600},
        {{300, 200}, {50, 0}, 200},
        {{180, 420}, {0, 120}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.client.width() << " x " << c.client.height());
        redrawn.clear();
        preview.resize(c.client);
        ASSERT_EQ(preview.size(), c.client);
        EXPECT_EQ(redrawn.count(), 1) << "a resize redraws";
        const int side = device(c.side);
        ASSERT_EQ(preview.bitmap().width(), side);
        ASSERT_EQ(preview.bitmap().height(), side);
        EXPECT_TRUE(preview.bitmap() == sealAt(document, side));

        const QImage shown = shownImage(preview);
        ASSERT_EQ(shown.size(), QSize(device(c.client.width()), device(c.client.height())));
        EXPECT_TRUE(showsPart(shown, device(c.squareAt.x()), device(c.squareAt.y()), preview.bitmap(), 0, 0, side));
        // The margins are paper.
        EXPECT_EQ(shown.pixel(0, shown.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(shown.pixel(shown.width() - 1, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// Ctrl+wheel zooms around the pointer up to 8x and draws the zoomed seal at
// device resolution; the wheel alone is left to others.
TEST_F(PreviewWindowTest, CtrlWheelZoomsAroundThePointer)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QWidget* image = preview.imageArea();

    turnWheel(image, {35, 35}, 2, Qt::NoModifier);
    EXPECT_TRUE(preview.view().fits());

    turnWheel(image, {35, 35}, 2, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(preview.view().zoom(), 2.0);
    EXPECT_EQ(preview.bitmap().width(), device(280));
    EXPECT_TRUE(preview.bitmap() == sealAt(document, device(280)));
    // The seal point a quarter in stays under the pointer.
    EXPECT_EQ(preview.shownPart(), QRectF(device(35), device(35), device(140), device(140)));
    EXPECT_TRUE(showsPart(shownImage(preview), 0, 0, preview.bitmap(), device(35), device(35), device(140)));
    EXPECT_TRUE(image->accessibleDescription().contains(QStringLiteral("Увеличение: 200 %")));
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);

    turnWheel(image, {35, 35}, 20, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(preview.view().zoom(), PreviewView::kMaxZoom);
    EXPECT_EQ(preview.bitmap().width(), device(140 * 8));

    turnWheel(image, {35, 35}, -20, Qt::ControlModifier);
    EXPECT_TRUE(preview.view().fits());
    EXPECT_EQ(preview.bitmap().width(), device(140));
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
}

// A drag moves the zoomed seal with the pointer and never toggles full
// screen; a double click shows the whole seal again.
TEST_F(PreviewWindowTest, DragPansAndDoubleClickFits)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QWidget* image = preview.imageArea();

    // Unzoomed a drag moves nothing, and is no click.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseMove(image, QPoint(40, 50));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(40, 50));
    waitPastDoubleClick();
    EXPECT_FALSE(preview.isFullScreenPreview());
    EXPECT_EQ(preview.view().offset(), QPointF());

    turnWheel(image, {70, 70}, 2, Qt::ControlModifier);
    ASSERT_EQ(preview.shownPart(), QRectF(device(70), device(70), device(140), device(140)));
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseMove(image, QPoint(80, 75));
    QTest::mouseMove(image, QPoint(100, 50));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(preview.shownPart(), QRectF(device(40), device(90), device(140), device(140)));
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);
    // Past the seal's edge it stops at the edge.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(image, QPoint(130, 130));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(130, 130));
    EXPECT_EQ(preview.shownPart(), QRectF(0, 0, device(140), device(140)));
    waitPastDoubleClick();
    EXPECT_FALSE(preview.isFullScreenPreview()) << "a drag is no click";

    // press, release, double click, release: as a double click arrives.
    QSignalSpy redrawn(&preview, &PreviewWindow::redrawn);
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(70, 70));
    EXPECT_TRUE(preview.view().fits());
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(preview.bitmap().width(), device(140));
    waitPastDoubleClick();
    EXPECT_FALSE(preview.isFullScreenPreview()) << "a double click is not two clicks";
    EXPECT_EQ(preview.size(), QSize(140, 140));
}

// A left click on the image fills the screen and draws at that size; a
// second one, or Escape, brings back the place and size it had. Zoomed, a
// click still toggles, once it is known to be no double click.
TEST_F(PreviewWindowTest, LeftClickOrEscapeTogglesFullScreen)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const QSize normalSize(230, 170);
    preview.resize(normalSize);
    preview.move(preview.pos() + QPoint(7, -9));
    const QPoint place = preview.pos();
    QSignalSpy redrawn(&preview, &PreviewWindow::redrawn);
    QWidget* image = preview.imageArea();

    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(70, 70));
    QTest::qWait(50);
    EXPECT_FALSE(preview.isFullScreenPreview());
    EXPECT_EQ(preview.size(), normalSize);

    const QRect screen = preview.screen()->geometry();
    const auto expectFullScreen = [&] {
        EXPECT_TRUE(preview.isFullScreenPreview());
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.size() == screen.size(); }));
        EXPECT_TRUE(preview.windowState().testFlag(Qt::WindowFullScreen));
        const int side = device(std::min(screen.width(), screen.height()));
        EXPECT_EQ(preview.bitmap().width(), preview.view().drawnSide(side));
        EXPECT_TRUE(anyPixelNot(preview.bitmap(), kWhite));
        EXPECT_EQ(image->geometry(), preview.rect());
    };
    const auto expectBack = [&] {
        EXPECT_FALSE(preview.isFullScreenPreview());
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.size() == normalSize; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.pos() == place; }, 2000))
            << "at " << preview.x() << ", " << preview.y() << " instead of " << place.x() << ", " << place.y();
        EXPECT_FALSE(preview.windowState().testFlag(Qt::WindowFullScreen));
        EXPECT_EQ(preview.minimumSize(), QSize(100, 100));
        EXPECT_EQ(preview.bitmap().width(), preview.view().drawnSide(device(170)));
        EXPECT_TRUE(anyPixelNot(preview.bitmap(), kWhite));
    };

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    expectFullScreen();
    EXPECT_GE(redrawn.count(), 1);
    QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    expectBack();

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    expectFullScreen();
    QTest::keyClick(&preview, Qt::Key_Escape);
    expectBack();
    QTest::keyClick(&preview, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(preview.isFullScreenPreview()) << "Escape only leaves full screen";

    turnWheel(image, {70, 70}, 2, Qt::ControlModifier);
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    EXPECT_FALSE(preview.isFullScreenPreview()) << "waits for a double click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.isFullScreenPreview(); }));
    expectFullScreen();
    EXPECT_DOUBLE_EQ(preview.view().zoom(), 2.0) << "the zoom goes along";
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.isFullScreenPreview(); }));
    expectBack();
}

} // namespace
} // namespace kalmor
