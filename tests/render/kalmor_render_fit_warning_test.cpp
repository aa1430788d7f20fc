// Text that does not fit: kalmor-render still makes the image (status 0),
// tells it in one warning line naming the image and the lines, and the
// labels mark the glyphs the image does not show.

#include "renderer_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kalmor {
namespace {

const QString kRoundSeal = QStringLiteral(KALMOR_TEST_DATA "/../../examples/round-seal.k80");
// Side of the square image in pixels. It is passed as --size and is also the square that
// linesWithHiddenGlyphs tests glyph cells against, so both uses must keep the same value.
constexpr int kSide = 300;

using testing::Finished;
using testing::runRenderer;

// In the round seal's centre: wider than its 38 mm circle but not than the
// 40 mm image, and wider than both.
const QString kPastTheCircle = QStringLiteral("ДОКУМЕНТОВ ОТДЕЛА КАДРОВ");
const QString kPastTheImage = QStringLiteral("ОЧЕНЬ ДЛИННЫЙ ТЕКСТ В ЦЕНТРЕ ПЕЧАТИ");

// Builds one --set option pair; for example, set("centre.1", "ДЛЯ") gives {"--set",
// "centre.1=ДЛЯ"}.
QStringList set(const QString& line, const QString& text)
{
    return {QStringLiteral("--set"), line + QLatin1Char('=') + text};
}

// Shoelace formula: the modulo joins the last corner back to the first, and std::abs makes the
// result independent of winding, so a mirrored cell still counts. For the unit square
// (0,0),(1,0),(1,1),(0,1) the sum is 0+1+1+0 = 2, giving an area of 1. An empty polygon gives 0.
double area(const QPolygonF& polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The lines with a hidden glyph; every glyph is checked to be hidden exactly
// when its cell has no area inside the image.
std::set<QString> linesWithHiddenGlyphs(const QJsonObject& record, const std::string& what)
{
    // The image in the same pixel coordinates as the glyph corners in the labels.
    const QPolygonF image(QRectF(0, 0, kSide, kSide));
    std::set<QString> lines;
    for (const QJsonValue& g : record.value(QStringLiteral("glyphs")).toArray()) {
        QPolygonF cell;
        for (const QJsonValue& corner : g[QStringLiteral("corners")].toArray())
            cell << QPointF(corner[0].toDouble(), corner[1].toDouble());
        // The 0.01 px² threshold counts a cell that only touches the image edge, with no real
        // overlap, as hidden.
        const bool shown = area(cell.intersected(image)) > 0.01;
        const QJsonObject glyph = g.toObject();
        // A shown glyph must have no "visible" key at all; only hidden glyphs carry it.
        EXPECT_EQ(glyph.contains(QStringLiteral("visible")), !shown)
            << what << ": " << glyph.value(QStringLiteral("line")).toString().toStdString() << " \""
            << glyph.value(QStringLiteral("char")).toString().toStdString() << "\"";
        if (!shown) {
            // Where the key is present, its value must be false rather than true or any other
            // value.
            EXPECT_EQ(glyph.value(QStringLiteral("visible")), QJsonValue(false)) << what;
            lines.insert(glyph.value(QStringLiteral("line")).toString());
        }
    }
    return lines;
}

QJsonObject onlyRecord(const QString& labels)
{
    QFile file(labels);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the first line is parsed. A file that did not open or a line that is not JSON gives an
    // empty object, which has no glyphs and so no hidden lines.
    return QJsonDocument::fromJson(file.readAll().split('\n').value(0)).object();
}

TEST(KalmorRenderFitWarning, OneLineNamesTheImageAndTheLinesThatDoNotFit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("seal.png"));
    const QString labels = dir.filePath(QStringLiteral("labels.jsonl"));
    // The warning text is what follows the program name and image path. The locale is passed to
    // runRenderer, and only the Russian case changes it.
    struct Case {
        const char* what;
        QStringList args;
        QString warning;  // after "kalmor-render: IMAGE: "; empty: stderr stays empty
        std::set<QString> hidden;
        const char* locale = "C.UTF-8";
    };
    const QString centre1 = QStringLiteral("centre.1");
    const QString centre3 = QStringLiteral("centre.3");
    // The combined case expects lines that leave the image listed before lines that leave the
    // seal, joined by "; ". Several lines with the same fault share one clause joined by ", ",
    // with the verb "go".
    const Case cases[] = {
        {"as designed", {}, {}, {}},
        {"past the circle", set(centre1, kPastTheCircle), QStringLiteral("centre.1 goes outside the seal"), {}},
        {"past the image", set(centre3, kPastTheImage), QStringLiteral("centre.3 goes outside the image"), {centre3}},
        {"one past the image, one past the circle", set(centre1, kPastTheCircle) + set(centre3, kPastTheImage),
         QStringLiteral("centre.3 goes outside the image; centre.1 goes outside the seal"), {centre3}},
        {"two past the image, turned and mirrored",
         set(centre1, kPastTheImage) + set(centre3, kPastTheImage)
             + QStringList {QStringLiteral("--rotate"), QStringLiteral("90"), QStringLiteral("--mirror")},
         QStringLiteral("centre.1, centre.3 go outside the image"), {centre1, centre3}},
        {"in Russian", set(centre1, kPastTheCircle), QStringLiteral("centre.1 выходит за контур печати"), {}, "ru_RU.UTF-8"},
    };
    for (const Case& c : cases) {
        // Removing the labels from the previous case keeps a stale file from passing the glyph
        // check.
        QFile::remove(labels);
        const Finished run = runRenderer(QStringList {kRoundSeal, QStringLiteral("-o"), image, QStringLiteral("--size"),
                                                      QString::number(kSide), QStringLiteral("--labels"), labels}
                                             + c.args,
                                         300000, QString::fromLatin1(c.locale));
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.stdErr.toStdString();
        // An empty warning means stderr must be empty. Otherwise it is one line such as
        // "kalmor-render: …/seal.png: centre.1 goes outside the seal\n".
        const QString expected = c.warning.isEmpty() ? QString()
                                                     : QStringLiteral("kalmor-render: %1: %2\n").arg(image, c.warning);
        EXPECT_EQ(run.stdErr.toStdString(), expected.toStdString()) << c.what;
        // Leaving the seal's circle warns but keeps every glyph on the image; only the
        // past-the-image cases expect hidden glyphs.
        EXPECT_EQ(linesWithHiddenGlyphs(onlyRecord(labels), c.what), c.hidden) << c.what;
    }
}

TEST(KalmorRenderFitWarning, ABatchWarnsOnceForTheRowThatDoesNotFit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile file(rows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The name column gives each image's file name; only the "wide" row has text past the
        // image.
        file.write(("name,centre.1\nfits,ДЛЯ\nwide," + kPastTheImage + "\nthird,ВСЕХ\n").toUtf8());
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString labels = dir.filePath(QStringLiteral("labels.jsonl"));
    // The -q option is passed, yet a fit warning is still expected on stderr.
    const Finished run = runRenderer({kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                      QStringLiteral("--size"), QString::number(kSide), QStringLiteral("--labels"),
                                      labels, QStringLiteral("-q")});
    EXPECT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    // The warning names the batch image made from the row's name, out/wide.png, and appears once
    // for the whole batch.
    EXPECT_EQ(run.stdErr.toStdString(), QStringLiteral("kalmor-render: %1: centre.1 goes outside the image\n")
                                            .arg(QDir(out).filePath(QStringLiteral("wide.png")))
                                            .toStdString());
    // All three rows still make an image, the one that does not fit included. The labels file lies
    // outside out, so it is not counted.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
}

} // namespace
} // namespace kalmor
