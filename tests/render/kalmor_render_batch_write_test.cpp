// How a batch writes its images: the pixels its PNGs decode to, and what a
// kill in the middle leaves in the folder.

#include "renderer_process.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

const QString kExamples = QStringLiteral(KALMOR_TEST_DATA "/../../examples/");

using testing::Finished;
using testing::runRenderer;
using testing::writeFile;

// The decoded pixels as 32-bit colours, so that the hash does not depend
// on how the file packs them.
QByteArray decodedPixelsHash(const QImage& decoded)
{
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(image.constScanLine(y), image.width() * 4));
    return hash.result().toHex().left(16);
}

// Rows of the kind bench/bulk/run_batch.sh makes.
QByteArray organisations(int count)
{
    QByteArray list = "name,upper.1,lower.1,centre.1\n";
    for (int i = 1; i <= count; ++i) {
        list += QStringLiteral("seal-%1,\"ООО \"\"Ромашка-%2\"\", ИНН 77%3\",г. Москва,ОГРН %4\n")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i, 13, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    return list;
}

// Hashes taken from the images the batch wrote before its PNG writing was
// reworked: the files may be packed otherwise, the pixels may not change.
TEST(KalmorRenderBatchWrite, TheImagesDecodeToTheirKnownPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, organisations(2));
    struct Case {
        const char* design;
        QStringList options;
        int side;
        const char* first;   // seal-0001.png
        const char* second;  // seal-0002.png
    };
    const Case cases[] = {
        {"round-seal.k80", {QStringLiteral("--size"), QStringLiteral("1000"), QStringLiteral("--wear"), QStringLiteral("blur:2000"),
                            QStringLiteral("--seed"), QStringLiteral("1")}, 1000,
         "5dec2db8a06036db", "d65902d55a2bccb7"},
        // A side that is no multiple of 8 ends each 1-bit row in a part byte.
        {"oval-stamp.k80", {QStringLiteral("--size"), QStringLiteral("777"), QStringLiteral("--negative"), QStringLiteral("--ink"),
                            QStringLiteral("#1030C0"), QStringLiteral("--wear"), QStringLiteral("inaccuracy:3000"),
                            QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--threads"), QStringLiteral("2")}, 777,
         "715156f121f6cbed", "1e085b3d8894cb43"},
        {"triangle-inverted.k80", {QStringLiteral("--size"), QStringLiteral("250"), QStringLiteral("--mirror"), QStringLiteral("--wear"),
                                   QStringLiteral("blur:500:20"), QStringLiteral("--seed"), QStringLiteral("3")}, 250,
         "69e1675260c9bd22", "2177bf6127fe0e28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const QString out = dir.filePath(QString::fromLatin1(c.design));
        const Finished run = runRenderer(QStringList {kExamples + QLatin1String(c.design), QStringLiteral("--batch"), rows,
                                                      QStringLiteral("--out-dir"), out, QStringLiteral("-q")}
                                         + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
        const char* expected[] = {c.first, c.second};
        for (int i = 0; i < 2; ++i) {
            QImage image;
            ASSERT_TRUE(image.load(QDir(out).filePath(QStringLiteral("seal-000%1.png").arg(i + 1))));
            EXPECT_EQ(image.size(), QSize(c.side, c.side));
            EXPECT_EQ(decodedPixelsHash(image).toStdString(), expected[i]) << "seal-000" << i + 1;
        }
    }
}

// The images are renamed into place whole, so a batch killed at any moment
// leaves under an image's name only an image that decodes; what it was
// writing stays under a staging name beside it. Killed at a few points of
// its run, as the images appear.
TEST(KalmorRenderBatchWrite, AKilledBatchLeavesNoBrokenImageUnderItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, organisations(400));
    const QRegularExpression staging(QStringLiteral("^seal-\\d{4}\\.png\\.[A-Za-z0-9]{6}$"));
    for (const int madeBeforeKill : {3, 8, 20}) {
        SCOPED_TRACE(madeBeforeKill);
        const QString out = dir.filePath(QStringLiteral("out-%1").arg(madeBeforeKill));
        QProcess batch;
        batch.start(QStringLiteral(KALMOR_RENDER_PROGRAM),
                    {kExamples + QStringLiteral("round-seal.k80"), QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"),
                     out, QStringLiteral("--size"), QStringLiteral("1200"), QStringLiteral("--wear"), QStringLiteral("blur:300"),
                     QStringLiteral("--seed"), QStringLiteral("9"), QStringLiteral("--threads"), QStringLiteral("2"),
                     QStringLiteral("-q")});
        ASSERT_TRUE(batch.waitForStarted());
        // Not a timing: the deadline only keeps a broken renderer from hanging the test.
        const QDeadlineTimer deadline(120000);
        while (QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files).size() < madeBeforeKill && !deadline.hasExpired()
               && batch.state() == QProcess::Running)
            QThread::msleep(5);
        ASSERT_EQ(batch.state(), QProcess::Running) << "the batch ended before it could be killed";
        batch.kill();
        ASSERT_TRUE(batch.waitForFinished());

        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        int images = 0;
        for (const QString& name : left) {
            if (staging.match(name).hasMatch())
                continue;
            ASSERT_TRUE(name.endsWith(QLatin1String(".png"))) << name.toStdString();
            QImage image;
            EXPECT_TRUE(image.load(QDir(out).filePath(name))) << name.toStdString();
            EXPECT_EQ(image.size(), QSize(1200, 1200)) << name.toStdString();
            ++images;
        }
        EXPECT_GE(images, madeBeforeKill);
        EXPECT_LT(images, 400);
    }
}

} // namespace
} // namespace kalmor
