// The public BMP test suite (tests/data/bmpsuite): g/ holds files every reader
// should load, b/ broken ones, q/ questionable ones. The reference pictures in
// html/ are those its index page shows next to each g/ file.

#include "files/bmp_codec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <map>

using namespace kalmor;

namespace {

const QString kSuite = QStringLiteral(KALMOR_TEST_DATA "/bmpsuite/");

QStringList suiteFiles(const QString& folder)
{
    return QDir(kSuite + folder).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
}

struct GoodFile {
    const char* reference;  // in html/
    PixelDepth depth;
    int redBits = 8, greenBits = 8, blueBits = 8;  // channel widths of 16-bit files
};

// Every g/ file with the reference the suite's index gives it. pal1wb lists its
// colours white first and still shows pal1; pal8nonsquare has two references,
// of which -e keeps the file's own pixel grid (-v is stretched for display).
const std::map<QString, GoodFile>& goodFiles()
{
    static const std::map<QString, GoodFile> files{
        {"pal1.bmp", {"pal1.png", PixelDepth::Mono1}},
        {"pal1wb.bmp", {"pal1.png", PixelDepth::Mono1}},
        {"pal1bg.bmp", {"pal1bg.png", PixelDepth::Rgb32}},
        {"pal4.bmp", {"pal4.png", PixelDepth::Rgb32}},
        {"pal4gs.bmp", {"pal4gs.png", PixelDepth::Rgb32}},
        {"pal4rle.bmp", {"pal4.png", PixelDepth::Rgb32}},
        {"pal8.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8-0.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8gs.bmp", {"pal8gs.png", PixelDepth::Rgb32}},
        {"pal8rle.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8w126.bmp", {"pal8w126.png", PixelDepth::Rgb32}},
        {"pal8w125.bmp", {"pal8w125.png", PixelDepth::Rgb32}},
        {"pal8w124.bmp", {"pal8w124.png", PixelDepth::Rgb32}},
        {"pal8topdown.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8nonsquare.bmp", {"pal8nonsquare-e.png", PixelDepth::Rgb32}},
        {"pal8os2.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8v4.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"pal8v5.bmp", {"pal8.png", PixelDepth::Rgb32}},
        {"rgb16.bmp", {"rgb16.png", PixelDepth::Rgb32, 5, 5, 5}},
        {"rgb16bfdef.bmp", {"rgb16.png", PixelDepth::Rgb32, 5, 5, 5}},
        {"rgb16-565.bmp", {"rgb16-565.png", PixelDepth::Rgb565, 5, 6, 5}},
        {"rgb16-565pal.bmp", {"rgb16-565.png", PixelDepth::Rgb565, 5, 6, 5}},
        {"rgb24.bmp", {"rgb24.png", PixelDepth::Rgb32}},
        {"rgb24pal.bmp", {"rgb24.png", PixelDepth::Rgb32}},
        {"rgb32.bmp", {"rgb24.png", PixelDepth::Rgb32}},
        {"rgb32bfdef.bmp", {"rgb24.png", PixelDepth::Rgb32}},
        {"rgb32bf.bmp", {"rgb24.png", PixelDepth::Rgb32}},
    };
    return files;
}

// A reference channel as a file with `bits` bits per channel holds it (its top
// bits) and as the loader widens it (those bits repeated). The references keep
// the full 8-bit values, so 16-bit files are compared after this step.
int asStored(int value, int bits)
{
    if (bits >= 8)
        return value;
    const int v = value >> (8 - bits);
    int wide = 0, have = 0;
    while (have < 8) {
        wide = wide << bits | v;
        have += bits;
    }
    return wide >> (have - 8);
}

} // namespace

TEST(BmpSuite, EveryGoodFileLoadsWithThePixelsOfItsReference)
{
    const QStringList files = suiteFiles("g");
    ASSERT_EQ(files.size(), qsizetype(goodFiles().size()));
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const auto entry = goodFiles().find(name);
        ASSERT_NE(entry, goodFiles().end()) << "no reference listed";
        const GoodFile& good = entry->second;
        QString error;
        const std::optional<Bitmap> bitmap = loadBmp(kSuite + "g/" + name, &error);
        ASSERT_TRUE(bitmap) << error.toStdString();
        EXPECT_EQ(bitmap->depth(), good.depth);
        const QImage reference(kSuite + "html/" + good.reference);
        ASSERT_FALSE(reference.isNull());
        ASSERT_EQ(bitmap->width(), reference.width());
        ASSERT_EQ(bitmap->height(), reference.height());
        int mismatches = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                const QRgb r = reference.pixel(x, y);
                const Colour expected = rgb(asStored(qRed(r), good.redBits), asStored(qGreen(r), good.greenBits),
                                            asStored(qBlue(r), good.blueBits));
                if (bitmap->pixel(x, y) != expected && mismatches++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << bitmap->pixel(x, y)
                                  << " instead of " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(BmpSuite, EveryBadFileGivesAClearErrorForItsOwnFault)
{
    // What each file does wrong, as a part of the message it must give.
    const std::map<QString, QString> faults{
        {"badbitcount.bmp", "30000 бит на точку"},
        {"badbitssize.bmp", "размер изображения в заголовке больше самого файла"},
        {"baddens1.bmp", "недопустимое разрешение"},
        {"baddens2.bmp", "недопустимое разрешение"},
        {"badfilesize.bmp", "размер файла в заголовке больше самого файла"},
        {"badheadersize.bmp", "заголовок длиной 66 байт"},
        {"badpalettesize.bmp", "неожиданный конец данных в палитре"},
        {"badplanes.bmp", "число плоскостей 30000"},
        {"badrle.bmp", "ошибка в сжатых данных"},
        {"badrle4.bmp", "ошибка в сжатых данных"},
        {"badrle4bis.bmp", "ошибка в сжатых данных"},
        {"badrle4ter.bmp", "ошибка в сжатых данных"},
        {"badrlebis.bmp", "ошибка в сжатых данных"},
        {"badrleter.bmp", "ошибка в сжатых данных"},
        {"badwidth.bmp", "недопустимые размеры изображения -127 × 64"},
        {"pal8badindex.bmp", "вне палитры"},
        {"reallybig.bmp", "Изображение слишком велико"},
        {"rgb16-880.bmp", "недопустимые цветовые маски"},
        {"rletopdown.bmp", "сверху вниз"},
        {"shortfile.bmp", "неожиданный конец данных в изображении"},
    };
    const QStringList files = suiteFiles("b");
    ASSERT_EQ(files.size(), qsizetype(faults.size()));
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(loadBmp(kSuite + "b/" + name, &error));
        ASSERT_TRUE(faults.count(name));
        EXPECT_TRUE(error.contains(faults.at(name))) << error.toStdString();
    }
}

TEST(BmpSuite, QuestionableFilesLoadOrAreRefusedWithAMessage)
{
    const QStringList files = suiteFiles("q");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        const std::optional<Bitmap> bitmap = loadBmp(kSuite + "q/" + name, &error);
        if (bitmap) {
            EXPECT_EQ(bitmap->width(), 127);
            EXPECT_EQ(bitmap->height(), 64);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(BmpSuite, EveryCutOfAGoodFileIsRefusedWithoutCrashing)
{
    // Truncation at every length walks the reader through each of its bounds checks.
    for (const char* name : {"pal4rle.bmp", "pal8os2.bmp", "rgb16-565.bmp", "pal8v5.bmp"}) {
        QFile file(kSuite + "g/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        for (qsizetype length = 0; length < whole.size(); ++length) {
            QString error;
            const std::optional<Bitmap> bitmap = decodeBmp(QByteArrayView(whole).first(length), &error);
            ASSERT_FALSE(bitmap) << name << " cut at " << length;
            ASSERT_FALSE(error.isEmpty()) << name << " cut at " << length;
        }
    }
}
