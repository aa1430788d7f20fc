/*
 * Tests createSealImage through a fixture. The fixture holds a startup document, an undo stack
 * whose snapshots are files in a temporary directory, a start image, a view window and a progress
 * recorder. SetUp pushes two snapshots, so each test can see the stack and its files emptied. On
 * success the image is rendered at the resolution taken from up-down 22, and the window's maximum
 * and scroll are checked. Without a placed shape, creation fails with a message and leaves the
 * image untouched, but it still empties the undo stack.
 */
#include "model/design_document.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"
#include "workshop/seal_image.h"
#include "workshop/undo_stack.h"
#include "workshop/viewer_mapping.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

class RecordedProgress : public RenderProgress {
public:
    // Each report is stored as its prefix followed by the percent, for example "X" and 5 become
    // "X5".
    void report(const QString& prefix, int percent) override { reports << prefix + QString::number(percent); }
    void clear() override { ++clears; }
    QStringList reports;
    int clears = 0;
};

// Counts the pixels that differ from kWhite.
int inkPixels(const Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) != kWhite;
    return n;
}

class SealImageCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = startupDocument();
        // Two snapshots are pushed so that emptying the stack can be seen, and undoDepth is set to
        // match the stack.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(undo.push(image, nullptr));
        doc.design.undoDepth = undo.depth();
    }
    QString pathOf(int step) const { return dir.filePath(QStringLiteral("kalmorundo%1.bmp").arg(step)); }
    bool create(QString* message = nullptr)
    {
        return createSealImage(doc, undo, image, window, &progress, message);
    }

    QTemporaryDir dir;
    DesignDocument doc;
    // Snapshots are named kalmorundo<step>.bmp inside the temporary directory, which the tests
    // list to confirm that the files are removed.
    UndoStack undo {[this](int step) { return pathOf(step); }};
    Bitmap image = startSealImage();
    ViewWindow window;
    RecordedProgress progress;
};

TEST_F(SealImageCreate, StartImageIsA16BitWhiteSquareOf1000)
{
    const Bitmap start = startSealImage();
    EXPECT_EQ(start.width(), 1000);
    EXPECT_EQ(start.height(), 1000);
    EXPECT_EQ(start.depth(), PixelDepth::Rgb565);
    EXPECT_EQ(inkPixels(start), 0);
}

TEST_F(SealImageCreate, RendersAtTheResolutionAndEmptiesTheUndoStack)
{
    struct Case {
        int resolution, scroll;
    };
    // The maximum is the resolution minus 200, and the scroll is half of it: 250 gives maximum 50
    // and scroll 25, and 1000 gives 800 and 400.
    for (const Case c : {Case {250, 25}, Case {1000, 400}}) {
        SCOPED_TRACE(c.resolution);
        doc.controls.upDowns[22] = std::int16_t(c.resolution);
        // The scroll is reset before each case so that the checked value comes from the creation.
        window.scroll = {0, 0};
        QString message;
        ASSERT_TRUE(create(&message)) << message.toStdString();
        EXPECT_EQ(image.width(), c.resolution);
        EXPECT_EQ(image.height(), c.resolution);
        EXPECT_EQ(image.depth(), PixelDepth::Rgb565);
        EXPECT_GT(inkPixels(image), 0);
        EXPECT_EQ(image.pixel(0, 0), kWhite);
        EXPECT_TRUE(doc.design.imageCreated);
        EXPECT_EQ(doc.controls.text(edit(13)), QString::number(c.resolution));
        EXPECT_EQ(window.maximum, c.resolution - 200);
        EXPECT_EQ(window.scroll, QPoint(c.scroll, c.scroll));
        EXPECT_EQ(undo.depth(), 0);
        EXPECT_EQ(doc.design.undoDepth, 0);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    EXPECT_FALSE(progress.reports.isEmpty());  // the final render reports its layers
}

TEST_F(SealImageCreate, WithoutAnOutlineRefusesButStillEmptiesTheUndoStack)
{
    doc.design.shapePlaced = false;  // the circle still follows the pointer
    // A marker pixel makes any change to the image show when it is compared with the earlier copy.
    image.setPixel(3, 3, 0);
    const QImage before = image.image();
    QString message;
    EXPECT_FALSE(create(&message));
    EXPECT_EQ(message, QStringLiteral("Установите форму!"));
    EXPECT_EQ(image.image(), before);
    EXPECT_FALSE(doc.design.imageCreated);
    EXPECT_EQ(undo.depth(), 0);
    EXPECT_EQ(doc.design.undoDepth, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace kalmor
