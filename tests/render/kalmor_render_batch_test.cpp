// The headless renderer making seals in bulk: templates, lists, seeded
// effects, labels and threads, run as the separate program users run.

#include "files/design_file.h"
#include "renderer_process.h"
#include "support/test_files.h"
#include "model/design_document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kalmor {
namespace {

// Example design that most runs here render; runs given no design file draw the start-up design
// instead, which the ink test's pixel probes rely on.
const QString kRoundSeal = QStringLiteral(KALMOR_TEST_DATA "/../../examples/round-seal.k80");

using testing::Finished;
using testing::runRenderer;
using testing::filesUnder;
using testing::readFile;
using testing::writeFile;


bool isInk(QRgb pixel)
{
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

// Rows are counted as CSV records with the header as row 1, and columns from 1. So "second" is row
// 3 and its surplus field is column 4. The quoted line break keeps "fourth" a single record, row
// 5, and that row is rejected for the break in its upper ring line, column 2. The run goes on past
// each bad row, makes only the good ones, and still exits 1.
TEST(KalmorRenderBatch, ABadRowIsToldAndSkippedAndTheOthersAreMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, "name,upper.1,centre.1\n"
                    "first,\"ООО \"\"Альфа\"\", Москва\",1\n"
                    "second,Бета,2,surplus\n"        // more fields than the header
                    "third,Гамма,漢字\n"              // not in the centre line's charset
                    "fourth,\"Дельта\nи Ко\",4\n"    // a ring line takes no line break
                    "fifth,Эпсилон,5\n");
    const QString out = dir.filePath(QStringLiteral("out"));

    // Even with -q, every rejected row still reaches stderr; the --size of 300 is checked against
    // each written image below.
    const Finished run = runRenderer({kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                      QStringLiteral("--size"), QStringLiteral("300"), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 1) << run.stdErr.toStdString();
    const QStringList made = QDir(out).entryList(QDir::Files, QDir::Name);
    // Files are named from the name column, and QDir::Name sorting puts fifth before first;
    // nothing is written for rows 3 to 5.
    EXPECT_EQ(made, (QStringList {QStringLiteral("fifth.png"), QStringLiteral("first.png")}));
    const QStringList lines = run.stdErr.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.stdErr.toStdString();
    // Only the prefix up to the column number is fixed: the surplus-field line goes on with a
    // colon, the other two with a space.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("kalmor-render: row 3, column 4: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("kalmor-render: row 4, column 3 "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("kalmor-render: row 5, column 2 "))) << lines[2].toStdString();
    for (const QString& file : made) {
        QImage image;
        EXPECT_TRUE(image.load(QDir(out).filePath(file))) << file.toStdString();
        EXPECT_EQ(image.size(), QSize(300, 300));
    }
}

// A problem with the whole list stops the run before any image is made: exit 1, exactly one stderr
// line, and nothing in the output folder. The column is named in the locale's language, inside
// guillemets under the Russian locale.
TEST(KalmorRenderBatch, AListThatCannotBeUsedMakesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QByteArray list;
        const char* locale;
        const char* says;
    };
    const Case cases[] = {
        {"empty list", "", "C.UTF-8", "the list is empty"},
        {"unknown column", "upper.1,town\nА,Б\n", "C.UTF-8", "row 1, column 2: unknown column \"town\""},
        {"unknown column, in Russian", "upper.1,town\nА,Б\n", "ru_RU.UTF-8",
         "строка 1, столбец 2: неизвестный столбец «town»"},
    };
    for (const Case& c : cases) {
        const QString rows = dir.filePath(QStringLiteral("rows.csv"));
        writeFile(rows, c.list);
        const QString out = dir.filePath(QStringLiteral("out"));
        // The third argument sets the locale the renderer runs under, which picks the language of
        // the message.
        const Finished run = runRenderer({kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out},
                                         300000, QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.stdErr.contains(QString::fromUtf8(c.says))) << c.what << ": " << run.stdErr.toStdString();
        EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << c.what;
        // entryList of a folder that does not exist is empty, so this passes whether or not the
        // run created the folder.
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.what;
    }
}

// Worn, turned and varied images with their labels: a seed gives the same
// bytes every time and whatever the number of threads.
TEST(KalmorRenderBatch, OneSeedGivesTheSameBytesOnAnyNumberOfThreads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    QByteArray list = "upper.1,centre.1\n";
    for (int r = 1; r <= 6; ++r)
        list += QStringLiteral("Организация %1,%2\n").arg(r).arg(r * 111).toUtf8();
    writeFile(rows, list);

    // Every call renders the same list with the same wear, rotation, mirroring and variation
    // options; only the output folder, seed and thread count change. The labels file is written
    // inside the output folder.
    auto batch = [&](const QString& name, const QString& seed, const QString& threads) {
        const QString out = dir.filePath(name);
        const Finished run = runRenderer(
            {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out, QStringLiteral("--size"),
             QStringLiteral("400"), QStringLiteral("--wear"), QStringLiteral("blur:200..900:4"), QStringLiteral("--rotate"),
             QStringLiteral("-30..30:blur"), QStringLiteral("--wear"), QStringLiteral("inaccuracy:300"),
             QStringLiteral("--mirror"), QStringLiteral("--vary"), QStringLiteral("--seed"), seed,
             QStringLiteral("--threads"), threads, QStringLiteral("--labels"), out + QStringLiteral("/labels.jsonl"),
             QStringLiteral("-q")});
        EXPECT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
        // filesUnder keys each file by its path below the given folder, so maps taken from
        // different folders compare file by file.
        return filesUnder(out);
    };
    const std::map<QString, QByteArray> one = batch(QStringLiteral("one"), QStringLiteral("5"), QStringLiteral("1"));
    // Seven files: the six images and labels.jsonl.
    ASSERT_EQ(one.size(), 7u);
    // Two threads against one, and then a repeat of the two-thread run, must give byte-identical
    // files, so neither scheduling nor the run itself may change the output.
    EXPECT_EQ(batch(QStringLiteral("two"), QStringLiteral("5"), QStringLiteral("2")), one);
    EXPECT_EQ(batch(QStringLiteral("again"), QStringLiteral("5"), QStringLiteral("2")), one);

    const std::map<QString, QByteArray> other = batch(QStringLiteral("other"), QStringLiteral("6"), QStringLiteral("2"));
    ASSERT_EQ(other.size(), 7u);
    int differing = 0;
    for (const auto& [name, bytes] : one)
        differing += other.at(name) != bytes;
    // A different seed has to change every file, the labels included.
    EXPECT_EQ(differing, 7);  // every image and the labels
}

// Names traced with the header as row 1: "../escaped" becomes _escaped and "/tmp/absolute" becomes
// _tmp_absolute. ".." (row 4) and the empty name (row 9) fall back to the row number. The newline
// and the bell each become an underscore, and the second "same" becomes same-2.
TEST(KalmorRenderBatch, NamesFromTheListNeverLeaveTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, "file,upper.1\n"
                    "../escaped,А\n"
                    "/tmp/absolute,Б\n"
                    "..,В\n"
                    "\"new\nline\",Г\n"
                    "bell\x07,Д\n"
                    "same,Е\n"
                    "same,Ж\n"
                    ",З\n");
    // The output folder sits two levels under a folder that does not exist yet, and the run must
    // create both.
    const QString out = dir.filePath(QStringLiteral("deep/out"));
    const Finished run = runRenderer({kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                      QStringLiteral("--name-column"), QStringLiteral("file"), QStringLiteral("--size"),
                                      QStringLiteral("250"), QStringLiteral("--format"), QStringLiteral("bmp"),
                                      QStringLiteral("-q")});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();

    QStringList everything;
    for (const auto& [path, bytes] : filesUnder(dir.path()))
        everything.push_back(path);
    // The whole tree is compared, rows.csv included, so no file can have been written outside
    // deep/out.
    EXPECT_EQ(everything, (QStringList {QStringLiteral("deep/out/4.bmp"), QStringLiteral("deep/out/9.bmp"),
                                        QStringLiteral("deep/out/_escaped.bmp"), QStringLiteral("deep/out/_tmp_absolute.bmp"),
                                        QStringLiteral("deep/out/bell_.bmp"), QStringLiteral("deep/out/new_line.bmp"),
                                        QStringLiteral("deep/out/same-2.bmp"), QStringLiteral("deep/out/same.bmp"),
                                        QStringLiteral("rows.csv")}));
}

// planted.png is a symbolic link, made before the run, that points at a file outside the output
// folder which does not exist. Row 2 ("planted") must fail without writing through the link, and
// the link must stay a link. The next row is still made, and the exit code is 1.
TEST(KalmorRenderBatch, ALinkInTheFolderIsNotFollowedOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, "name,upper.1\nplanted,А\nfine,Б\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString outside = dir.filePath(QStringLiteral("outside.png"));
    ASSERT_TRUE(QFile::link(outside, QDir(out).filePath(QStringLiteral("planted.png"))));

    const Finished run = runRenderer({kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                      QStringLiteral("--size"), QStringLiteral("250"), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: row 2: "))) << run.stdErr.toStdString();
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo(QDir(out).filePath(QStringLiteral("planted.png"))).isSymLink());
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("fine.png"))));
}

TEST(KalmorRenderBatch, TheSizeFollowsTheResolutionAndThePngStoresIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignDocument document;
    QString error;
    ASSERT_TRUE(readDesignFile(kRoundSeal, document, &error)) << error.toStdString();
    const int formSizeMm = document.design.formSizeMm;

    for (const int dpi : {300, 600}) {
        const QString png = dir.filePath(QStringLiteral("seal-%1.png").arg(dpi));
        const Finished run = runRenderer({kRoundSeal, QStringLiteral("-o"), png, QStringLiteral("--dpi"), QString::number(dpi)});
        ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
        QImage image;
        ASSERT_TRUE(image.load(png));
        // The side is the form size in millimetres times dpi over 25.4, rounded: a 40 mm form
        // would give 472 px at 300 dpi and 945 px at 600.
        const int side = int(std::nearbyint(formSizeMm * dpi / 25.4));
        EXPECT_EQ(image.size(), QSize(side, side)) << dpi;
        // The stored resolution prints the image at the form size.
        EXPECT_NEAR(image.width() * 1000.0 / image.dotsPerMeterX(), formSizeMm, 0.01) << dpi;
        // The two checks tie the dots per metre to the rounded side: for 472 px over 40 mm the
        // check above needs about 11800, which is 299.7 dpi and inside the 0.5 % allowed here.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, dpi, dpi * 0.005) << dpi;
        EXPECT_EQ(image.dotsPerMeterY(), image.dotsPerMeterX());
    }
    // 100 dpi is refused with exit 1, not with the usage code 2 that the option errors below give.
    const Finished tooSmall = runRenderer({kRoundSeal, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.png")),
                                           QStringLiteral("--dpi"), QStringLiteral("100")});
    EXPECT_EQ(tooSmall.exitCode, 1);
    EXPECT_TRUE(tooSmall.stdErr.startsWith(QStringLiteral("kalmor-render: 100 dpi gives"))) << tooSmall.stdErr.toStdString();
}

// No design file is given, so the start-up design is drawn. --ink takes #RRGGBB, so #0000FF is
// blue and reads back as 0x0000FF from QImage's 0xAARRGGBB pixels.
TEST(KalmorRenderBatch, TheInkColoursWhatTheDesignDrawsInInk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("blue.png"));
    const Finished run = runRenderer({QStringLiteral("-o"), png, QStringLiteral("--size"), QStringLiteral("250"),
                                      QStringLiteral("--ink"), QStringLiteral("#0000FF")});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(png));
    EXPECT_EQ(image.pixel(7, 125) & 0xFFFFFF, 0x0000FFu);  // frame line 1 of the start-up design
    // Pixel (2, 125) lies outside the frame and must stay white paper.
    EXPECT_EQ(image.pixel(2, 125) & 0xFFFFFF, 0xFFFFFFu);
}

// Each misuse must be refused with exactly one stderr line and no output file. Exit 2 marks a bad
// command line; the text outside the line's charset gives 1, and it is the only case that names a
// design file.
TEST(KalmorRenderBatch, WrongOptionsAreToldInOneLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("seal.png"));
    const QString o = QStringLiteral("-o");
    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {
        {"unknown line", {o, out, QStringLiteral("--set"), QStringLiteral("middle.1=x")}, 2},
        {"no text given", {o, out, QStringLiteral("--set"), QStringLiteral("upper.1")}, 2},
        {"text the line cannot take", {kRoundSeal, o, out, QStringLiteral("--set"), QStringLiteral("upper.1=漢字")}, 1},
        {"wear of no kind", {o, out, QStringLiteral("--wear"), QStringLiteral("scratch:100")}, 2},
        {"wear without lines", {o, out, QStringLiteral("--wear"), QStringLiteral("blur")}, 2},
        {"tolerance past 20", {o, out, QStringLiteral("--wear"), QStringLiteral("blur:10:21")}, 2},
        {"a range without --vary", {o, out, QStringLiteral("--rotate"), QStringLiteral("-5..5")}, 2},
        {"rotation past 360", {o, out, QStringLiteral("--rotate"), QStringLiteral("361")}, 2},
        {"ink not #RRGGBB", {o, out, QStringLiteral("--ink"), QStringLiteral("blue")}, 2},
        {"size and dpi", {o, out, QStringLiteral("--size"), QStringLiteral("500"), QStringLiteral("--dpi"), QStringLiteral("300")}, 2},
        {"batch and -o", {o, out, QStringLiteral("--batch"), QStringLiteral("x.csv"), QStringLiteral("--out-dir"), dir.path()}, 2},
        {"batch without a folder", {QStringLiteral("--batch"), QStringLiteral("x.csv")}, 2},
        {"format against the name", {o, out, QStringLiteral("--format"), QStringLiteral("bmp")}, 2},
        {"wear of a vector file", {o, dir.filePath(QStringLiteral("seal.svg")), QStringLiteral("--wear"), QStringLiteral("blur:5")}, 2},
        {"threads 0", {o, out, QStringLiteral("--threads"), QStringLiteral("0")}, 2},
    };
    for (const Case& c : cases) {
        const Finished run = runRenderer(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.stdErr.toStdString();
        EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: "))) << c.what;
        EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << c.what;
        // All cases share one output path, so this also shows that no earlier case left a file
        // there.
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
}

} // namespace
} // namespace kalmor
