#include "app/preview_window.h"
#include "model/design_document.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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

    DesignDocument document = startupDocument();
    MainWindowStandIn main;
    PreviewWindow preview {document, &main};
};

TEST_F(PreviewWindowTest, SeparateFixedWindowWithTitleMinimiseAndClose)
{
    EXPECT_TRUE(preview.isWindow());
    EXPECT_EQ(preview.parentWidget(), nullptr);
    EXPECT_TRUE(preview.isHidden());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Просмотр"));
    EXPECT_EQ(preview.accessibleName(), QStringLiteral("Просмотр"));
    ASSERT_NE(preview.imageArea(), nullptr);
    EXPECT_FALSE(preview.imageArea()->accessibleName().isEmpty());

    const Qt::WindowFlags flags = preview.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));

    preview.show();
    EXPECT_EQ(preview.size(), QSize(140, 140));
    EXPECT_EQ(preview.minimumSize(), QSize(140, 140));
    EXPECT_EQ(preview.maximumSize(), QSize(140, 140));
    EXPECT_EQ(preview.bitmap().width(), 140);
    EXPECT_EQ(preview.bitmap().height(), 140);
    EXPECT_EQ(preview.bitmap().depth(), PixelDepth::Rgb565);
    EXPECT_EQ(preview.imageArea()->geometry(), preview.rect());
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

// A left click on the image fills the screen and draws at that size; a
// second one brings back the place and the fixed size.
TEST_F(PreviewWindowTest, LeftClickTogglesFullScreen)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.move(preview.pos() + QPoint(7, -9));
    const QPoint place = preview.pos();
    QSignalSpy redrawn(&preview, &PreviewWindow::redrawn);
    QWidget* image = preview.imageArea();

    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(70, 70));
    QTest::qWait(50);
    EXPECT_FALSE(preview.isFullScreenPreview());
    EXPECT_EQ(preview.size(), QSize(140, 140));

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(70, 70));
    EXPECT_TRUE(preview.isFullScreenPreview());
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.width() > 140 && preview.height() > 140; }));
    EXPECT_TRUE(preview.windowState().testFlag(Qt::WindowFullScreen));
    const QRect screen = preview.screen()->geometry();
    EXPECT_EQ(preview.size(), screen.size());
    EXPECT_EQ(preview.bitmap().width(), preview.width());
    EXPECT_EQ(preview.bitmap().height(), preview.height());
    EXPECT_GE(redrawn.count(), 1);
    EXPECT_TRUE(anyPixelNot(preview.bitmap(), kWhite));
    EXPECT_EQ(image->geometry(), preview.rect());

    QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    EXPECT_FALSE(preview.isFullScreenPreview());
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.size() == QSize(140, 140); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.pos() == place; }, 2000))
        << "at " << preview.x() << ", " << preview.y() << " instead of " << place.x() << ", " << place.y();
    EXPECT_FALSE(preview.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_EQ(preview.size(), QSize(140, 140));
    EXPECT_EQ(preview.minimumSize(), QSize(140, 140));
    EXPECT_EQ(preview.maximumSize(), QSize(140, 140));
    EXPECT_EQ(preview.bitmap().width(), 140);
    EXPECT_EQ(preview.bitmap().height(), 140);
    EXPECT_TRUE(anyPixelNot(preview.bitmap(), kWhite));
}

} // namespace
} // namespace kalmor
