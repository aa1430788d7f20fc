// Every design that reads must save, and read back as the same design:
// pictures and texts that another program coded compactly go back in the
// form they came in while unchanged, and what the reader refuses (too many
// lines, too many pixels for the file) the window can never make.

#include "design_file_fixtures.h"
#include "support/peak_memory.h"

#include "files/bmp_codec.h"
#include "files/design_file_p.h"
#include "files/rtf_reader.h"
#include "files/rtf_writer.h"
#include "files/startup_picture.h"
#include "model/rich_text_limits.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

long long memoryBudget(qsizetype bytes)
{
    return (256LL << 20) + 64LL * bytes;
}

// An RLE8 picture with the palette {white, black} whose rows alternate
// runs of 255 pixels, so nothing in it repeats row after row: about 128
// pixels a byte, decoding to a 32-bit bitmap.
QByteArray stripedRleBmp(int width, int height)
{
    QByteArray runs;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; x += 255) {
            runs += char(std::min(255, width - x));
            runs += char((x / 255 + row) & 1);
        }
        runs += QByteArray::fromHex("0000");
    }
    runs += QByteArray::fromHex("0001");
    QByteArray b(14 + 40 + 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(b.size() + runs.size()), b.data() + 2);
    qToLittleEndian(quint32(b.size()), b.data() + 10);
    qToLittleEndian(quint32(40), b.data() + 14);
    qToLittleEndian(qint32(width), b.data() + 18);
    qToLittleEndian(qint32(height), b.data() + 22);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(8), b.data() + 28);
    qToLittleEndian(quint32(1), b.data() + 30);
    qToLittleEndian(quint32(runs.size()), b.data() + 34);
    qToLittleEndian(quint32(2), b.data() + 46);
    qToLittleEndian(quint32(0xFFFFFF), b.data() + 54);
    return b + runs;
}

// The file with block b (0..54 pictures, 55..57 upper, lower, centre text) replaced.
QByteArray withBlock(const QByteArray& file, int b, const QByteArray& block)
{
    qsizetype at = 4 + qsizetype(int32At(file, 0) + k80::kExtraSegmentRecords) * k80::kSegmentRecordBytes;
    for (int i = 0; i < b; ++i)
        at += 4 + int32At(file, at);
    QByteArray length(4, '\0');
    putInt32(length, 0, std::int32_t(block.size()));
    return file.first(at) + length + block + file.mid(at + 4 + int32At(file, at));
}

QByteArray blockOf(const QByteArray& file, int b)
{
    qsizetype at = 4 + qsizetype(int32At(file, 0) + k80::kExtraSegmentRecords) * k80::kSegmentRecordBytes;
    for (int i = 0; i < b; ++i)
        at += 4 + int32At(file, at);
    return file.mid(at + 4, int32At(file, at));
}

constexpr int kUnderline1 = kCentrePictureCount;  // the block of ring 1's underline picture
constexpr int kUpperText = k80::kPictureBlockCount;
constexpr int kCentreText = k80::kPictureBlockCount + 2;

// The largest striped picture a file of runs may bring: it decodes to
// 8 million pixels of 32 bits, 24 MB once written out pixel by pixel.
QByteArray largestRlePicture()
{
    return stripedRleBmp(30000, 266);
}

// An upper text whose font name is 3.8 million Cyrillic letters, each one
// byte here and four ("\'e0") the way this program writes it.
QByteArray longFontNameRtf()
{
    return "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 " + QByteArray(3'800'000, '\xE0')
           + ";}}\\f0\\fs30 Abc\\par}";
}

class DesignReadWrite : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Reads, writes, reads again: the second read is the first design and
    // writing it gives the same bytes once more.
    static void expectReadWriteRead(const QByteArray& file, const std::string& name)
    {
        SCOPED_TRACE(name);
        QString error;
        const std::optional<DesignDocument> first = decodeDesign(file, startupDocument(), &error);
        if (!first)
            return;  // a refused input has nothing to write
        const QByteArray written = encodeDesign(*first, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        const std::optional<DesignDocument> second = decodeDesign(written, startupDocument(), &error);
        ASSERT_TRUE(second) << error.toStdString();
        EXPECT_TRUE(*second == *first);
        EXPECT_EQ(encodeDesign(*second, nullptr), written);
    }

    const QByteArray good = encodeDesign(richDocument(), nullptr);
};

TEST_F(DesignReadWrite, EveryDesignOfTheFuzzCorpusThatReadsSavesAndReadsBack)
{
    const QDir fuzz(QStringLiteral(KALMOR_TEST_DATA "/../../fuzz"));
    int designs = 0;
    // The two targets that take design files, seeds and regressions alike.
    for (const char* folder : {"corpus/fuzz_design_file", "corpus/fuzz_read_render", "regressions/fuzz_design_file",
                               "regressions/fuzz_read_render"}) {
        const QDir dir(fuzz.filePath(QString::fromLatin1(folder)));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            expectReadWriteRead(file.readAll(), (QString::fromLatin1(folder) + u'/' + name).toStdString());
            ++designs;
        }
    }
    EXPECT_GE(designs, 10);
}

TEST_F(DesignReadWrite, CompactPicturesAndTextsGoBackAsTheyCame)
{
    ASSERT_GT(encodeBmp(*decodeBmp(largestRlePicture(), nullptr)).size(), k80::kMaxBlockBytes);
    ASSERT_GT(writeRtf(*readRtf(longFontNameRtf(), nullptr)).size(), k80::kMaxBlockBytes);
    const struct {
        const char* name;
        QByteArray file;
        int block;
    } cases[] = {
        {"an RLE underline picture 24 MB written out", withBlock(good, kUnderline1, largestRlePicture()), kUnderline1},
        {"the same as a centre picture, turned into a mask", withBlock(good, 2, largestRlePicture()), 2},
        {"a font name four times longer written out", withBlock(good, kUpperText, longFontNameRtf()), kUpperText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<DesignDocument> doc = decodeDesign(c.file, startupDocument(), &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QByteArray written = encodeDesign(*doc, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        EXPECT_EQ(blockOf(written, c.block), blockOf(c.file, c.block));
        expectReadWriteRead(c.file, c.name);
    }
}

TEST_F(DesignReadWrite, AChangedPictureOrTextIsWrittenAsItIsNow)
{
    // Written by another program in runs, which this one never writes.
    const QByteArray file = withBlock(good, kUnderline1, stripedRleBmp(600, 4));
    auto read = [&file] { return *decodeDesign(file, startupDocument(), nullptr); };
    const DesignDocument doc = read();

    // Touched without a change: the stored bytes still describe it.
    DesignDocument touched = read();
    touched.design.pictures.underlinePicture(1).image().bits();
    EXPECT_EQ(blockOf(encodeDesign(touched, nullptr), kUnderline1), blockOf(file, kUnderline1));

    // One pixel changed: in a design that holds its pixels alone, and in one
    // whose pixels a copy shares.
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        DesignDocument changed = read();
        const DesignDocument copy = shared ? changed : DesignDocument();
        changed.design.pictures.underlinePicture(1).setPixel(3, 2, 0x0000FF);
        const std::optional<DesignDocument> back = decodeDesign(encodeDesign(changed, nullptr), startupDocument(), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->design.pictures.underlinePicture(1).pixel(3, 2), Colour(0x0000FF));
        EXPECT_TRUE(*back == changed);
        if (shared)
            EXPECT_EQ(blockOf(encodeDesign(copy, nullptr), kUnderline1), blockOf(file, kUnderline1));
    }

    // A text that changed after it was read, by any of its setters.
    DesignDocument edited = doc;
    edited.centreText.appendLine(richLine(QStringLiteral("новая"), CharFormat {}));
    CharFormat typing = edited.upperLines.typingFormat();
    typing.bold = !typing.bold;
    edited.upperLines.setTypingFormat(typing);
    const std::optional<DesignDocument> back = decodeDesign(encodeDesign(edited, nullptr), startupDocument(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->centreText == edited.centreText);
    EXPECT_TRUE(back->upperLines == edited.upperLines);
}

// An RTF text of the given lines, each of `chars` letters, the last of
// `lastChars` when given, and `extraBreaks` more breaks at the end.
QByteArray linesRtf(int lines, int chars, int lastChars = -1, int extraBreaks = 0)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int k = 0; k < lines; ++k)
        rtf += QByteArray(k + 1 == lines && lastChars >= 0 ? lastChars : chars, 'W') + "\\par ";
    return rtf + QByteArray("\\par ").repeated(extraBreaks) + '}';
}

TEST_F(DesignReadWrite, TextsPastTheirLimitsAreRefusedNamingTheBlock)
{
    const struct {
        const char* name;
        int block;
        QByteArray rtf;
        const char* message;  // nothing when it reads
    } cases[] = {
        {"centre at its limit", kCentreText, linesRtf(kMaxCentreTextLines, 3), nullptr},
        // The closing mark and a break at the end start no line.
        {"centre at its limit and a closing mark", kCentreText, linesRtf(kMaxCentreTextLines, 3, -1, 1), nullptr},
        {"centre at its limit and an empty line", kCentreText, linesRtf(kMaxCentreTextLines, 3, -1, 2),
         "ошибка в тексте в центре: больше 200 строк"},
        {"centre a line past", kCentreText, linesRtf(kMaxCentreTextLines + 1, 3),
         "ошибка в тексте в центре: больше 200 строк"},
        {"50 000 empty centre lines", kCentreText, linesRtf(50'000, 0), "ошибка в тексте в центре: больше 200 строк"},
        {"upper lines a line past", kUpperText, linesRtf(kMaxRingTextLines + 1, 1),
         "ошибка в тексте верхних строк: больше 100 строк"},
        {"lower lines a line past", kUpperText + 1, linesRtf(kMaxRingTextLines + 1, 1),
         "ошибка в тексте нижних строк: больше 100 строк"},
        {"lines of the longest length", kUpperText, linesRtf(kMaxRingTextLines, kMaxLineChars), nullptr},
        {"a character too many", kUpperText + 1, linesRtf(4, 5, kMaxLineChars + 1),
         "ошибка в тексте нижних строк: строка 4 длиннее 1000 символов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<DesignDocument> doc = decodeDesign(withBlock(good, c.block, c.rtf), startupDocument(), &error);
        if (!c.message) {
            EXPECT_TRUE(doc) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(doc);
        EXPECT_EQ(error, QString::fromUtf8(c.message));
    }
}

TEST_F(DesignReadWrite, HostileCountsAreRefusedWithinTheMemoryBudget)
{
    // 15 MB of line breaks, or of one long line; and the 277 KB picture that
    // decodes to 31.5 million pixels.
    const QByteArray breaks = "{\\rtf1\\ansi " + QByteArray(14'999'000 / 5 * 5, 'x').replace("xxxxx", "\\par ") + '}';
    const QByteArray letters = "{\\rtf1\\ansi " + QByteArray(14'999'000, 'W') + '}';
    const struct {
        const char* name;
        QByteArray file;
        const char* start;
    } cases[] = {
        {"3 million empty centre lines", withBlock(good, kCentreText, breaks), "ошибка в тексте в центре: больше"},
        {"a 15 MB line", withBlock(good, kUpperText, letters), "ошибка в тексте верхних строк: строка 1 длиннее"},
        {"a 30000 × 1050 RLE underline picture", withBlock(good, kUnderline1, stripedRleBmp(30000, 1050)),
         "ошибка в рисунке подчёркивания строки 1: рисунок 30000 × 1050 точек не помещается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(decodeDesign(c.file, startupDocument(), &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.start))) << error.toStdString();
        const ChildRun run = runInChild([&c] { return !decodeDesign(c.file, startupDocument(), nullptr); });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.result);
        if (kPeaksAreTrue)
            EXPECT_LE(run.peakBytes, memoryBudget(c.file.size())) << "started at " << run.startBytes;
    }
}

TEST(StartupPictureBudget, APictureOfRunsGetsThePixelsOfADesignFile)
{
    // 790 KB of runs for 90 million pixels: refused before it is decoded,
    // and the built-in emblem stays. The largest picture of runs a design
    // may hold is taken.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(kStartupPictureName));
    const struct {
        QByteArray file;
        bool taken;
    } cases[] = {{stripedRleBmp(30000, 3000), false}, {largestRlePicture(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.size());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.file);
        out.close();
        QString error;
        EXPECT_EQ(bool(loadBmp(path, &error)), c.taken) << error.toStdString();
        const ChildRun run = runInChild([&path] {
            SealDesign design = startupDocument().design;
            const Bitmap emblem = design.pictures.centrePicture(1);
            const bool taken = applyStartupPicture(design, QFileInfo(path).path());
            return taken != (design.pictures.centrePicture(1) == emblem);
        });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(run.result);
        if (kPeaksAreTrue)
            EXPECT_LE(run.peakBytes, memoryBudget(c.file.size()));
    }
}

} // namespace
} // namespace kalmor
