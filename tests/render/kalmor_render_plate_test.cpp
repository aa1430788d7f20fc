// Plates for a laser: many seals on a sheet at true size, mirrored, each
// with its cut line; drawn back by an independent reader.

#include "renderer_process.h"
#include "support/vector_agreement.h"

#include "files/design_file.h"
#include "model/design_document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

namespace kalmor {
namespace {

using testing::runRenderer;

const QString kExamples = QStringLiteral(KALMOR_TEST_DATA "/../../examples/");

// Path of a named example design under the examples directory.
QString example(const char* name)
{
    return kExamples + QLatin1String(name) + QStringLiteral(".k80");
}

// One path of the plate. The group and stroke come from the nearest enclosing <g>, while the fill
// comes from the path itself.
struct SvgPath {
    QString group;  // "engraving" or "cut"
    QString fill, stroke;
    std::vector<double> numbers;  // the coordinates of d, x and y in turn
};

struct Svg {
    QString width, height;
    std::vector<SvgPath> paths;
    // Keeps the paths of one group in document order, which the seal matching below depends on.
    std::vector<SvgPath> in(const QString& group) const
    {
        std::vector<SvgPath> kept;
        for (const SvgPath& p : paths)
            if (p.group == group)
                kept.push_back(p);
        return kept;
    }
};

// Reads the file as a stream. group and stroke take the values of the most recent <g> start tag
// and are not reset when that group ends. The number pattern has an optional minus and fraction
// but no exponent. Command letters in d are skipped, so "M10 -2.5L3 4" gives 10, -2.5, 3, 4.
Svg readSvg(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Svg svg;
    QString group, stroke;
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            svg.width = a.value(QLatin1String("width")).toString();
            svg.height = a.value(QLatin1String("height")).toString();
        } else if (xml.name() == QLatin1String("g")) {
            group = a.value(QLatin1String("id")).toString();
            stroke = a.value(QLatin1String("stroke")).toString();
        } else if (xml.name() == QLatin1String("path")) {
            SvgPath p {group, a.value(QLatin1String("fill")).toString(), stroke, {}};
            for (const QRegularExpressionMatch& m : number.globalMatch(a.value(QLatin1String("d")).toString()))
                p.numbers.push_back(m.captured().toDouble());
            svg.paths.push_back(std::move(p));
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

// Reads the numbers as x, y pairs and ignores an odd one at the end. Curve control points are
// included, so the box can be larger than the drawn shape. With no pairs, the corners stay at the
// infinities.
QRectF boundsOf(const SvgPath& p)
{
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (size_t i = 0; i + 1 < p.numbers.size(); i += 2) {
        left = std::min(left, p.numbers[i]);
        right = std::max(right, p.numbers[i]);
        top = std::min(top, p.numbers[i + 1]);
        bottom = std::max(bottom, p.numbers[i + 1]);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Draws the file at a fixed pixel size on a white background, writing the PNG next to the SVG. A
// run that takes longer than two minutes or exits non-zero gives a null image.
QImage rsvgDrawn(const QString& svg, int width, int height)
{
    const QString png = svg + QStringLiteral(".png");
    QProcess tool;
    tool.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(width), QStringLiteral("-h"),
                                                QString::number(height), QStringLiteral("-b"), QStringLiteral("white"),
                                                QStringLiteral("-o"), png, svg});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return {};
    return QImage(png);
}

// The plate's text with the cut group left out, so its ink can be drawn alone.
void writeWithoutCuts(const QString& from, const QString& to)
{
    // The cut group ends at the first </g> after its start, so anything nested inside it would be
    // cut short.
    QFile in(from), out(to);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    QByteArray text = in.readAll();
    const qsizetype cut = text.indexOf("<g id=\"cut\"");
    ASSERT_GE(cut, 0);
    text.remove(cut, text.indexOf("</g>", cut) + 4 - cut);
    out.write(text);
}

TEST(KalmorRenderPlate, SevenDesignsOnA4AreTheirMirroredSealsInPlaceEachWithACutLine)
{
    QTemporaryDir dir;
    // Round seal, oval stamp and inverted triangle appear twice, so identical seals must still
    // each be placed and cut.
    const QStringList designs = {example("round-seal"), example("oval-stamp"), example("rectangular-stamp"),
                                 example("triangle-inverted"), example("round-seal"), example("oval-stamp"),
                                 example("triangle-inverted")};
    const QString plate = dir.filePath(QStringLiteral("plate.svg"));
    constexpr double kCutMm = 1.5;
    const testing::Finished run =
        runRenderer(designs + QStringList {QStringLiteral("--plate"), QStringLiteral("A4"), QStringLiteral("--cut"),
                                           QString::number(kCutMm), QStringLiteral("-o"), plate});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    // A good plate writes nothing at all to stderr.
    EXPECT_TRUE(run.stdErr.isEmpty()) << run.stdErr.toStdString();
    const Svg svg = readSvg(plate);
    EXPECT_EQ(svg.width, QStringLiteral("210mm"));
    EXPECT_EQ(svg.height, QStringLiteral("297mm"));

    // Each seal's shapes are those of its own mirrored file, moved.
    const std::vector<SvgPath> ink = svg.in(QStringLiteral("engraving"));
    // The viewBox makes one unit a millimetre on an A4 sheet, the same size as the plate, so the
    // two drawings can be compared pixel for pixel.
    QByteArray moved = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\">\n";
    // Walks the plate's engraving paths in order. Seals must appear in the order of the designs,
    // and each seal's paths in the order of its own mirrored file.
    size_t next = 0;
    std::vector<QPointF> offsets;
    for (int i = 0; i < designs.size(); ++i) {
        const QString single = dir.filePath(QStringLiteral("seal-%1.svg").arg(i));
        ASSERT_EQ(runRenderer({designs[i], QStringLiteral("--mirror"), QStringLiteral("-o"), single}).exitCode, 0);
        const std::vector<SvgPath> own = readSvg(single).in(QStringLiteral("engraving"));
        ASSERT_LE(next + own.size(), ink.size()) << "seal " << i;
        // The shift comes from the first coordinate pair of the first path. If its own file starts
        // at (20, 20) and the plate puts it at (35, 60), the offset is (15, 40), and every number
        // must then differ by 15 at even indices and 40 at odd ones, within 2e-4.
        const QPointF offset(ink[next].numbers[0] - own[0].numbers[0], ink[next].numbers[1] - own[0].numbers[1]);
        offsets.push_back(offset);
        for (const SvgPath& p : own) {
            const SvgPath& placed = ink[next++];
            EXPECT_EQ(placed.fill, p.fill) << "seal " << i;
            ASSERT_EQ(placed.numbers.size(), p.numbers.size()) << "seal " << i;
            double worst = 0;
            for (size_t k = 0; k < p.numbers.size(); ++k)
                worst = std::max(worst, std::abs(placed.numbers[k] - p.numbers[k] - (k % 2 ? offset.y() : offset.x())));
            EXPECT_LT(worst, 2e-4) << "seal " << i << " is not its own seal moved";
        }
        QFile file(single);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray body = file.readAll();
        // Keeps the engraving group up to its first closing tag.
        body = body.mid(body.indexOf("<g id=\"engraving\">"));
        body.truncate(body.indexOf("</g>") + 4);
        // Wraps that group in a translation by the offset, written with four decimals.
        moved += QStringLiteral("<g transform=\"translate(%1 %2)\">").arg(offset.x(), 0, 'f', 4).arg(offset.y(), 0, 'f', 4).toUtf8() +
                 body + "</g>\n";
    }
    // The plate has no engraving paths beyond those of its seals.
    EXPECT_EQ(next, ink.size());
    moved += "</svg>\n";
    {
        QFile composed(dir.filePath(QStringLiteral("moved.svg")));
        ASSERT_TRUE(composed.open(QIODevice::WriteOnly));
        composed.write(moved);
    }
    writeWithoutCuts(plate, dir.filePath(QStringLiteral("ink.svg")));
    // Drawn back at ten pixels a millimetre, the plate's ink is the seals' ink.
    const QImage plateInk = rsvgDrawn(dir.filePath(QStringLiteral("ink.svg")), 2100, 2970);
    const QImage sealsInk = rsvgDrawn(dir.filePath(QStringLiteral("moved.svg")), 2100, 2970);
    ASSERT_FALSE(plateInk.isNull());
    // At least 2 % of the plate must be ink, so a blank drawing cannot pass.
    EXPECT_GT(testing::inkShare(testing::inkOf(plateInk)), 0.02);
    EXPECT_LT(testing::offEdgeDifference(testing::inkOf(plateInk), testing::inkOf(sealsInk)), 1e-5);

    // One red hairline a seal; no two cross.
    const std::vector<SvgPath> cuts = svg.in(QStringLiteral("cut"));
    ASSERT_EQ(cuts.size(), size_t(designs.size()));
    for (size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_EQ(cuts[i].stroke, QStringLiteral("#FF0000"));
        EXPECT_TRUE(QRectF(0, 0, 210, 297).contains(boundsOf(cuts[i])));
        for (size_t j = i + 1; j < cuts.size(); ++j)
            EXPECT_FALSE(boundsOf(cuts[i]).intersects(boundsOf(cuts[j]))) << i << " and " << j;
    }

    // The round seal's cut runs kCutMm outside its ink, measured on the
    // drawn plate: the ink reaches the outline.
    const QRectF cut = boundsOf(cuts[0]);
    // cuts[0] belongs to the first design, the round seal. Its centre is scaled by ten into
    // pixels.
    const QPointF centre = cut.center() * 10;
    double inkRadius = 0;
    // Scans the cut's box for dark pixels (gray below 128). The farthest of them from the centre
    // gives the ink radius in pixels.
    for (int y = int(cut.top() * 10); y < int(cut.bottom() * 10); ++y)
        for (int x = int(cut.left() * 10); x < int(cut.right() * 10); ++x)
            if (qGray(plateInk.pixel(x, y)) < 128)
                inkRadius = std::max(inkRadius, std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()));
    // For a cut 43 mm across and ink reaching 200 px, 21.5 - 20 = 1.5 mm, the kCutMm that was
    // asked for.
    EXPECT_NEAR(cut.width() / 2 - inkRadius / 10, kCutMm, 0.1);
}

TEST(KalmorRenderPlate, AFullSheetStartsTheNextPageOrFile)
{
    QTemporaryDir dir;
    // 40 mm across its cut line, the round seal goes four across and six
    // down on A4 with 5 mm gaps and margins: the 25th starts a new sheet.
    QStringList args(25, example("round-seal"));
    args << QStringLiteral("--plate") << QStringLiteral("A4") << QStringLiteral("--gap") << QStringLiteral("5")
         << QStringLiteral("--margin") << QStringLiteral("5") << QStringLiteral("-o");
    const QString svg = dir.filePath(QStringLiteral("plate.svg"));
    ASSERT_EQ(runRenderer(args + QStringList {svg}).exitCode, 0);
    // The first sheet keeps the name given. Later sheets add -2, -3 and so on, and a third file
    // must not exist.
    EXPECT_EQ(readSvg(svg).in(QStringLiteral("cut")).size(), 24u);
    EXPECT_EQ(readSvg(dir.filePath(QStringLiteral("plate-2.svg"))).in(QStringLiteral("cut")).size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plate-3.svg"))));

    const QString pdf = dir.filePath(QStringLiteral("plate.pdf"));
    ASSERT_EQ(runRenderer(args + QStringList {pdf}).exitCode, 0);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << text.toStdString();
    // 595.27 x 841.8 points is A4. Two pages match the two SVG sheets.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size: +595.27\\d? x 841.8\\d+ pts")))) << text.toStdString();

    // The cuts are a layer of their own, and the same plate is the same bytes.
    QFile first(pdf);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    // The PDF must carry optional content and a resource named cut, so the cut lines form their
    // own layer.
    EXPECT_TRUE(bytes.contains("/OCProperties")) ;
    EXPECT_TRUE(bytes.contains("/Properties << /cut"));
    const QString again = dir.filePath(QStringLiteral("again.pdf"));
    ASSERT_EQ(runRenderer(args + QStringList {again}).exitCode, 0);
    QFile second(again);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // A second run with the same arguments must give identical bytes.
    EXPECT_EQ(second.readAll(), bytes);
}

TEST(KalmorRenderPlate, ABatchMakesOneSealARowAndABadRowWritesNoPlate)
{
    QTemporaryDir dir;
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    QFile list(rows);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The header names the template lines each column sets. The three rows that follow make three
    // seals.
    list.write("upper.1,centre.1\nFIRST,ONE\nSECOND,TWO\nTHIRD,THREE\n");
    list.close();
    const QString plate = dir.filePath(QStringLiteral("plate.svg"));
    const testing::Finished run = runRenderer({example("round-seal"), QStringLiteral("--batch"), rows,
                                               QStringLiteral("--plate"), QStringLiteral("100x60"), QStringLiteral("-o"), plate});
    ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    const std::vector<SvgPath> cuts = readSvg(plate).in(QStringLiteral("cut"));
    EXPECT_EQ(cuts.size(), 2u);  // two 40 mm seals in a row of 100 mm, one row high
    // The third seal does not fit the 100 x 60 sheet and starts plate-2.
    EXPECT_EQ(readSvg(dir.filePath(QStringLiteral("plate-2.svg"))).in(QStringLiteral("cut")).size(), 1u);

    ASSERT_TRUE(list.open(QIODevice::Append));
    // A row with one field too many. Counting the header as row 1, this is row 5.
    list.write("FOURTH,FOUR,EXTRA\n");
    list.close();
    const QString kept = dir.filePath(QStringLiteral("kept.svg"));
    const testing::Finished bad = runRenderer({example("round-seal"), QStringLiteral("--batch"), rows,
                                               QStringLiteral("--plate"), QStringLiteral("A4"), QStringLiteral("-o"), kept});
    // One bad row stops the whole batch: the run exits with status 1, and no sheet is written even
    // for the good rows before it.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.stdErr.contains(QStringLiteral("row 5"))) << bad.stdErr.toStdString();
    EXPECT_FALSE(QFile::exists(kept));
}

TEST(KalmorRenderPlate, WrongPlatesAreRefusedInOneLine)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("plate.svg"));
    const QString seal = example("round-seal");
    struct Case {
        QStringList args;
        int status;
        const char* says;
    };
    // Only the plate too small for the seal expects status 1. Every other case expects status 2.
    const std::vector<Case> cases = {
        {{seal, QStringLiteral("--plate"), QStringLiteral("30x30"), QStringLiteral("-o"), out}, 1, "does not fit"},
        {{seal, QStringLiteral("--plate"), QStringLiteral("B5"), QStringLiteral("-o"), out}, 2, "A4, A3"},
        {{seal, QStringLiteral("--plate"), QStringLiteral("A4"), QStringLiteral("-o"), dir.filePath(QStringLiteral("p.png"))}, 2, "svg or pdf"},
        {{seal, QStringLiteral("--cut"), QStringLiteral("2"), QStringLiteral("-o"), out}, 2, "--cut belongs to --plate"},
        {{seal, QStringLiteral("--plate"), QStringLiteral("A4"), QStringLiteral("--gap"), QStringLiteral("-1"), QStringLiteral("-o"), out}, 2, "--gap"},
        {{seal, seal, QStringLiteral("-o"), out}, 2, "more than one design"},
    };
    for (const Case& c : cases) {
        const testing::Finished run = runRenderer(c.args);
        EXPECT_EQ(run.exitCode, c.status) << c.says;
        // Each refusal is exactly one line on stderr.
        EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << run.stdErr.toStdString();
        EXPECT_TRUE(run.stdErr.contains(QLatin1String(c.says))) << run.stdErr.toStdString();
        // No refused run may leave the output file behind.
        EXPECT_FALSE(QFile::exists(out)) << c.says;
    }
}

} // namespace
} // namespace kalmor
