#include "files/design_file.h"
#include "model/design_document.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kalmor {
namespace {

// The designs shipped in examples/ must survive every change of the design
// file and of the renderers: each opens, keeps what it was made to show, and
// renders as a seal with its frame and its centre.
const QString kExamples = QStringLiteral(KALMOR_TEST_DATA "/../../examples");

struct Example {
    const char* file;
    ShapeKind kind;
    int rings;          // lines of the upper-lines editor
    bool splitBySides;  // "Разбиение по сторонам"
    bool firstInverted; // ring 1 drawn white on a band of ink
    bool emblem;        // centre picture 1 shown
};

const Example kShipped[] = {
    {"round-seal.k80", ShapeKind::Circle, 2, false, false, true},
    {"oval-stamp.k80", ShapeKind::Ellipse, 1, false, false, false},
    {"rectangular-stamp.k80", ShapeKind::Rectangle, 1, true, false, false},
    {"triangle-inverted.k80", ShapeKind::RegularPolygon, 1, true, true, false},
};

bool isInk(QRgb pixel)
{
    return qAlpha(pixel) > 0 && (pixel & 0xFFFFFF) != 0xFFFFFF;
}

int inkWithin(const QImage& image, QRect area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += isInk(image.pixel(x, y));
    return ink;
}

TEST(ExampleDesigns, EveryShippedDesignIsListedHere)
{
    const QStringList found = QDir(kExamples).entryList({QStringLiteral("*.k80")}, QDir::Files);
    std::set<QString> shipped(found.begin(), found.end());
    std::set<QString> listed;
    for (const Example& e : kShipped)
        listed.insert(QString::fromLatin1(e.file));
    EXPECT_EQ(shipped, listed);
}

TEST(ExampleDesigns, OpenWithWhatTheyWereMadeToShow)
{
    for (const Example& e : kShipped) {
        SCOPED_TRACE(e.file);
        DesignDocument doc = startupDocument();
        QString error;
        ASSERT_TRUE(readDesignFile(QDir(kExamples).filePath(QString::fromLatin1(e.file)), doc, &error))
            << error.toStdString();
        const SealDesign& d = doc.design;
        EXPECT_EQ(d.shapeKind, e.kind);
        EXPECT_TRUE(d.shapePlaced);
        EXPECT_EQ(doc.upperLines.lineCount(), e.rings);
        EXPECT_EQ(d.splitBySides, e.splitBySides);
        EXPECT_EQ(d.lineStyles[1].inverted != 0, e.firstInverted);
        EXPECT_EQ(d.centrePictureEnabled[1] != 0, e.emblem);
        // Cyrillic text, as the examples are meant to show.
        EXPECT_TRUE(doc.upperLines.plainText().contains(QChar(0x041E))) << "no letter О";
        EXPECT_FALSE(doc.centreText.isEmpty());
        // The outline fits the form: nothing of the seal is cut off.
        const double halfForm = d.formSizeMm / 2.0;
        EXPECT_LE(std::max(d.radiusXMm, d.radiusYMm), halfForm);
    }
}

TEST(ExampleDesigns, RenderHeadlessWithFrameAndCentre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Example& e : kShipped) {
        SCOPED_TRACE(e.file);
        const QString out = dir.filePath(QString::fromLatin1(e.file) + QStringLiteral(".png"));
        QProcess render;
        render.start(QStringLiteral(KALMOR_RENDER_PROGRAM),
                     {QDir(kExamples).filePath(QString::fromLatin1(e.file)), QStringLiteral("-o"), out,
                      QStringLiteral("--size"), QStringLiteral("250")});
        ASSERT_TRUE(render.waitForFinished(120000));
        ASSERT_EQ(render.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

        QImage image;
        ASSERT_TRUE(image.load(out, "PNG"));
        ASSERT_EQ(image.size(), QSize(250, 250));
        // The centre text is the last layer: it only shows when the frame and
        // every ring left room for it.
        EXPECT_GT(inkWithin(image, QRect(100, 100, 50, 50)), 0) << "nothing drawn in the centre";
        // Ink along the middle rows left of the centre: the frame or a side.
        EXPECT_GT(inkWithin(image, QRect(0, 120, 75, 10)), 0) << "no outline on the left";
        // Every example has room around it: the corners of the form stay bare.
        EXPECT_EQ(inkWithin(image, QRect(0, 0, 8, 8)), 0);
    }
}

} // namespace
} // namespace kalmor
