#include "files/temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for QString comparisons.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kalmor {
namespace {

// Each test works under a base directory of its own, never the real /tmp root.
class TempFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir base_;

    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
    }
};

TEST_F(TempFilesTest, NamesLiveInsidePrivateDirectory)
{
    TempFiles files(base_.path());
    ASSERT_TRUE(files.isValid());
    const QString dir = files.dir();

    ASSERT_TRUE(dir.endsWith(QLatin1Char('/')));
    const QFileInfo info(dir.chopped(1));
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.absolutePath(), QFileInfo(base_.path()).absoluteFilePath())
        << "the private directory sits directly under the base";
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("kalmor-")));

    // Names are appended to dir() directly, so every path must be dir() + name.
    EXPECT_EQ(files.newSealSnapshotPath(), dir + QStringLiteral("kalmornew"));
    EXPECT_EQ(files.scratchPath(), dir + QStringLiteral("kalmortemp"));
    EXPECT_EQ(files.undoBitmapPath(1), dir + QStringLiteral("kalmorundo1.bmp"));
    EXPECT_EQ(files.undoBitmapPath(12), dir + QStringLiteral("kalmorundo12.bmp"));
}

TEST_F(TempFilesTest, DirectoryIsOwnerOnlyAndUniquePerInstance)
{
    TempFiles first(base_.path());
    TempFiles second(base_.path());
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    EXPECT_NE(first.dir(), second.dir());

    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    constexpr auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner;
    const auto perms = QFileInfo(first.dir()).permissions();
    EXPECT_EQ(perms & others, QFileDevice::Permissions());
    EXPECT_EQ(perms & owner, owner);
}

TEST_F(TempFilesTest, RemovalRunsSnapshotScratchThenUndoStepsDownward)
{
    TempFiles files(base_.path());
    ASSERT_TRUE(files.isValid());
    for (int step = 1; step <= 3; ++step)
        touch(files.undoBitmapPath(step));
    touch(files.scratchPath());
    touch(files.newSealSnapshotPath());

    const QStringList expected{files.newSealSnapshotPath(), files.scratchPath(),
                               files.undoBitmapPath(3), files.undoBitmapPath(2),
                               files.undoBitmapPath(1)};
    const QString dir = files.dir();
    EXPECT_EQ(files.removeAll(3), expected);
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(TempFilesTest, RemovalSkipsMissingFilesAndClearsLeftovers)
{
    TempFiles files(base_.path());
    ASSERT_TRUE(files.isValid());
    // No scratch file and no step 2; a step beyond the depth and a stray file
    // must not survive either, since the directory belongs to this process.
    touch(files.newSealSnapshotPath());
    touch(files.undoBitmapPath(1));
    touch(files.undoBitmapPath(3));
    touch(files.undoBitmapPath(7));
    touch(files.dir() + QStringLiteral("stray"));

    const QString dir = files.dir();
    EXPECT_EQ(files.removeAll(3),
              (QStringList{files.newSealSnapshotPath(), files.undoBitmapPath(3),
                           files.undoBitmapPath(1)}));
    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_TRUE(QDir(base_.path()).isEmpty());
}

TEST_F(TempFilesTest, RemovalWithoutUndoStepsStillRemovesDirectory)
{
    TempFiles files(base_.path());
    ASSERT_TRUE(files.isValid());
    touch(files.undoBitmapPath(1));  // left behind by a depth the caller reset
    const QString dir = files.dir();

    EXPECT_TRUE(files.removeAll(0).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(TempFilesTest, UnusableBaseGivesMessageNotPaths)
{
    const QString missing = base_.filePath(QStringLiteral("no/such/place"));
    TempFiles files(missing);

    EXPECT_FALSE(files.isValid());
    EXPECT_TRUE(files.errorString().contains(QStringLiteral("временную папку")));
    EXPECT_TRUE(files.errorString().contains(missing));
    EXPECT_TRUE(files.dir().isEmpty());
    EXPECT_TRUE(files.newSealSnapshotPath().isEmpty());
    EXPECT_TRUE(files.undoBitmapPath(1).isEmpty());
    EXPECT_TRUE(files.removeAll(2).isEmpty());
}

} // namespace
} // namespace kalmor
