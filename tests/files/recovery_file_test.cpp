/*
 * Checks that RecoveryFile writes a design document's encoded bytes to a per-process file named
 * recovery-<pid>.k80, and that orphanedRecoveryFiles lists only such files left by processes that
 * have ended. Each test gets a fresh temporary folder from the fixture and runs under the C
 * locale. Small helpers read back permission bits and contents, and putFile writes files with
 * chosen modification times. The tests cover the file's name, exact agreement with encodeDesign,
 * owner-only creation of missing folders, error messages that name the file, keeping the earlier
 * file when a write fails, and which folder entries count as orphaned.
 */
#include "files/recovery_file.h"
#include "dead_process.h"

#include "files/design_file.h"
#include "files/whole_file.h"
#include "model/design_document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalmor {
namespace {

using test::deadPid;

// Builds the name the tests expect a recovery file to have; for example, pid 4242 gives
// recovery-4242.k80.
QString recoveryName(qint64 pid)
{
    return QStringLiteral("recovery-%1.k80").arg(pid);
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    // When stat fails the result is 0, so a folder that was never made can never compare equal to
    // 0700.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits,
    // so a folder compares equal to a plain mode such as 0700.
    return info.st_mode & 07777;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a removed file compares equal to
    // empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing ASSERT here returns only from this helper, but gtest still marks the calling test as
// failed.
void putFile(const QString& path, const QByteArray& content, const QDateTime& modified = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    // Written out first, or closing would stamp the time anew.
    ASSERT_TRUE(file.flush());
    // With the default, invalid time the file keeps the modification time its write gave it.
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

class RecoveryFileTest : public ::testing::Test
{
protected:
    // Control texts carry numbers as the panels show them.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // Restores the system locale so tests that run afterwards see the usual default.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Sets formSizeMm to 57, so a document read back from disk can be told apart from a plain
    // startup document.
    static DesignDocument changedDocument()
    {
        DesignDocument doc = startupDocument();
        doc.design.formSizeMm = 57;
        return doc;
    }

    // Each test gets its own folder, which is deleted along with everything in it when the fixture
    // is destroyed.
    QTemporaryDir base_;
};

TEST_F(RecoveryFileTest, WritesTheDesignFileBytesUnderTheProcessName)
{
    // An explicit pid fixes the file name; the one-argument form used below takes the running
    // process's id instead.
    const RecoveryFile recovery(base_.path(), 4242);
    EXPECT_EQ(recovery.path(), base_.path() + QStringLiteral("/recovery-4242.k80"));
    EXPECT_EQ(RecoveryFile(base_.path()).path(),
              base_.filePath(recoveryName(QCoreApplication::applicationPid())));

    const DesignDocument doc = changedDocument();
    QString error;
    ASSERT_TRUE(recovery.write(doc, &error)) << error.toStdString();
    // The recovery file must hold exactly the bytes that encodeDesign produces for the same
    // document.
    EXPECT_EQ(contentOf(recovery.path()), encodeDesign(doc, nullptr));

    DesignDocument read = startupDocument();
    ASSERT_TRUE(readDesignFile(recovery.path(), read, &error)) << error.toStdString();
    EXPECT_EQ(read.design.formSizeMm, 57);
    EXPECT_EQ(QDir(base_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("recovery-4242.k80")})
        << "no staging file is left beside it";

    recovery.remove();
    EXPECT_FALSE(QFileInfo::exists(recovery.path()));
    recovery.remove();  // nothing there: no harm
}

TEST_F(RecoveryFileTest, MissingFoldersAreCreatedOwnerOnly)
{
    // Both share and share/Kalmor are missing, so the write has to create two levels of folders.
    const QString outer = base_.filePath(QStringLiteral("share"));
    const QString folder = outer + QStringLiteral("/Kalmor");
    const RecoveryFile recovery(folder, 4242);

    QString error;
    ASSERT_TRUE(recovery.write(changedDocument(), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(recovery.path()).isFile());
    EXPECT_EQ(modeOf(outer), mode_t(0700));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
}

TEST_F(RecoveryFileTest, FolderThatCannotExistGivesAMessageNamingTheFile)
{
    // A regular file where a folder should be stops even root.
    putFile(base_.filePath(QStringLiteral("plain")), "x");
    // The folder path runs through the regular file plain, so no folder can be created there.
    const RecoveryFile recovery(base_.filePath(QStringLiteral("plain/Kalmor")), 4242);

    QString error;
    EXPECT_FALSE(recovery.write(changedDocument(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("не записан"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(recovery.path()))) << error.toStdString();
    // The failed write must leave the file that blocked it untouched.
    EXPECT_EQ(contentOf(base_.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(RecoveryFileTest, FailedWriteKeepsTheEarlierRecoveryFile)
{
    const RecoveryFile recovery(base_.path(), 4242);
    QString error;
    ASSERT_TRUE(recovery.write(startupDocument(), &error)) << error.toStdString();
    const QByteArray earlier = contentOf(recovery.path());

    // A file size limit makes the write fail part-way, for root as well;
    // with SIGXFSZ ignored the write returns EFBIG instead of killing us.
    rlimit saved {};
    // The saved limit is put back right after the write, before any check, so later file writes
    // are not cut short.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, to 64 bytes; the encoded document is expected to need more
    // than that.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = recovery.write(changedDocument(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(recovery.path()))) << error.toStdString();
    // The earlier contents survive, and the listing below shows that no partial staging file is
    // left.
    EXPECT_EQ(contentOf(recovery.path()), earlier);
    EXPECT_EQ(QDir(base_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("recovery-4242.k80")});
}

TEST_F(RecoveryFileTest, OnlyRegularFilesOfEndedProcessesAreOrphaned)
{
    std::set<qint64> dead;
    // The set keeps the four pids distinct, and its iteration hands them out in ascending order.
    while (dead.size() < 4)
        dead.insert(deadPid());
    auto next = dead.begin();
    const qint64 deadOld = *next++;
    const qint64 deadNew = *next++;
    const qint64 deadLinked = *next++;
    const qint64 deadFolder = *next++;
    const qint64 ours = QCoreApplication::applicationPid();
    const QDateTime now = QDateTime::currentDateTime();

    const QString outside = base_.filePath(QStringLiteral("elsewhere.k80"));
    putFile(outside, "design");
    const QDir dir(base_.path());
    // A symbolic link and a folder are given names of dead processes; neither is a regular file,
    // so neither may be listed.
    ASSERT_TRUE(QFile::link(outside, dir.filePath(recoveryName(deadLinked))));
    ASSERT_TRUE(dir.mkdir(recoveryName(deadFolder)));

    struct Entry {
        QString name;
        int ageSeconds;
        bool listed;
    };
    // The number of a dead process is reused in near-miss names, so only the exact pattern can
    // explain why they are left out.
    const QString d = QString::number(deadNew);
    const Entry entries[] = {
        {recoveryName(deadNew), 10, true},
        {recoveryName(deadOld), 100, true},  // older, so first
        {recoveryName(ours), 1000, false},
        {recoveryName(1), 1000, false},  // init always runs
        {QStringLiteral("recovery-0%1.k80").arg(d), 1000, false},
        {QStringLiteral("recovery-%1.k80.bak").arg(d), 1000, false},
        {QStringLiteral("recovery-%1.K80").arg(d), 1000, false},
        {QStringLiteral("xrecovery-%1.k80").arg(d), 1000, false},
        {QStringLiteral("recovery-%1a.k80").arg(d), 1000, false},
        {QStringLiteral("recovery--%1.k80").arg(d), 1000, false},
        {QStringLiteral("recovery-.k80"), 1000, false},
        {QStringLiteral("recovery-0.k80"), 1000, false},
        {QStringLiteral("recovery-99999999999.k80"), 1000, false},
    };
    // Each entry gets a modification time ageSeconds before now.
    for (const Entry& e : entries)
        putFile(dir.filePath(e.name), "design", now.addSecs(-e.ageSeconds));

    // deadOld, written 100 seconds back, is expected before deadNew, written 10 seconds back.
    const QStringList expected{dir.filePath(recoveryName(deadOld)), dir.filePath(recoveryName(deadNew))};
    // Joined strings are compared so that a failure prints both lists in a readable form.
    EXPECT_EQ(orphanedRecoveryFiles(base_.path()).join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
    // A folder that does not exist yields an empty list.
    EXPECT_TRUE(orphanedRecoveryFiles(base_.filePath(QStringLiteral("missing"))).isEmpty());
}

} // namespace
} // namespace kalmor
