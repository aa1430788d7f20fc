/*
 * Tests for TempFiles, which makes a private owner-only directory named kalmor-<pid>-<six letters
 * or digits> directly under a given base and hands out the new-seal snapshot, scratch and numbered
 * undo bitmap paths inside it. removeAll(depth) deletes the snapshot, the scratch file and undo
 * steps from depth down to 1, returns just the paths that existed in that order, then removes the
 * directory with anything else still in it. A base that cannot hold the directory leaves the
 * object invalid, with an error message and empty paths. removeStaleTempDirs clears directories
 * left by ended processes and leaves every other entry, link or target alone.
 */
#include "files/temp_files.h"
#include "dead_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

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
    // QTemporaryDir deletes the base and everything under it when each test ends, so leftovers
    // never reach the shared temporary folder.
    QTemporaryDir base_;

    // A fatal assertion inside this void helper only returns from the helper; the calling test
    // goes on, with the failure recorded.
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

    // The trailing slash is what lets names be appended to dir() with no separator.
    ASSERT_TRUE(dir.endsWith(QLatin1Char('/')));
    const QFileInfo info(dir.chopped(1));
    EXPECT_TRUE(info.isDir());
    // absolutePath of the slash-less directory is its parent, which must be the base itself, not a
    // folder below it.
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
    // Both instances carry the same process id, so only the random suffix keeps their directories
    // apart.
    EXPECT_NE(first.dir(), second.dir());

    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    constexpr auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner;
    // Every group and other bit must be clear, and the owner needs all three bits, execute
    // included, to create files inside.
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
    // Snapshot first, scratch second, then undo steps counting down from 3 to 1; afterwards the
    // directory itself must be gone.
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
    // Only files that existed are listed: the missing scratch file and step 2 are left out, and
    // step 7 and the stray file go with the directory without being listed.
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

    // Depth 0 lists no undo step, yet the leftover step 1 still goes when the directory is
    // removed.
    EXPECT_TRUE(files.removeAll(0).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(TempFilesTest, UnusableBaseGivesMessageNotPaths)
{
    // A base nested under folders that do not exist cannot hold the private directory.
    const QString missing = base_.filePath(QStringLiteral("no/such/place"));
    TempFiles files(missing);

    EXPECT_FALSE(files.isValid());
    EXPECT_TRUE(files.errorString().contains(QStringLiteral("временную папку")));
    EXPECT_TRUE(files.errorString().contains(missing));
    // Paths stay empty rather than bare names, which would otherwise resolve against the working
    // directory; removeAll on an invalid object removes nothing.
    EXPECT_TRUE(files.dir().isEmpty());
    EXPECT_TRUE(files.newSealSnapshotPath().isEmpty());
    EXPECT_TRUE(files.undoBitmapPath(1).isEmpty());
    EXPECT_TRUE(files.removeAll(2).isEmpty());
}

using test::deadPid;

TEST_F(TempFilesTest, DirectoryNameCarriesTheProcessId)
{
    TempFiles files(base_.path());
    ASSERT_TRUE(files.isValid());
    // The trailing slash is chopped first; QFileInfo of a path ending in a slash has an empty
    // fileName.
    const QString name = QFileInfo(files.dir().chopped(1)).fileName();
    const QRegularExpression expected(
        QStringLiteral("^kalmor-%1-[A-Za-z0-9]{6}$").arg(QCoreApplication::applicationPid()));
    EXPECT_TRUE(expected.match(name).hasMatch()) << name.toStdString();
}

// What a killed copy left is cleared at the next start; nothing else in the
// shared folder is touched, above all nothing reached through a link.
TEST_F(TempFilesTest, StaleDirectoriesOfEndedProcessesAreRemovedAndNothingElse)
{
    // The stale folder carries the id from deadPid; the folders that must survive carry this
    // process's id or a malformed name.
    const QString dead = QString::number(deadPid());
    const QString ours = QString::number(QCoreApplication::applicationPid());
    const QDir base(base_.path());

    // Outside the stale folders: reached only through links, must survive.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    touch(outside.filePath(QStringLiteral("precious")));

    // The stale folder: files, a real subfolder, and a link to the outside.
    const QString stale = QStringLiteral("kalmor-%1-aB3dEf").arg(dead);
    ASSERT_TRUE(base.mkpath(stale + QStringLiteral("/sub/deeper")));
    touch(base.filePath(stale + QStringLiteral("/kalmorundo1.bmp")));
    touch(base.filePath(stale + QStringLiteral("/sub/deeper/kalmortemp")));
    // Links inside the stale folder must be deleted as links; following them would reach outside
    // and delete what is there.
    ASSERT_TRUE(QFile::link(outside.path(), base.filePath(stale + QStringLiteral("/link"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("precious")),
                            base.filePath(stale + QStringLiteral("/sub/file-link"))));

    struct Kept {
        const char* why;
        QString name;
    };
    // Each name differs from the stale pattern in one way, or names a running process such as
    // process 1, and each must survive with its file.
    const Kept keptFolders[] = {
        {"this process", QStringLiteral("kalmor-%1-abcdef").arg(ours)},
        {"init runs", QStringLiteral("kalmor-1-abcdef")},
        {"five characters", QStringLiteral("kalmor-%1-abcde").arg(dead)},
        {"seven characters", QStringLiteral("kalmor-%1-abcdefg").arg(dead)},
        {"suffix", QStringLiteral("kalmor-%1-abcdef.old").arg(dead)},
        {"no process id", QStringLiteral("kalmor-abcdef")},
        {"not a number", QStringLiteral("kalmor-x%1-abcdef").arg(dead)},
        {"leading zero", QStringLiteral("kalmor-0%1-abcdef").arg(dead)},
        {"other program", QStringLiteral("kalmorx-%1-abcdef").arg(dead)},
    };
    for (const Kept& k : keptFolders) {
        ASSERT_TRUE(base.mkdir(k.name)) << k.why;
        touch(base.filePath(k.name + QStringLiteral("/kalmortemp")));
    }
    const QString linkName = QStringLiteral("kalmor-%1-linked").arg(dead);
    // A link named like a stale folder must stay a link, and the folder it points to must stay
    // untouched.
    ASSERT_TRUE(QFile::link(outside.path(), base.filePath(linkName)));
    const QString fileName = QStringLiteral("kalmor-%1-plainf").arg(dead);
    touch(base.filePath(fileName));
    const QString othersName = QStringLiteral("kalmor-%1-others").arg(dead);
    // Changing a folder's owner needs root; without it the other-user case is skipped.
    const bool canChown = ::geteuid() == 0;
    if (canChown) {
        // Another user's folder in a shared /tmp is theirs to clear.
        ASSERT_TRUE(base.mkdir(othersName));
        // Hands the folder to another user and group id, so it belongs to someone else while its
        // name still matches the stale pattern.
        ASSERT_EQ(::chown(QFile::encodeName(base.filePath(othersName)).constData(), 65534, 65534), 0);
    }
    // A live instance is made before the sweep; its directory must survive it.
    TempFiles live(base_.path());
    ASSERT_TRUE(live.isValid());

    // The returned list names only what was removed: exactly the one stale folder.
    EXPECT_EQ(TempFiles::removeStaleTempDirs(base_.path()), QStringList{base.filePath(stale)});

    EXPECT_FALSE(QFileInfo::exists(base.filePath(stale)));
    EXPECT_TRUE(QFileInfo(outside.filePath(QStringLiteral("precious"))).isFile());
    for (const Kept& k : keptFolders)
        EXPECT_TRUE(QFileInfo(base.filePath(k.name + QStringLiteral("/kalmortemp"))).isFile()) << k.why;
    EXPECT_TRUE(QFileInfo(base.filePath(linkName)).isSymLink());
    EXPECT_TRUE(QFileInfo(base.filePath(fileName)).isFile());
    if (canChown) {
        EXPECT_TRUE(QFileInfo(base.filePath(othersName)).isDir());
    }
    EXPECT_TRUE(QFileInfo(live.dir()).isDir());
}

} // namespace
} // namespace kalmor
