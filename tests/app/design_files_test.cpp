/*
 * Round-trips seal designs through MainWindow's save, open and new-seal actions, and checks that
 * both the encoded design and the visible controls come back. The fixture shows the window on the
 * shape tab and encodes the current document with encodeDesign, so two designs are equal exactly
 * when their file bytes are. makeChanges is the shared set of user edits. The tests check saving
 * and reopening, the new seal's startup snapshot, that a broken or missing file leaves the design
 * untouched, and that a frame bitmap becomes a one-bit mask.
 */
#include "app/main_window.h"
#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "gui_test_support.h"
#include "panels/frame_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;
using test::editField;

class DesignFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C locale makes "1.25" read with a dot as the decimal mark whatever the machine's
        // locale; TearDown puts the system locale back.
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
        window.show();
        child<QTabWidget>(window, "TabbedNotebook1")->setCurrentIndex(3);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QByteArray bytes() const { return encodeDesign(window.document(), nullptr); }
    void type(int editNumber, const QString& text)
    {
        // selectAll before keyClicks makes the typed text replace the field's content instead of
        // adding to it.
        QLineEdit* e = editField(window, editNumber);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Some edits a user makes on the "Форма" tab.
    void makeChanges()
    {
        child<QToolButton>(window, "SpeedButton8")->click();  // rectangle
        auto* canvas = child<QWidget>(window, "sform");
        // The rectangle tool is chosen first, so this canvas click places a rectangle.
        QTest::mouseMove(canvas, QPoint(100, 90));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(100, 90));
        type(1, QStringLiteral("1.25"));
        child<QCheckBox>(window, "CheckBox1")->click();
        type(5, QStringLiteral("12"));
        child<QSpinBox>(window, "SpinEdit1")->setValue(55);
    }

    QTemporaryDir dir;
    MainWindow window;
};

TEST_F(DesignFiles, SaveNewOpenGivesBackTheSameDesign)
{
    makeChanges();
    const QByteArray changed = bytes();
    const QString path = dir.filePath("seal.k80");
    ASSERT_TRUE(window.saveDesign(path));

    ASSERT_TRUE(window.newSeal());
    // A new seal must match the startup snapshot exactly: a circle, 0.4 in field 1, CheckBox1
    // clear and 40 in SpinEdit1.
    EXPECT_EQ(bytes(), encodeDesign(window.startupSnapshot(), nullptr));
    EXPECT_EQ(window.document().design.shapeKind, ShapeKind::Circle);
    EXPECT_EQ(editField(window, 1)->text(), QStringLiteral("0.4"));
    EXPECT_FALSE(child<QCheckBox>(window, "CheckBox1")->isChecked());
    EXPECT_EQ(child<QSpinBox>(window, "SpinEdit1")->value(), 40);

    ASSERT_TRUE(window.openDesign(path));
    // Reopening gives back the bytes taken before saving, so nothing in the edited design is lost
    // through the file.
    EXPECT_EQ(bytes(), changed);
    EXPECT_EQ(window.document().design.shapeKind, ShapeKind::Rectangle);
    EXPECT_EQ(editField(window, 1)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(editField(window, 5)->text(), QStringLiteral("12"));
    EXPECT_TRUE(child<QCheckBox>(window, "CheckBox1")->isChecked());
    EXPECT_TRUE(child<QWidget>(window, "Panel1")->isVisible());
    EXPECT_EQ(child<QSpinBox>(window, "SpinEdit1")->value(), 55);
    EXPECT_TRUE(editField(window, 6)->isEnabled()) << "a read outline is placed";
}

TEST_F(DesignFiles, NewSealWorksWithoutItsSnapshotFile)
{
    makeChanges();
    // Even with the snapshot file deleted, the new seal still equals the startup snapshot held in
    // memory.
    QFile::remove(window.tempFiles().newSealSnapshotPath());
    ASSERT_TRUE(window.newSeal());
    EXPECT_EQ(bytes(), encodeDesign(window.startupSnapshot(), nullptr));
}

TEST_F(DesignFiles, BrokenFileChangesNothing)
{
    makeChanges();
    const QByteArray before = bytes();
    const QString caption = editField(window, 1)->text();

    const QString truncated = dir.filePath("short.k80");
    QByteArray whole = bytes();
    QFile f(truncated);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Cutting the last 100 bytes leaves a file that starts validly but ends early.
    f.write(whole.left(whole.size() - 100));
    f.close();

    for (const QString& path : {truncated, dir.filePath("missing.k80")}) {
        SCOPED_TRACE(path.toStdString());
        test::MessageBoxes boxes;
        EXPECT_FALSE(window.openDesign(path));
        // Lets queued events run before the message boxes are counted.
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(editField(window, 1)->text(), caption);
    }
}

TEST_F(DesignFiles, FailedSaveIsReportedAndLeavesNoFile)
{
    test::MessageBoxes boxes;
    const QString path = dir.filePath("no/such/folder/seal.k80");
    EXPECT_FALSE(window.saveDesign(path));
    QTest::qWait(20);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DesignFiles, FramePictureFromABitmapBecomesAMask)
{
    auto* frame = window.findChild<FramePanel*>();
    ASSERT_NE(frame, nullptr);
    Bitmap picture(6, 4, PixelDepth::Rgb32);
    picture.setPixel(1, 1, rgb(200, 40, 40));  // a channel at or below 128: ink
    picture.setPixel(2, 1, rgb(200, 200, 200));
    const QString path = dir.filePath("frame.bmp");
    ASSERT_TRUE(saveBmp(picture, path, nullptr));
    ASSERT_TRUE(frame->openFramePicture(path));
    const Bitmap& mask = window.document().design.framePicture;
    EXPECT_EQ(mask.depth(), PixelDepth::Mono1);
    EXPECT_EQ(mask.width(), 6);
    // (1,1) has 40 in two channels and becomes ink, 0 in the mask. (2,1) has every channel at 200
    // and stays white.
    EXPECT_EQ(mask.pixel(1, 1), 0u);
    EXPECT_EQ(mask.pixel(2, 1), kWhite);

    const QString broken = dir.filePath("broken.bmp");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the BMP "BM" signature but has no valid header after it, so opening must fail.
    f.write("BM not a picture");
    f.close();
    test::MessageBoxes boxes;
    EXPECT_FALSE(frame->openFramePicture(broken));
    QTest::qWait(20);
    EXPECT_EQ(boxes.texts().size(), 1);
    // A failed open leaves the earlier 6-pixel-wide mask in place.
    EXPECT_EQ(window.document().design.framePicture.width(), 6) << "the old picture stays";
}

} // namespace
} // namespace kalmor
