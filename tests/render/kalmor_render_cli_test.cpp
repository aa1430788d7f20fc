/*
 * Runs the kalmor-render program as a child process through runRenderer and checks both the files
 * it writes and what it prints. Raster runs are checked with probe pixels of the start-up design
 * at 250 px, shared through expectStartupSeal. BMP output is loaded with the project's own codec
 * so its 16-bit depth can be checked, PNG runs also check background alpha, and SVG and PDF runs
 * check file content. A failure must give exit 1 for unusable input or output and 2 for a bad
 * command line, as one stderr line in the locale's language, and must leave no output file behind.
 * The full-disk fixture checks that a failed write keeps the old file.
 */
#include "files/bmp_codec.h"
#include "renderer_process.h"
#include "files/design_file.h"
#include "model/design_document.h"
#include "support/tiny_disk.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kalmor {
namespace {

using testing::Finished;
using testing::runRenderer;

// At 250 px (40 mm form, 6.25 px per mm): frame line 1 covers pixel radii
// 119..116, the background lies outside; between the outline line (inner
// radius 111) and the centre picture (a 202 px square) lies white.
void expectStartupSeal(const QImage& image)
{
    ASSERT_EQ(image.size(), QSize(250, 250));
    EXPECT_EQ(image.pixel(2, 125) & 0xFFFFFF, 0xFFFFFFu);   // background reads white
    EXPECT_EQ(image.pixel(7, 125) & 0xFFFFFF, 0u);          // frame line 1
    EXPECT_EQ(image.pixel(19, 125) & 0xFFFFFF, 0xFFFFFFu);  // inside the outline line
}

// The BMP goes through loadBmp rather than QImage so its stored depth can be checked; converting
// it to RGB32 lets the same masked-pixel probes run on both files.
TEST(KalmorRenderCli, WritesA16BitBmpAndAPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bmp = dir.filePath(QStringLiteral("seal.bmp"));
    // The upper-case .PNG extension must still choose PNG, and the second run gives the size in
    // the --size=250 form.
    const QString png = dir.filePath(QStringLiteral("seal.PNG"));

    Finished run = runRenderer({QStringLiteral("-o"), bmp, QStringLiteral("--size"), QStringLiteral("250")});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    // A successful run prints nothing at all to stderr.
    EXPECT_TRUE(run.stdErr.isEmpty()) << run.stdErr.toStdString();
    QString error;
    const std::optional<Bitmap> loaded = loadBmp(bmp, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->depth(), PixelDepth::Rgb565);
    expectStartupSeal(loaded->image().convertToFormat(QImage::Format_RGB32));

    run = runRenderer({QStringLiteral("--size=250"), QStringLiteral("-o"), png});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(png, "PNG"));
    expectStartupSeal(image);
}

TEST(KalmorRenderCli, RendersTheGivenDesignFileAtTheDefaultSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignDocument document = startupDocument();
    // Design colours keep red in the low byte, so 0x0000FF here reads back as 0xFF0000 from the
    // PNG.
    document.design.frameColor = 0x0000FF;  // red
    const QString design = dir.filePath(QStringLiteral("red.k80"));
    QString error;
    ASSERT_TRUE(writeDesignFile(design, document, &error)) << error.toStdString();
    const QString out = dir.filePath(QStringLiteral("red.png"));

    // No --size is given, so the image comes out 1000 px square.
    const Finished run = runRenderer({design, QStringLiteral("-o"), out});

    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(out));
    ASSERT_EQ(image.size(), QSize(1000, 1000));
    EXPECT_EQ(image.pixel(30, 500) & 0xFFFFFF, 0xFF0000u);  // 0xAARRGGBB
}

// White paper by default, as datasets expect; transparent on request, as
// the window saves it for placing over a document. Only PNG has the alpha.
TEST(KalmorRenderCli, ThePngBackgroundIsWhiteOrTransparentOnRequest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* background;  // nullptr: not given
        const char* file;
        int exitCode;
        int cornerAlpha;  // -1: no image
    };
    // Transparent is refused for BMP, which has no alpha, and an unknown colour word is refused
    // too; both are usage errors with exit 2 and no file.
    const Case cases[] = {
        {nullptr, "plain.png", 0, 255},
        {"white", "white.png", 0, 255},
        {"transparent", "clear.png", 0, 0},
        {"transparent", "clear.bmp", 2, -1},
        {"pink", "pink.png", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QString::fromLatin1(c.file));
        QStringList args{QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("250")};
        if (c.background)
            args << QStringLiteral("--background") << QString::fromLatin1(c.background);
        const Finished run = runRenderer(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stdErr.toStdString();
        QImage image;
        if (c.cornerAlpha < 0) {
            EXPECT_FALSE(QFileInfo::exists(out));
            continue;
        }
        ASSERT_TRUE(image.load(out, "PNG"));
        // (0, 0) lies in the background, so its alpha tells white (255) from transparent (0).
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), c.cornerAlpha);
        EXPECT_EQ(image.pixel(7, 125) & 0xFFFFFF, 0u) << "the frame is ink either way";
        EXPECT_EQ(qAlpha(image.pixel(7, 125)), 255);
    }
}

// Scripts read the exit status; people read the line, in their locale's
// language: English unless the locale is Russian.
TEST(KalmorRenderCli, SpeaksTheLanguageOfTheLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList missing{dir.filePath(QStringLiteral("missing.k80")), QStringLiteral("-o"),
                              dir.filePath(QStringLiteral("seal.png"))};
    // A missing design fails with 1 and a malformed size with 2; whichever code it is, both
    // locales must give the same one.
    const QStringList wrong{QStringLiteral("--size"), QStringLiteral("huge")};
    // Any letter of the Unicode Cyrillic block marks Russian text.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QStringList& args : {missing, wrong}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Finished english = runRenderer(args, 60000, QStringLiteral("C.UTF-8"));
        const Finished russian = runRenderer(args, 60000, QStringLiteral("ru_RU.UTF-8"));
        EXPECT_GT(english.exitCode, 0);
        EXPECT_EQ(russian.exitCode, english.exitCode);
        for (const Finished* run : {&english, &russian}) {
            EXPECT_TRUE(run->stdErr.startsWith(QStringLiteral("kalmor-render: "))) << run->stdErr.toStdString();
            // Once the final newline is trimmed, no line break may remain, so the message is
            // exactly one line.
            EXPECT_EQ(run->stdErr.trimmed().count(u'\n'), 0) << run->stdErr.toStdString();
        }
        EXPECT_FALSE(english.stdErr.contains(cyrillic)) << english.stdErr.toStdString();
        EXPECT_TRUE(russian.stdErr.contains(cyrillic)) << russian.stdErr.toStdString();
    }
    // The same missing file, told in each language.
    EXPECT_TRUE(runRenderer(missing, 60000, QStringLiteral("C.UTF-8")).stdErr.contains(QStringLiteral("cannot read design file")));
    EXPECT_TRUE(runRenderer(missing, 60000, QStringLiteral("ru_RU.UTF-8")).stdErr.contains(QStringLiteral("не удалось прочитать файл параметров")));
}

TEST(KalmorRenderCli, FailsWithOneLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("seal.bmp"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.k80"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a design");
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.k80"));
    // A FIFO with no writer: opening it for reading in the usual way would block, so this case
    // passes only if the renderer refuses it with exit 1 instead of waiting for data.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
    };
    // 249 and 2801 sit just outside the size range; 250 is accepted by the other tests in this
    // file.
    const Case cases[] = {
        {"missing design file", {dir.filePath(QStringLiteral("none.k80")), QStringLiteral("-o"), out}, 1},
        {"broken design file", {garbage, QStringLiteral("-o"), out}, 1},
        {"design is a folder", {dir.path(), QStringLiteral("-o"), out}, 1},
        {"design is a pipe", {pipe, QStringLiteral("-o"), out}, 1},
        {"unwritable output", {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/seal.bmp"))}, 1},
        {"unwritable PNG output", {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/seal.png"))}, 1},
        {"unwritable SVG output", {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/seal.svg"))}, 1},
        {"unwritable PDF output", {QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/seal.pdf"))}, 1},
        {"SVG of a broken design", {garbage, QStringLiteral("-o"), dir.filePath(QStringLiteral("seal.svg"))}, 1},
        {"size below range", {QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("249")}, 2},
        {"size above range", {QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("2801")}, 2},
        {"size not a number", {QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("big")}, 2},
        {"no output", {}, 2},
        {"output of another kind", {QStringLiteral("-o"), dir.filePath(QStringLiteral("seal.gif"))}, 2},
        {"unknown option", {QStringLiteral("-o"), out, QStringLiteral("--colour")}, 2},
        {"two designs", {garbage, garbage, QStringLiteral("-o"), out}, 2},
    };
    for (const Case& c : cases) {
        const Finished run = runRenderer(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: "))) << c.name;
        EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << c.name;
        // The one newline counted above must be the last character, so the message is a whole line
        // and not cut off.
        EXPECT_TRUE(run.stdErr.endsWith(QLatin1Char('\n'))) << c.name;
        // Neither output may appear, not even the SVG asked of a broken design.
        EXPECT_FALSE(QFile::exists(out)) << c.name;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("seal.svg")))) << c.name;
    }
}

// SVG and PDF come from the design's layout, mirrored for a die on request.
TEST(KalmorRenderCli, WritesSvgAndPdfByTheOutputsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the file's bytes, or empty bytes when the run wrote nothing, so a failed run also
    // fails the content checks that follow.
    const auto written = [&](const QString& name, const QStringList& more = {}) {
        const QString path = dir.filePath(name);
        const Finished run = runRenderer(QStringList{QStringLiteral("-o"), path} + more);
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ": " << run.stdErr.toStdString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray svg = written(QStringLiteral("seal.svg"));
    // The SVG carries the form size in millimetres and draws with paths, with no embedded raster
    // image.
    EXPECT_TRUE(svg.contains("width=\"40mm\" height=\"40mm\""));
    EXPECT_TRUE(svg.contains("<path"));
    EXPECT_FALSE(svg.contains("<image"));
    // The upper-case .SVG extension must still choose SVG, and --mirror must change the drawing.
    const QByteArray mirrored = written(QStringLiteral("die.SVG"), {QStringLiteral("--mirror")});
    EXPECT_TRUE(mirrored.contains("<path"));
    EXPECT_NE(mirrored, svg);
    // A PDF file starts with the %PDF- signature.
    EXPECT_TRUE(written(QStringLiteral("seal.pdf")).startsWith("%PDF-"));
}

// The place, fillLeaving, path and entries calls used below come from TinyDiskTest.
class KalmorRenderFullDisk : public testing::TinyDiskTest {};

// The disk full from the first byte, or running out part-way through the
// image: one line that names the cause, the old image kept, nothing left
// beside it.
TEST_F(KalmorRenderFullDisk, SaysSoInOneLineAndKeepsTheOldImage)
{
    const QByteArray old = "old content";
    place(QStringLiteral("seal.png"), old);
    place(QStringLiteral("seal.bmp"), old);
    place(QStringLiteral("seal.svg"), old);
    // The 1000-pixel PNG takes about 17 KiB, the PDF about 7 KiB.
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        // With room 0 the first write fails; 4096 bytes is less than either file needs, so that
        // write runs out part-way.
        fillLeaving(room);
        // An assertion that fails inside fillLeaving only returns from that helper, so this check
        // is what stops the test.
        ASSERT_FALSE(HasFatalFailure());
        // The seal.* names are existing files to replace and the new.* names are fresh files,
        // across PNG, BMP, SVG and PDF; each must fail with exit 1 and a line that names the full
        // disk.
        for (const char* name : {"seal.png", "seal.bmp", "seal.svg", "new.png", "new.bmp", "new.pdf"}) {
            SCOPED_TRACE(::testing::Message() << name << ", room " << room);
            const Finished run = runRenderer({QStringLiteral("-o"), path(QString::fromLatin1(name))});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: "))) << run.stdErr.toStdString();
            EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << run.stdErr.toStdString();
            EXPECT_TRUE(testing::namesAFullDisk(run.stdErr)) << run.stdErr.toStdString();
        }
        for (const char* name : {"seal.png", "seal.bmp", "seal.svg"}) {
            QFile kept(path(QString::fromLatin1(name)));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // Each placed file must still hold its old bytes after the failed replacement.
            EXPECT_EQ(kept.readAll(), old) << name;
        }
        // The names come back sorted; only the filler and the three placed files may remain, so
        // neither a new file nor a partly written one is left.
        EXPECT_EQ(entries().join(QLatin1Char(' ')).toStdString(), "filler seal.bmp seal.png seal.svg")
            << "room " << room;
    }
}

} // namespace
} // namespace kalmor
