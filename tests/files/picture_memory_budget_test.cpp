// Pictures arrive by mail, alone or inside design files: a header may claim
// any size, so a picture gets only the pixels its data can describe, and a
// design's pictures together stay within one allowance. Refusals are checked
// for their message and for the memory they took on the way.

#include "design_file_fixtures.h"
#include "support/peak_memory.h"

#include "files/bmp_codec.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <map>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// What reading an input of `bytes` bytes may take at most.
long long memoryBudget(qsizetype bytes)
{
    return (256LL << 20) + 64LL * bytes;
}

// An RLE8 or RLE4 file with the palette {white, black} cut to `colours` entries.
QByteArray rleBmp(int width, int height, int bits, const QByteArray& pixels, int colours = 2)
{
    QByteArray b(14 + 40 + 4 * colours, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(b.size() + pixels.size()), b.data() + 2);
    qToLittleEndian(quint32(b.size()), b.data() + 10);
    qToLittleEndian(quint32(40), b.data() + 14);
    qToLittleEndian(qint32(width), b.data() + 18);
    qToLittleEndian(qint32(height), b.data() + 22);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(bits), b.data() + 28);
    qToLittleEndian(quint32(bits == 8 ? 1 : 2), b.data() + 30);
    qToLittleEndian(quint32(colours), b.data() + 46);
    const quint32 palette[] = {0xFFFFFF, 0x000000};
    for (int i = 0; i < colours; ++i)
        qToLittleEndian(palette[i], b.data() + 54 + 4 * i);
    return b + pixels;
}

// The attack: 60 bytes that claim 30000 × 3333 pixels and end at once.
QByteArray claimingAttack()
{
    return rleBmp(30000, 3333, 8, QByteArray::fromHex("0001"), 1);
}

// Rows coded as a writer of runs codes them: runs of up to 255 equal pixels,
// an end of line after every row, bottom row first, the end mark last.
template <class Index>
QByteArray runsOf(int width, int height, int bits, Index index)
{
    QByteArray out;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = height - 1 - fileRow;
        for (int x = 0; x < width;) {
            const int v = index(x, y);
            int n = 1;
            while (x + n < width && n < 255 && index(x + n, y) == v)
                ++n;
            out += char(n);
            out += char(bits == 4 ? v << 4 | v : v);
            x += n;
        }
        out += QByteArray::fromHex("0000");
    }
    return out + QByteArray::fromHex("0001");
}

TEST(RlePictureClaims, APictureGetsOnlyThePixelsItsDataDescribes)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* message;  // nothing when the file reads
    } cases[] = {
        {"60 bytes claiming 30000 × 3333", claimingAttack(),
         "рисунок 30000 × 3333 точек больше, чем описывают его данные"},
        {"the same in RLE4", rleBmp(30000, 3333, 4, QByteArray::fromHex("0001"), 1),
         "рисунок 30000 × 3333 точек больше, чем описывают его данные"},
        {"data ending at once", rleBmp(30000, 3333, 8, QByteArray(), 1), "неожиданный конец данных в изображении"},
        {"runs stopping inside the first row", rleBmp(4, 3, 8, QByteArray::fromHex("0200")),
         "неожиданный конец данных в изображении"},
        {"runs stopping a row short", rleBmp(4, 3, 8, QByteArray::fromHex("0400" "0000" "0401" "0000")),
         "неожиданный конец данных в изображении"},
        // Small pictures may leave what they like to palette entry 0.
        {"an end mark for all of 1024 × 1024", rleBmp(1024, 1024, 8, QByteArray::fromHex("0001")), nullptr},
        {"an end mark for all of 1024 × 1025", rleBmp(1024, 1025, 8, QByteArray::fromHex("0001")),
         "рисунок 1024 × 1025 точек больше, чем описывают его данные"},
        // Some writers leave out the end mark once every row is there.
        {"last row full, no end mark", rleBmp(4, 3, 8, QByteArray::fromHex("0400" "0000" "0401" "0000" "0400")), nullptr},
        {"last row ended, no end mark", rleBmp(4, 2, 4, QByteArray::fromHex("0411" "0000" "0401" "0000")), nullptr},
    };
    ASSERT_EQ(claimingAttack().size(), 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<Bitmap> picture = decodeBmp(c.file, &error);
        const std::optional<QSize> size = checkBmp(c.file, nullptr);
        if (!c.message) {
            ASSERT_TRUE(picture) << error.toStdString();
            EXPECT_EQ(size, picture->image().size());
            EXPECT_EQ(picture->pixel(0, 0), kWhite);
            continue;
        }
        EXPECT_FALSE(picture);
        EXPECT_FALSE(size);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

TEST(RlePictureClaims, RefusingAClaimTakesNoMemoryForIt)
{
    for (const QByteArray& file : {claimingAttack(), rleBmp(30000, 3333, 8, QByteArray(), 1)}) {
        const ChildRun run = runInChild([&file] { return !decodeBmp(file, nullptr); });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.result);
        if (kPeaksAreTrue)
            EXPECT_LE(run.peakBytes, memoryBudget(file.size()));
        // The header alone would have asked for 400 MB.
        if (kPeaksAreTrue)
            EXPECT_LT(run.peakBytes - run.startBytes, 16LL << 20);
    }
}

TEST(RlePictureClaims, LargeWhiteAreasCodedInRunsStillRead)
{
    // 6 million pixels, mostly white with a black diagonal and frame: about
    // 90 pixels a byte, where runs of 255 reach 127.
    const int width = 3000, height = 2000;
    auto index = [](int x, int y) {
        const bool ink = x == y || x == 0 || y == 0 || x == width - 1 || y == height - 1;
        return ink ? 1 : 0;
    };
    for (int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        const QByteArray file = rleBmp(width, height, bits, runsOf(width, height, bits, index));
        ASSERT_GT(qint64(width) * height, 80 * (file.size() - 62));
        QString error;
        const std::optional<Bitmap> picture = decodeBmp(file, &error);
        ASSERT_TRUE(picture) << error.toStdString();
        ASSERT_EQ(picture->image().size(), QSize(width, height));
        long long mismatches = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mismatches += picture->pixel(x, y) != (index(x, y) ? Colour(0) : kWhite);
        EXPECT_EQ(mismatches, 0);
    }
}

// Design files whose picture blocks were swapped for others.
class DesignPictureBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        good = encodeDesign(richDocument(), nullptr);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QByteArray withPictures(const std::map<int, QByteArray>& blocks) const
    {
        qsizetype at = 4 + qsizetype(int32At(good, 0) + k80::kExtraSegmentRecords) * k80::kSegmentRecordBytes;
        QByteArray out = good.first(at);
        for (int b = 0; b < k80::kPictureBlockCount; ++b) {
            const std::int32_t length = int32At(good, at);
            const auto swapped = blocks.find(b);
            const QByteArray block = swapped != blocks.end() ? swapped->second : good.mid(at + 4, length);
            QByteArray prefix(4, '\0');
            putInt32(prefix, 0, std::int32_t(block.size()));
            out += prefix + block;
            at += 4 + length;
        }
        return out + good.mid(at);
    }

    // Underline pictures first..last (1-based) all holding the same file.
    QByteArray withUnderlines(int first, int last, const QByteArray& file) const
    {
        std::map<int, QByteArray> blocks;
        for (int n = first; n <= last; ++n)
            blocks[kCentrePictureCount + n - 1] = file;
        return withPictures(blocks);
    }

    QByteArray good;
};

TEST_F(DesignPictureBudget, HostilePicturesAreRefusedWithinTheMemoryBudget)
{
    // A file of runs gets the free 8 million pixels and little more: 7
    // pictures of 1024 × 1024 fit, the 8th, underline picture 3, does not.
    const QByteArray skipped = rleBmp(1024, 1024, 8, QByteArray::fromHex("0001"));
    std::map<int, QByteArray> allSkipped;
    for (int b = 0; b < k80::kPictureBlockCount; ++b)
        allSkipped[b] = skipped;
    const char* tooLarge = "рисунок 30000 × 3333 точек больше, чем описывают его данные";
    const struct {
        const char* name;
        QByteArray file;
        const char* where;  // the first picture at fault
        const char* why;
    } cases[] = {
        {"one claiming picture", withUnderlines(3, 3, claimingAttack()), "рисунке подчёркивания строки 3", tooLarge},
        {"8 claiming pictures", withUnderlines(3, 10, claimingAttack()), "рисунке подчёркивания строки 3", tooLarge},
        {"50 claiming pictures", withUnderlines(1, 50, claimingAttack()), "рисунке подчёркивания строки 1", tooLarge},
        {"a claiming centre picture", withPictures({{1, claimingAttack()}}), "центральном рисунке 2", tooLarge},
        {"55 pictures of a million pixels", withPictures(allSkipped), "рисунке подчёркивания строки 3",
         "рисунок 1024 × 1024 точек не помещается: все рисунки файла вместе могут занимать не больше "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runInChild([&c] { return !decodeDesign(c.file, startupDocument(), nullptr); });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.result);
        if (kPeaksAreTrue)
            EXPECT_LE(run.peakBytes, memoryBudget(c.file.size())) << "started at " << run.startBytes;

        QString error;
        EXPECT_FALSE(decodeDesign(c.file, startupDocument(), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("ошибка в %1: ").arg(QString::fromUtf8(c.where))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << error.toStdString();
    }
}

TEST_F(DesignPictureBudget, PicturesWithinTheAllowanceRead)
{
    // 7 pictures of a million pixels each, the centre ones turned into masks;
    // the small pictures of the other slots still fit beside them.
    const QByteArray skipped = rleBmp(1024, 1024, 8, QByteArray::fromHex("0001"));
    std::map<int, QByteArray> blocks;
    for (int b = 0; b < 7; ++b)
        blocks[b] = skipped;
    QString error;
    const std::optional<DesignDocument> doc = decodeDesign(withPictures(blocks), startupDocument(), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const Bitmap& centre = doc->design.pictures.centrePicture(1);
    EXPECT_EQ(centre.depth(), PixelDepth::Mono1);
    EXPECT_EQ(centre.image().size(), QSize(1024, 1024));
    EXPECT_EQ(doc->design.pictures.underlinePicture(2).image().size(), QSize(1024, 1024));
}

} // namespace
} // namespace kalmor
