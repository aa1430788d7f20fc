// A batch split into shards, as machines of a cluster run it: each shard
// makes its rows exactly as the whole batch makes them, and together they
// make the whole batch.

#include "renderer_process.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kalmor {
namespace {

const QString kRoundSeal = QStringLiteral(KALMOR_TEST_DATA "/../../examples/round-seal.k80");
const QString kParallelRecipe = QStringLiteral(KALMOR_TEST_DATA "/../../examples/shards/parallel.sh");

using testing::Finished;
using testing::runRenderer;
using testing::filesUnder;
using testing::readFile;
using testing::writeFile;


// Worn by a varied number of lines, so that each image shows its row's seed.
const QStringList kWear = {QStringLiteral("--size"), QStringLiteral("250"), QStringLiteral("--wear"),
                           QStringLiteral("blur:100..600"), QStringLiteral("--vary"), QStringLiteral("--seed"),
                           QStringLiteral("11")};

// examples/shards/parallel.sh with three shards on this machine (GNU
// parallel's sshlogin ":"), against one run: the same images and the same
// labels file, byte for byte. Names clash across the shards, so each must
// number them over the whole list.
TEST(KalmorRenderShards, ThreeShardsThroughGnuParallelMakeTheWholeBatch)
{
    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    ASSERT_FALSE(parallel.isEmpty()) << "GNU parallel is not installed (scripts/setup.sh installs it)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    QByteArray list = "name,upper.1,centre.1\n";
    for (int i = 0; i < 13; ++i) {
        const QByteArray name = i % 4 == 0 ? "same" : i % 5 == 1 ? "" : "seal-" + QByteArray::number(i);
        list += name + ",\"ООО \"\"Ромашка-" + QByteArray::number(i) + "\"\"\"," + QByteArray::number(i * 37) + "\n";
    }
    writeFile(rows, list);

    const QString whole = dir.filePath(QStringLiteral("whole"));
    const Finished one = runRenderer(QStringList {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), whole,
                                                  QStringLiteral("--labels"), whole + QStringLiteral("/labels.jsonl"),
                                                  QStringLiteral("--threads"), QStringLiteral("2"), QStringLiteral("-q")}
                                     + kWear);
    ASSERT_EQ(one.exitCode, 0) << one.stdErr.toStdString();

    const QString sharded = dir.filePath(QStringLiteral("sharded"));
    QProcess recipe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALMOR_RENDER"), QStringLiteral(KALMOR_RENDER_PROGRAM));
    environment.insert(QStringLiteral("SHARDS"), QStringLiteral("3"));
    recipe.setProcessEnvironment(environment);
    recipe.start(QStringLiteral("bash"), QStringList {kParallelRecipe, QStringLiteral(":"), kRoundSeal, rows, sharded} + kWear);
    ASSERT_TRUE(recipe.waitForFinished(300000));
    ASSERT_EQ(recipe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(recipe.exitCode(), 0) << recipe.readAllStandardError().toStdString();

    const std::map<QString, QByteArray> expected = filesUnder(whole);
    ASSERT_EQ(expected.size(), 14u);  // 13 images and the labels
    EXPECT_EQ(expected.count(QStringLiteral("same-4.png")), 1u);
    const std::map<QString, QByteArray> made = filesUnder(sharded);
    for (const auto& [name, bytes] : expected) {
        const auto found = made.find(name);
        ASSERT_NE(found, made.end()) << name.toStdString();
        EXPECT_TRUE(found->second == bytes) << name.toStdString() << " differs";
    }
    EXPECT_EQ(made.size(), expected.size());
}

// Row r falls to shard (r - 2) mod 3 + 1. A row the list itself spoils
// claims no name; one whose text its line refuses is found only as it is
// drawn, after it took its name. Either way a later row is named as in the
// whole batch, whichever shard meets the bad one, and a shard tells only
// its own bad rows.
TEST(KalmorRenderShards, EachShardMakesItsRowsUnderTheirWholeBatchNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, "name,upper.1,centre.1\n"
                    "same,Альфа,1\n"          // row 2, shard 1: same.png
                    "same,Бета,2\n"           // row 3, shard 2: same-2.png
                    "bad,Гамма,3,surplus\n"   // row 4, shard 3: more fields than the header
                    ",Дельта,4\n"             // row 5, shard 1: 5.png
                    "bad,Епсилон,5\n"         // row 6, shard 2: bad.png, row 4 took no name
                    "same,Жета,6\n"           // row 7, shard 3: same-3.png
                    "x,Эта,漢字\n"             // row 8, shard 1: not in the centre line's charset
                    "x,Тета,8\n");            // row 9, shard 2: x-2.png, row 8 took x.png
    const QString whole = dir.filePath(QStringLiteral("whole"));
    const Finished all = runRenderer(QStringList {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), whole,
                                                  QStringLiteral("-q")}
                                     + kWear);
    ASSERT_EQ(all.exitCode, 1) << all.stdErr.toStdString();
    const std::map<QString, QByteArray> wholeFiles = filesUnder(whole);
    ASSERT_EQ(wholeFiles.size(), 6u);

    struct Case {
        const char* shard;
        QStringList images;
        int exitCode;
        const char* told;  // the start of its one error line, if any
    };
    const Case cases[] = {
        {"1/3", {QStringLiteral("5.png"), QStringLiteral("same.png")}, 1, "kalmor-render: row 8, column 3 "},
        {"2/3", {QStringLiteral("bad.png"), QStringLiteral("same-2.png"), QStringLiteral("x-2.png")}, 0, nullptr},
        {"3/3", {QStringLiteral("same-3.png")}, 1, "kalmor-render: row 4, column 4: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shard);
        const QString out = dir.filePath(QStringLiteral("shard-%1").arg(QLatin1String(c.shard).left(1)));
        const Finished run = runRenderer(QStringList {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                                      QStringLiteral("--shard"), QLatin1String(c.shard), QStringLiteral("-q")}
                                         + kWear);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stdErr.toStdString();
        if (c.told) {
            EXPECT_TRUE(run.stdErr.startsWith(QLatin1String(c.told))) << run.stdErr.toStdString();
            EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << run.stdErr.toStdString();
        } else {
            EXPECT_TRUE(run.stdErr.isEmpty()) << run.stdErr.toStdString();
        }
        const std::map<QString, QByteArray> made = filesUnder(out);
        QStringList names;
        for (const auto& [name, bytes] : made) {
            names << name;
            EXPECT_TRUE(wholeFiles.count(name) && wholeFiles.at(name) == bytes) << name.toStdString();
        }
        EXPECT_EQ(names, c.images);
    }
}

TEST(KalmorRenderShards, AShardOutOfRangeOrWithoutABatchIsToldInOneLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, "upper.1\nАльфа\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    const QStringList batch = {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out};
    struct Case {
        const char* shard;
        bool withBatch;
    };
    const Case cases[] = {{"0/3", true}, {"4/3", true}, {"1/0", true}, {"3", true}, {"1/3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shard);
        const QStringList target = c.withBatch ? batch : QStringList {QStringLiteral("-o"), dir.filePath(QStringLiteral("seal.png"))};
        const Finished run = runRenderer(target + QStringList {QStringLiteral("--shard"), QLatin1String(c.shard)});
        EXPECT_EQ(run.exitCode, 2) << run.stdErr.toStdString();
        EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: "))) << run.stdErr.toStdString();
        EXPECT_EQ(run.stdErr.count(QLatin1Char('\n')), 1) << run.stdErr.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {QStringLiteral("rows.csv")});
}

} // namespace
} // namespace kalmor
