// Labels: the cell of every glyph the headless renderer reports must hold
// that glyph's ink in the written image, after the image was turned.

#include "files/design_file.h"
#include "renderer_process.h"
#include "model/design_document.h"
#include "render/line_template.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QPolygonF>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kalmor {
namespace {

const QString kRoundSeal = QStringLiteral(KALMOR_TEST_DATA "/../../examples/round-seal.k80");

using testing::Finished;
using testing::runRenderer;

// One glyph as the label file reports it; inside and outside start at zero and are filled only by
// the pixel loop, so a glyph whose cell wins no pixel ends with both at zero.
struct Glyph {
    QString character;
    QString line;
    QPolygonF cell;
    int inside = 0;   // ink pixels of the glyph within its cell
    int outside = 0;  // nearer to this cell than to any other, yet outside it
};

// Takes the sign of the cross product of each edge with the point. The point lies in the convex
// quad when all four signs agree, so either winding order works, including the reversed order a
// mirrored cell has. A point exactly on an edge gives zero, which counts on both sides, so it is
// inside.
bool contains(const QPolygonF& quad, QPointF p)
{
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = quad[i];
        const QPointF b = quad[(i + 1) % 4];
        const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        positive += cross >= 0;
        negative += cross <= 0;
    }
    return positive == 4 || negative == 4;
}

// Shortest distance to the four edge segments. Each point is projected onto its edge, with t
// clamped to [0, 1] so the foot stays on the segment. The 1e-9 floor keeps two equal corners from
// dividing by zero. For the unit square and p = (2, 0.5), the edge from (1, 0) to (1, 1) gives t =
// 0.5 and a distance of 1.
double distanceTo(const QPolygonF& quad, QPointF p)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i) {
        const QPointF a = quad[i];
        const QPointF d = quad[(i + 1) % 4] - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / std::max(1e-9, QPointF::dotProduct(d, d)), 0.0, 1.0);
        best = std::min(best, QLineF(p, a + t * d).length());
    }
    return best;
}

// The ink of the text is what the seal has and the same seal with blanks for
// every character lacks (blanks keep each line's height, so the rings and
// lines between them stay where they were); each of its pixels belongs to
// the cell holding it, else to the nearest cell, and every glyph must find
// 95 % of its ink inside its cell.
void expectCellsHoldTheirInk(const QStringList& effects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignDocument document;
    QString error;
    ASSERT_TRUE(readDesignFile(kRoundSeal, document, &error)) << error.toStdString();
    QStringList blanked;
    // One --set per line. The template names count lines from 1 while line() counts from 0. Each
    // value is as many spaces as the line has characters.
    auto blankAll = [&](const RichText& text, TemplateEditor editor) {
        for (int k = 1; k <= text.lineCount(); ++k) {
            blanked << QStringLiteral("--set")
                    << templateLineName({editor, k}) + QLatin1Char('=')
                           + QString(qsizetype(text.line(k - 1).size()), QLatin1Char(' '));
        }
    };
    blankAll(document.upperLines, TemplateEditor::Upper);
    blankAll(document.lowerLines, TemplateEditor::Lower);
    blankAll(document.centreText, TemplateEditor::Centre);

    const QString seal = dir.filePath(QStringLiteral("seal.png"));
    const QString bare = dir.filePath(QStringLiteral("bare.png"));
    const QString labels = dir.filePath(QStringLiteral("labels.jsonl"));
    // Both runs share the design, the 800 size and the effects, so the two images line up pixel
    // for pixel and differ only by the text.
    const QStringList common = QStringList {kRoundSeal, QStringLiteral("--size"), QStringLiteral("800")} + effects;
    const Finished labelled = runRenderer(common + QStringList {QStringLiteral("-o"), seal, QStringLiteral("--labels"), labels});
    ASSERT_EQ(labelled.exitCode, 0) << labelled.stdErr.toStdString();
    const Finished blank = runRenderer(common + blanked + QStringList {QStringLiteral("-o"), bare});
    ASSERT_EQ(blank.exitCode, 0) << blank.stdErr.toStdString();

    QFile file(labels);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A single JSON line ended by a line break splits into the object and an empty entry after it.
    const QList<QByteArray> records = file.readAll().split('\n');
    ASSERT_EQ(records.size(), 2);  // one object and the final line break
    const QJsonObject record = QJsonDocument::fromJson(records[0]).object();
    EXPECT_EQ(record.value(QStringLiteral("image")).toString(), QStringLiteral("seal.png"));
    const QJsonArray lines = record.value(QStringLiteral("lines")).toArray();
    // One entry for every template line across the upper, lower and centre texts.
    EXPECT_EQ(lines.size(), document.upperLines.lineCount() + document.lowerLines.lineCount()
                                + document.centreText.lineCount());

    std::vector<Glyph> glyphs;
    bool sawRing = false;
    bool sawCentre = false;
    for (const QJsonValue& g : record.value(QStringLiteral("glyphs")).toArray()) {
        Glyph glyph;
        glyph.character = g[QStringLiteral("char")].toString();
        glyph.line = g[QStringLiteral("line")].toString();
        for (const QJsonValue& corner : g[QStringLiteral("corners")].toArray())
            glyph.cell << QPointF(corner[0].toDouble(), corner[1].toDouble());
        ASSERT_EQ(glyph.cell.size(), 4);
        // The ring text comes from the upper and lower lines. The checks below need at least one
        // ring glyph and one centre glyph, so the test covers both kinds of placement.
        sawRing |= glyph.line.startsWith(QLatin1String("upper.")) || glyph.line.startsWith(QLatin1String("lower."));
        sawCentre |= glyph.line.startsWith(QLatin1String("centre."));
        glyphs.push_back(glyph);
    }
    EXPECT_TRUE(sawRing);
    EXPECT_TRUE(sawCentre);

    QImage withText;
    QImage without;
    ASSERT_TRUE(withText.load(seal));
    ASSERT_TRUE(without.load(bare));
    ASSERT_EQ(withText.size(), without.size());
    int textInk = 0;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            // Only RGB is compared and alpha is masked off. Any pixel that changes when the text
            // is blanked counts as ink.
            if ((withText.pixel(x, y) & 0xFFFFFF) == (without.pixel(x, y) & 0xFFFFFF))
                continue;
            ++textInk;
            // The pixel is measured at its centre, not its corner.
            const QPointF centre(x + 0.5, y + 0.5);
            Glyph* nearest = nullptr;
            double nearestDistance = std::numeric_limits<double>::max();
            // The first cell that contains the centre takes the pixel and stops the search. Where
            // cells overlap, the glyph listed earlier wins. Otherwise the pixel goes to the cell
            // with the smallest edge distance.
            for (Glyph& glyph : glyphs) {
                if (contains(glyph.cell, centre)) {
                    nearest = &glyph;
                    nearestDistance = 0;
                    break;
                }
                const double d = distanceTo(glyph.cell, centre);
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = &glyph;
                }
            }
            // No glyph can be chosen only when the label file listed none.
            ASSERT_NE(nearest, nullptr);
            (nearestDistance == 0 ? nearest->inside : nearest->outside) += 1;
        }
    }
    // Guards against two images that barely differ, which would let every glyph pass trivially.
    EXPECT_GT(textInk, 2000);
    int inked = 0;
    for (const Glyph& glyph : glyphs) {
        const int ink = glyph.inside + glyph.outside;
        // Glyphs with no ink, such as spaces, are neither tested nor counted.
        if (ink == 0)
            continue;
        ++inked;
        // For 400 ink pixels the bound is 380: 20 pixels outside passes and 21 fails.
        EXPECT_GE(glyph.inside, 0.95 * ink) << glyph.line.toStdString() << " \"" << glyph.character.toStdString()
                                            << "\": " << glyph.outside << " of " << ink << " ink pixels outside";
    }
    // More than half the glyphs must have ink, so the test cannot pass with ink found in only a
    // few cells.
    EXPECT_GT(inked, int(glyphs.size()) / 2);
}

TEST(KalmorRenderLabels, CellsHoldTheirGlyphsInk)
{
    expectCellsHoldTheirInk({});
}

TEST(KalmorRenderLabels, CellsHoldTheirGlyphsInkAfterATurnAndAMirror)
{
    // A rotation of 23 degrees, then a mirror with a rotation the other way. Each goes to both
    // runs, so the cells must follow the turned image.
    expectCellsHoldTheirInk({QStringLiteral("--rotate"), QStringLiteral("23")});
    expectCellsHoldTheirInk({QStringLiteral("--mirror"), QStringLiteral("--rotate"), QStringLiteral("-50")});
}

} // namespace
} // namespace kalmor
