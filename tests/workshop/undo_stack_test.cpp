/*
 * Checks that the undo stack keeps one bitmap file per step, named by the path function each test
 * passes in. A push writes the next step's file, and a pop reads the top file back into the image
 * and deletes it. The fixture sends every step into a fresh temporary directory, so each test
 * starts with no snapshot files. Tests also delete or plant files behind the stack's back, to
 * check that depth and image change only when the disk operation succeeds.
 */
#include "files/bmp_codec.h"
#include "raster/raster_surface.h"
#include "workshop/undo_stack.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

// A 16-bit image with a mark of ink at (x, y) on the render background.
Bitmap imageWithInkAt(int side, int x, int y)
{
    // Rgb565 is the depth a pop must hand back, as the first test checks after restoring.
    Bitmap b(side, side, PixelDepth::Rgb565);
    b.fill(kBackground);
    b.setPixel(x, y, rgb(0, 0, 200));
    return b;
}

// Equal only when both the size and the pixel data match; depth is checked separately where it
// matters.
bool samePixels(const Bitmap& a, const Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.image() == b.image();
}

class UndoStackFiles : public ::testing::Test {
protected:
    // Step n maps to kalmorundoN.bmp in the temporary directory; the first push of an empty stack
    // uses step 1, as the existence check after it shows.
    QString pathOf(int step) const { return dir.filePath(QStringLiteral("kalmorundo%1.bmp").arg(step)); }
    UndoStack makeStack(int depth = 0)
    {
        // The second argument is the depth the stack starts from, as for a stack taken over whose
        // files may already be gone.
        return UndoStack([this](int step) { return pathOf(step); }, depth);
    }

    QTemporaryDir dir;
};

TEST_F(UndoStackFiles, PushThenPopRestoresSizeAndPixelsAt16BitsWithWhiteBackground)
{
    UndoStack undo = makeStack();
    const Bitmap saved = imageWithInkAt(300, 10, 20);
    QString error;
    // The error text is printed only when the push fails, to show what the write hit.
    ASSERT_TRUE(undo.push(saved, &error)) << error.toStdString();
    EXPECT_EQ(undo.depth(), 1);
    EXPECT_TRUE(QFile::exists(pathOf(1)));

    // A pop must replace the size as well as the pixels: this 1000 x 1000 image comes back as 300
    // x 300.
    Bitmap image(1000, 1000, PixelDepth::Rgb565);  // changed since, even in size
    image.fill(0);
    ASSERT_TRUE(undo.pop(image, &error)) << error.toStdString();
    EXPECT_EQ(image.depth(), PixelDepth::Rgb565);
    EXPECT_TRUE(samePixels(image, saved));
    EXPECT_EQ(image.pixel(0, 0), kWhite);  // the background is white to the tools
    EXPECT_EQ(image.pixel(10, 20), saved.pixel(10, 20));
    EXPECT_EQ(undo.depth(), 0);
    // The popped step's file is deleted, leaving the directory as it was before the push.
    EXPECT_FALSE(QFile::exists(pathOf(1)));
}

TEST_F(UndoStackFiles, ThreePushesAndThreePopsGiveBackTheFirstImageAndLeaveNoFile)
{
    UndoStack undo = makeStack();
    Bitmap image = imageWithInkAt(250, 1, 1);
    const Bitmap first = image;
    // Each push saves the image before that step's edit, so files 1..3 hold zero, one and two
    // marks while the live image has three.
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(undo.push(image, nullptr));
        EXPECT_EQ(undo.depth(), step);
        image.setPixel(step * 10, step * 10, 0);  // a tool run
    }
    Bitmap afterSecondRun = first;
    afterSecondRun.setPixel(10, 10, 0);
    afterSecondRun.setPixel(20, 20, 0);

    // The first pop reads file 3, taken after the second run: marks at (10, 10) and (20, 20) but
    // not (30, 30).
    ASSERT_TRUE(undo.pop(image, nullptr));
    EXPECT_TRUE(samePixels(image, afterSecondRun));
    ASSERT_TRUE(undo.pop(image, nullptr));
    ASSERT_TRUE(undo.pop(image, nullptr));
    EXPECT_TRUE(samePixels(image, first));
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    QString error;
    // A pop on an empty stack fails with a message and leaves the image as it was.
    EXPECT_FALSE(undo.pop(image, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(samePixels(image, first));
}

TEST_F(UndoStackFiles, APushThatCannotBeWrittenCountsNothing)
{
    struct Case {
        const char* what;
        std::function<QString(int)> pathOf;
    };
    // A path under a directory that was never created makes the write fail.
    const QString missing = dir.filePath("gone/deeper");
    const QString readOnly = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Owner read and execute but no write, so no file can be created inside.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Case cases[] = {
        {"missing directory", [&](int s) { return missing + QStringLiteral("/kalmorundo%1.bmp").arg(s); }},
        {"read-only directory", [&](int s) { return readOnly + QStringLiteral("/kalmorundo%1.bmp").arg(s); }},
        {"no temporary directory", [](int) { return QString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skipped when the directory stays writable despite its permissions, since the push would
        // then succeed.
        if (QString(c.what) == "read-only directory" && QFileInfo(readOnly).isWritable())
            continue;  // running as root: permissions do not stop the write
        // Starting at depth 2, a failed push must keep depth 2 rather than step to 3.
        UndoStack undo(c.pathOf, 2);
        QString error;
        EXPECT_FALSE(undo.push(imageWithInkAt(250, 0, 0), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(undo.depth(), 2);
    }
    // Gives write permission back to the directory before the test ends.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(UndoStackFiles, ClearDeletesEverySnapshotAndIgnoresVanishedOnes)
{
    UndoStack undo = makeStack();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(undo.push(imageWithInkAt(250, i, i), nullptr));
    // Step 2's file goes missing; clear must still succeed and remove the files of steps 1 and 3.
    ASSERT_TRUE(QFile::remove(pathOf(2)));  // deleted behind our back

    QString error;
    EXPECT_TRUE(undo.clear(&error)) << error.toStdString();
    EXPECT_EQ(undo.depth(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A stack taken over with nothing left on disk clears as well.
    UndoStack stale = makeStack(5);
    // Depth 5 with no files at all: clear reports success and resets depth to zero.
    EXPECT_TRUE(stale.clear(&error));
    EXPECT_EQ(stale.depth(), 0);
}

TEST_F(UndoStackFiles, APopWhoseFileIsMissingKeepsImageAndDepth)
{
    UndoStack undo = makeStack();
    ASSERT_TRUE(undo.push(imageWithInkAt(250, 3, 3), nullptr));
    // The top step's file is gone, so the pop fails and its error names that file.
    ASSERT_TRUE(QFile::remove(pathOf(1)));
    Bitmap image = imageWithInkAt(260, 5, 5);
    const Bitmap before = image;
    QString error;
    EXPECT_FALSE(undo.pop(image, &error));
    EXPECT_TRUE(error.contains("kalmorundo1.bmp")) << error.toStdString();
    EXPECT_EQ(undo.depth(), 1);
    EXPECT_TRUE(samePixels(image, before));
}

TEST_F(UndoStackFiles, APushReplacesAStaleSnapshotOfTheSameStep)
{
    // A file with the step-1 name and non-bitmap content already exists; the push must overwrite
    // it so the pop reads the new snapshot.
    QFile stale(pathOf(1));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left from an earlier run");
    stale.close();
    UndoStack undo = makeStack();
    const Bitmap saved = imageWithInkAt(250, 7, 7);
    ASSERT_TRUE(undo.push(saved, nullptr));
    // An empty bitmap to pop into; the pop gives it the snapshot's size.
    Bitmap image;
    ASSERT_TRUE(undo.pop(image, nullptr));
    EXPECT_TRUE(samePixels(image, saved));
}

} // namespace
} // namespace kalmor
