/*
 * Checks that a design document written by encodeDesign and read back by decodeDesign is
 * unchanged, in its fields and in its bytes. The fixture pins the default locale to C for each
 * test and puts the system locale back afterwards. expectSameDocument compares the text lines,
 * controls, picture slots, segment and line-style memory and design settings. The tests read over
 * an unrelated base document, read numbers written under a comma-decimal locale, and check disk
 * reads and writes. A failed read leaves the target document as it was, and a failed write leaves
 * the old file's bytes in place.
 */
#include "design_file_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

class DesignFileRoundTrip : public ::testing::Test {
protected:
    // Under the C locale numbers are written with a point, so the byte comparisons do not depend
    // on the machine's own locale.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

void expectSameDocument(const DesignDocument& actual, const DesignDocument& expected)
{
    EXPECT_EQ(actual.upperLines, expected.upperLines);
    EXPECT_EQ(actual.lowerLines, expected.lowerLines);
    EXPECT_EQ(actual.centreText, expected.centreText);
    EXPECT_EQ(actual.controls, expected.controls);
    EXPECT_EQ(actual.working, expected.working);
    // Slots run from 1 up to kRingCount + kCentrePictureCount, so index 0 of bitmaps is never
    // compared.
    for (int slot = 1; slot <= kRingCount + kCentrePictureCount; ++slot) {
        SCOPED_TRACE(slot);
        const Bitmap& a = actual.design.pictures.bitmaps[std::size_t(slot)];
        const Bitmap& e = expected.design.pictures.bitmaps[std::size_t(slot)];
        EXPECT_EQ(a.depth(), e.depth());
        EXPECT_EQ(a.image(), e.image());
    }
    const SealDesign& a = actual.design;
    const SealDesign& e = expected.design;
    EXPECT_EQ(a.shapeKind, e.shapeKind);
    EXPECT_EQ(a.segmentCount, e.segmentCount);
    // memcmp compares both whole objects byte for byte, so the segment type needs no operator==.
    EXPECT_EQ(0, std::memcmp(&a.segments, &e.segments, sizeof a.segments));
    EXPECT_EQ(0, std::memcmp(&a.lineStyles, &e.lineStyles, sizeof a.lineStyles));
    EXPECT_EQ(a.centrePictureEnabled, e.centrePictureEnabled);
    EXPECT_EQ(a.centrePictureInts, e.centrePictureInts);
    EXPECT_EQ(a.frameOfPictures, e.frameOfPictures);
    EXPECT_EQ(a.inkColor, e.inkColor);
    EXPECT_EQ(a.formSizeMm, e.formSizeMm);
    // Whatever the base document held, a finished decode must leave loadingDesign false.
    EXPECT_EQ(a.loadingDesign, false);
}

TEST_F(DesignFileRoundTrip, StartupDocumentComesBackExactly)
{
    const DesignDocument startup = startupDocument();
    QString error;
    const QByteArray bytes = encodeDesign(startup, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();

    // Read over a different design, as "Создать новую печать" does.
    const auto read = decodeDesign(bytes, richDocument(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSameDocument(*read, startup);
    // Encoding the decoded document again must give the same bytes, so decoding neither loses nor
    // reorders anything.
    EXPECT_EQ(encodeDesign(*read, nullptr), bytes);
}

TEST_F(DesignFileRoundTrip, DesignWithEverythingChangedGivesTheSameBytes)
{
    const DesignDocument rich = richDocument();
    QString error;
    const QByteArray bytes = encodeDesign(rich, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    // If the rich fixture encoded like the startup one, this round trip would prove nothing beyond
    // the first test.
    ASSERT_NE(bytes, encodeDesign(startupDocument(), nullptr));

    const auto read = decodeDesign(bytes, startupDocument(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSameDocument(*read, rich);
    EXPECT_EQ(encodeDesign(*read, nullptr), bytes);
}

TEST_F(DesignFileRoundTrip, FilesWrittenInAnotherLocaleRead)
{
    // A Russian machine writes "0,3"; this one reads it and shows it its own way.
    QLocale::setDefault(QLocale(QLocale::Russian));
    const QByteArray russian = encodeDesign(richDocument(), nullptr);
    ASSERT_NE(russian.indexOf("0,45"), -1);
    QLocale::setDefault(QLocale::c());
    QString error;
    const auto read = decodeDesign(russian, startupDocument(), &error);
    ASSERT_TRUE(read) << error.toStdString();
    // The comma-written 0,45 still parses as 0.45, even though the current locale is C.
    EXPECT_EQ(read->design.outlineLineWidth, 0.45);
    EXPECT_EQ(read->controls.text(labeledEdit(13)), "0.45");  // rewritten by its rule
    EXPECT_EQ(read->controls.text(edit(1)), "0,6");          // kept as typed
}

TEST_F(DesignFileRoundTrip, FileOnDiskReplacesTheDocumentOnlyWhenRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("печать.k80");
    const DesignDocument rich = richDocument();
    QString error;
    ASSERT_TRUE(writeDesignFile(path, rich, &error)) << error.toStdString();

    DesignDocument doc = startupDocument();
    ASSERT_TRUE(readDesignFile(path, doc, &error)) << error.toStdString();
    // Comparing the encodings checks the whole document at once.
    EXPECT_EQ(encodeDesign(doc, nullptr), encodeDesign(rich, nullptr));

    const QString missing = dir.filePath("нет.k80");
    // The failed read names the missing file and leaves doc holding the rich design.
    EXPECT_FALSE(readDesignFile(missing, doc, &error));
    EXPECT_TRUE(error.contains("нет.k80")) << error.toStdString();
    EXPECT_EQ(encodeDesign(doc, nullptr), encodeDesign(rich, nullptr));
}

TEST_F(DesignFileRoundTrip, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.k80");
    ASSERT_TRUE(writeDesignFile(path, startupDocument(), nullptr));
    const QByteArray before = encodeDesign(startupDocument(), nullptr);

    // A picture past the 15,000,000 bytes a block may hold.
    DesignDocument huge = startupDocument();
    // At 4 bytes a pixel, 2300 × 2300 needs 21,160,000 bytes, which is over the 15,000,000 a block
    // may hold.
    huge.design.pictures.underlinePicture(50) = Bitmap(2300, 2300, PixelDepth::Rgb32);
    QString error;
    EXPECT_FALSE(writeDesignFile(path, huge, &error));
    EXPECT_TRUE(error.contains("old.k80")) << error.toStdString();
    // The message names both the file and the underline row whose picture is too large.
    EXPECT_TRUE(error.contains("строки 50")) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file still holds exactly the startup encoding that was written before the failed write.
    EXPECT_EQ(file.readAll(), before);

    // A path inside a folder that does not exist also fails, with a message.
    EXPECT_FALSE(writeDesignFile(dir.filePath("no/such/dir.k80"), startupDocument(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace kalmor
