/*
 * Checks how the file readers treat paths that are not plain files, the byte limit of
 * readRegularFile, and how fileErrorText chooses between Qt's message and the errno text.
 * readDesignFile and loadBmp must both refuse a folder, /dev/zero and a pipe by their kind, naming
 * the kind in the error, and readDesignFile must also name the file and leave the document as it
 * was. The limit given to readRegularFile is inclusive: a 100-byte file reads whole with a limit
 * of 100 and is refused with 99.
 */
#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "files/file_error.h"
#include "files/whole_file.h"
#include "model/design_document.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kalmor {
namespace {

// A folder, an endless device and a pipe with no writer: each is refused by
// its kind before anything is read, so none blocks or fills memory.
TEST(ReadingGivenPaths, AnythingButARegularFileIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.k80"));
    // A FIFO with no writer blocks an ordinary open for reading, so the test finishing at all
    // shows the refusal comes before any open or read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0) << std::strerror(errno);
    struct Case {
        QString path;
        const char* kind;
    };
    const Case cases[] = {
        {dir.path(), "папка"},
        {QStringLiteral("/dev/zero"), "устройство"},
        {pipe, "канал"},
    };
    // The startup document's encoding is the baseline: after each refused read the document must
    // encode to the same bytes, so a failed read leaves no partial change.
    const QByteArray startup = encodeDesign(startupDocument(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString kind = QString::fromUtf8(c.kind);
        QString error;
        DesignDocument doc = startupDocument();
        EXPECT_FALSE(readDesignFile(c.path, doc, &error));
        EXPECT_TRUE(error.contains(kind)) << error.toStdString();
        // Only the last path component is required in the message, as QFileInfo::fileName gives
        // it.
        EXPECT_TRUE(error.contains(QFileInfo(c.path).fileName())) << error.toStdString();
        EXPECT_EQ(encodeDesign(doc, nullptr), startup);

        error.clear();
        EXPECT_FALSE(loadBmp(c.path, &error));
        EXPECT_TRUE(error.contains(kind)) << error.toStdString();
    }
}

TEST(ReadingGivenPaths, TheCallersLimitHoldsToTheByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hundred"));
    const QByteArray hundred(100, 'k');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(hundred), hundred.size());
    file.close();

    QString reason;
    // The limit equals the file's size here, and the read must still succeed with every byte.
    const std::optional<QByteArray> whole = readRegularFile(path, 100, &reason);
    ASSERT_TRUE(whole) << reason.toStdString();
    EXPECT_EQ(*whole, hundred);
    // One byte under the size gives no data at all, not a truncated prefix, and sets the too-large
    // reason.
    EXPECT_FALSE(readRegularFile(path, 99, &reason));
    EXPECT_EQ(reason, QStringLiteral("файл слишком велик"));
    EXPECT_FALSE(readRegularFile(dir.filePath(QStringLiteral("missing")), 100, &reason));
    // A missing file reports the system's own text for ENOENT, the same text systemErrorText
    // yields.
    EXPECT_EQ(reason, systemErrorText(ENOENT));
}

// Qt's words stay when it has some; when it has none the errno speaks.
TEST(FileErrorText, QtsUnknownErrorGivesWayToTheErrno)
{
    struct Case {
        const char* qtText;
        int savedErrno;
        QString expected;
    };
    // A specific Qt message stays even when errno is set; "Unknown error" or an empty message
    // gives way to the errno text; with errno 0 as well, the fixed fallback reason is returned.
    const Case cases[] = {
        {"Permission denied", ENOSPC, QStringLiteral("Permission denied")},
        {"Unknown error", ENOSPC, systemErrorText(ENOSPC)},
        {"", EIO, systemErrorText(EIO)},
        {"Unknown error", 0, QStringLiteral("причина неизвестна")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorText(QString::fromUtf8(c.qtText), c.savedErrno).toStdString(), c.expected.toStdString())
            << c.qtText << ", errno " << c.savedErrno;
    // The system text follows the locale the test runs in, so either the English or the Russian
    // wording for ENOSPC is accepted.
    EXPECT_TRUE(systemErrorText(ENOSPC) == QLatin1String("No space left on device")
                || systemErrorText(ENOSPC).contains(QStringLiteral("не осталось свободного места")))
        << systemErrorText(ENOSPC).toStdString();
}

} // namespace
} // namespace kalmor
