// A design whose centre holds more lines than any seal is refused by the
// headless renderer as by the window: one line on stderr, status 1, instead
// of gigabytes and minutes of laying out empty lines.

#include "renderer_process.h"

#include "files/design_file.h"
#include "model/design_document.h"
#include "model/rich_text_limits.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using testing::Finished;
using testing::runRenderer;

TEST(KalmorRenderTextLimits, TooManyCentreLinesGiveOneLineAndStatus1)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignDocument doc = startupDocument();
    const QString design = dir.filePath(QStringLiteral("lines.k80"));
    const QString image = dir.filePath(QStringLiteral("seal.png"));
    for (int lines : {kMaxCentreTextLines, 50'000}) {
        SCOPED_TRACE(lines);
        doc.centreText = RichText::fromPlainText(QStringLiteral("Ж\n").repeated(lines));
        ASSERT_TRUE(writeDesignFile(design, doc, nullptr));
        const Finished run = runRenderer({design, QStringLiteral("-o"), image, QStringLiteral("--size"),
                                          QStringLiteral("250"), QStringLiteral("-q")});
        if (lines == kMaxCentreTextLines) {
            EXPECT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.stdErr.startsWith(QStringLiteral("kalmor-render: "))) << run.stdErr.toStdString();
        EXPECT_TRUE(run.stdErr.contains(QStringLiteral("error in the centre text: more than 200 lines")))
            << run.stdErr.toStdString();
        EXPECT_EQ(run.stdErr.trimmed().count(u'\n'), 0) << run.stdErr.toStdString();
    }
}

} // namespace
} // namespace kalmor
