#include "files/recent_files.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

QStringList names(int from, int to)
{
    QStringList list;
    for (int k = from; k >= to; --k)
        list << QStringLiteral("/designs/%1.k80").arg(k);
    return list;
}

TEST(RecentFiles, NewestFirstEachFileOnceAtMostEight)
{
    QStringList recent;
    for (int k = 1; k <= 10; ++k)
        recent = withRecentFile(recent, QStringLiteral("/designs/%1.k80").arg(k));
    EXPECT_EQ(recent, names(10, 3));

    // A file used again moves to the front, even named another way.
    recent = withRecentFile(recent, QStringLiteral("/designs/../designs/./5.k80"));
    EXPECT_EQ(recent.size(), kRecentFileCount);
    EXPECT_EQ(recent.first(), QStringLiteral("/designs/5.k80"));
    EXPECT_EQ(recent.count(QStringLiteral("/designs/5.k80")), 1);

    // A relative name is kept as the absolute one it meant.
    recent = withRecentFile({}, QStringLiteral("seal.k80"));
    EXPECT_EQ(recent, QStringList{QDir::current().absoluteFilePath(QStringLiteral("seal.k80"))});
}

TEST(RecentFiles, AFileTakenOffLeavesTheOthersInOrder)
{
    EXPECT_EQ(withoutRecentFile(names(4, 1), QStringLiteral("/designs/3.k80")),
              (QStringList{QStringLiteral("/designs/4.k80"), QStringLiteral("/designs/2.k80"),
                           QStringLiteral("/designs/1.k80")}));
    // Settings edited by hand: blanks and repeats go.
    const QStringList messy{QString(), QStringLiteral("/a.k80"), QStringLiteral("/a.k80")};
    EXPECT_EQ(withoutRecentFile(messy, QStringLiteral("/b.k80")), QStringList{QStringLiteral("/a.k80")});
}

} // namespace
} // namespace kalmor
