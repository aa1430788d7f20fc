/*
 * Tests OutputNames::claim, which turns free text into a file name that stays inside its folder
 * and numbers names that clash. Tests paletteCopy, which turns a bitmap of few colours into an
 * indexed QImage, or a null image when there are too many colours.
 */
#include "files/output_names.h"
#include "files/palette_image.h"
#include "raster/raster_surface.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

TEST(OutputNames, NamesFromAListStayInTheirFolder)
{
    // A null name means only the general rules are checked: the byte length, no slash, and a path
    // that stays inside the folder.
    struct Case {
        QString text;
        const char* name;
    };
    // Slashes, backslashes and control characters each become "_", and leading dots are dropped.
    // Text that is empty, only spaces, "." or ".." falls back to the second argument, "7". Three
    // hundred "Ж" are 600 UTF-8 bytes, so that name must be cut.
    const Case cases[] = {
        {QStringLiteral("ООО Ромашка"), "ООО Ромашка.png"},
        {QStringLiteral("a/b"), "a_b.png"},
        {QStringLiteral("../../etc/passwd"), "_.._etc_passwd.png"},
        {QStringLiteral(".."), "7.png"},
        {QStringLiteral("."), "7.png"},
        {QStringLiteral("/"), "_.png"},
        {QStringLiteral("..\\..\\win"), "_.._win.png"},
        {QStringLiteral(".hidden"), "hidden.png"},
        {QStringLiteral("tab\there\nnewline") + QChar(0x7F) + QChar(0x85), "tab_here_newline__.png"},
        {QStringLiteral("   "), "7.png"},
        {QString(), "7.png"},
        {QString(300, QChar(0x0416)), nullptr},  // "Ж" is two bytes: cut to fit
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder path is made canonical so that the absolutePath comparison below matches even
    // when the temporary path runs through a link.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    for (const Case& c : cases) {
        OutputNames names;  // one each: no clashes here
        const QString name = names.claim(c.text, QStringLiteral("7"), QStringLiteral(".png"));
        if (c.name)
            EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text.toStdString();
        // 255 bytes is the usual limit on one file name.
        EXPECT_LE(name.toUtf8().size(), 255) << c.text.toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << c.text.toStdString();
        // The joined path's parent must still be the folder, so no name can climb out of it.
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(name)).absolutePath(), folder) << c.text.toStdString();
    }
}

TEST(OutputNames, ClashingNamesGetNumbers)
{
    OutputNames names;
    const QString suffix = QStringLiteral(".png");
    // The first claim of a name is bare, and each later clash gets the next number from -2 up.
    // Case is ignored, so "SEAL" counts as the third.
    EXPECT_EQ(names.claim(u"seal", QStringLiteral("2"), suffix), QStringLiteral("seal.png"));
    EXPECT_EQ(names.claim(u"seal", QStringLiteral("3"), suffix), QStringLiteral("seal-2.png"));
    EXPECT_EQ(names.claim(u"SEAL", QStringLiteral("4"), suffix), QStringLiteral("SEAL-3.png"));  // case-blind disks
    EXPECT_EQ(names.claim(u"seal/", QStringLiteral("5"), suffix), QStringLiteral("seal_.png"));
    // Empty text takes the fallback "6", so a later text of "6" clashes with it and becomes "6-2".
    EXPECT_EQ(names.claim(u"", QStringLiteral("6"), suffix), QStringLiteral("6.png"));
    EXPECT_EQ(names.claim(u"6", QStringLiteral("7"), suffix), QStringLiteral("6-2.png"));  // a name may look like a row
}

TEST(PaletteImage, KeepsEveryPixelOfAFewColouredImage)
{
    Bitmap image(37, 23, PixelDepth::Rgb565);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x * 7 + y) % 5 == 0 ? rgb(200, 30, 40) : (x + y) % 3 == 0 ? rgb(0, 0, 255) : kWhite);
    // The image holds three colours, so the copy has three table entries and must convert back to
    // the same pixels.
    const QImage palette = paletteCopy(image);
    ASSERT_FALSE(palette.isNull());
    EXPECT_EQ(palette.format(), QImage::Format_Indexed8);
    EXPECT_EQ(palette.colorCount(), 3);
    EXPECT_EQ(palette.convertToFormat(QImage::Format_RGB32), image.convertedTo(PixelDepth::Rgb32).image());

    // Ink on paper packs into one bit a pixel.
    Bitmap twoColours(21, 3, PixelDepth::Rgb565);
    // x runs 0, 3, …, 18, so x % 3 is always 0 and all seven blue pixels sit on the first row. Two
    // colours give a one-bit image.
    for (int x = 0; x < 21; x += 3)
        twoColours.setPixel(x, x % 3, rgb(0, 0, 160));
    const QImage bits = paletteCopy(twoColours);
    EXPECT_EQ(bits.format(), QImage::Format_Mono);
    EXPECT_EQ(bits.convertToFormat(QImage::Format_RGB32), twoColours.convertedTo(PixelDepth::Rgb32).image());

    // 257 colours do not fit.
    Bitmap many(257, 1, PixelDepth::Rgb565);
    for (int x = 0; x < 257; ++x)
        many.setPixel(x, 0, rgb(x % 32 * 8, x / 32 * 4, 0));  // 257 distinct 16-bit colours
    EXPECT_TRUE(paletteCopy(many).isNull());
    // Black is already the colour of x = 0, so the count drops to 256 and the copy succeeds.
    many.setPixel(256, 0, rgb(0, 0, 0));
    EXPECT_FALSE(paletteCopy(many).isNull());
}

} // namespace
} // namespace kalmor
