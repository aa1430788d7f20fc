#pragma once

// A disk that fills up: a 64 KiB tmpfs mounted for one test, packed with a
// filler file until only the room asked for is left. Writes on it fail the
// way they fail on a full disk, either at once (no room) or cut short after
// the first bytes (a little room). Mounting needs root; without it, or where
// the container forbids mounts, the test is skipped with the reason.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalmor::testing {

class TinyDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small disk needs root";
        ASSERT_TRUE(mountPoint_.isValid());
        if (::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = true;
    }

    void TearDown() override
    {
        if (mounted_)
            ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
    }

    QString path(const QString& name) const { return mountPoint_.filePath(name); }

    // Puts a file with content on the disk while it still has room.
    void place(const QString& name, const QByteArray& content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    // Fills the disk, then gives back room bytes (whole pages) of it.
    void fillLeaving(qint64 room)
    {
        QFile filler(path(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
        ASSERT_TRUE(filler.resize(filler.size() - room));
    }

    QStringList entries() const
    {
        return QDir(mountPoint_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
};

// The system's words for ENOSPC, in the C or the Russian locale.
inline bool namesAFullDisk(const QString& message)
{
    return message.contains(QLatin1String("No space left on device"))
        || message.contains(QStringLiteral("не осталось свободного места"));
}

} // namespace kalmor::testing
