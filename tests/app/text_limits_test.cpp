// The editors hold no more than a design file may: typing or pasting past
// the limits is cut off and said, so the window never saves a design it
// could not open again; and the fullest design the limits allow opens
// within the time its size allows.

#include "app/main_window.h"
#include "files/design_file.h"
#include "gui_test_support.h"
#include "model/rich_text_limits.h"
#include "panels/rich_text_editor.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>

namespace kalmor {
namespace {

using test::child;

TEST(TextTabsLimits, PastingPastTheLimitsCutsTheTextAndSaysSo)
{
    QLocale::setDefault(QLocale::c());
    MainWindow window;
    window.show();
    const struct {
        const char* editor;
        QString pasted;
        const char* message;
        int lines;
        std::size_t longest;
    } cases[] = {
        {"editorc", QStringLiteral("Ж\n").repeated(50'000), "Текст обрезан: больше 200 строк", kMaxCentreTextLines, 1},
        {"Editor1", QStringLiteral("a\n").repeated(kMaxRingTextLines + 1), "Текст обрезан: больше 100 строк",
         kMaxRingTextLines, 1},
        {"Editor2", QString(kMaxLineChars + 5, u'ы'), "Текст обрезан: строка 1 длиннее 1000 символов", 1,
         kMaxLineChars},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        auto* editor = child<RichTextEditor>(window, c.editor);
        QSignalSpy said(editor, &RichTextEditor::limitReached);
        editor->setFocus();
        editor->textCursor().insertText(c.pasted);
        ASSERT_EQ(said.count(), 1);
        EXPECT_EQ(said.at(0).at(0).toString(), QString::fromUtf8(c.message));
        EXPECT_EQ(window.statusText(), QString::fromUtf8(c.message)) << "the status line keeps it";
        const RichText shown = editor->richText();
        EXPECT_EQ(shown.lineCount(), c.lines);
        EXPECT_EQ(shown.line(0).size(), c.longest);
        // What the window saves opens again.
        QString error;
        EXPECT_TRUE(decodeDesign(encodeDesign(window.document(), nullptr), startupDocument(), &error))
            << error.toStdString();
    }
    QLocale::setDefault(QLocale::system());
}

// The three editors at their fullest, every character in a format of its own
// against its neighbours: the most layout a file can ask of the window.
DesignDocument fullestDesign()
{
    DesignDocument doc = startupDocument();
    auto full = [](TextBlock block) {
        const RichTextLimits limits = richTextLimits(block);
        CharFormat plain, bold;
        plain.charset = bold.charset = 204;
        bold.bold = true;
        std::vector<RichLine> lines(std::size_t(limits.lines));
        for (RichLine& line : lines)
            for (int i = 0; i < limits.lineChars; ++i)
                line.append(U'Ж', i % 2 ? bold : plain);
        return RichText(std::move(lines), plain);
    };
    doc.upperLines = full(TextBlock::UpperLines);
    doc.lowerLines = full(TextBlock::LowerLines);
    doc.centreText = full(TextBlock::CentreText);
    return doc;
}

// Run only as the child of the test below, so that the memory is the
// window's alone: opens the design named by KALMOR_FULLEST_DESIGN.
TEST(DesignFilesLimitsChild, DISABLED_OpensTheDesign)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(window.openDesign(QString::fromLocal8Bit(qgetenv("KALMOR_FULLEST_DESIGN"))));
    QApplication::processEvents();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_kb=%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
}

TEST(DesignFilesLimits, TheFullestDesignOpensWithinItsBudget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fullest.k80"));
    ASSERT_TRUE(writeDesignFile(path, fullestDesign(), nullptr));
    const qint64 bytes = QFileInfo(path).size();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALMOR_FULLEST_DESIGN"), path);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=DesignFilesLimitsChild.*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("peak_kb=(\\d+)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // 256 MB + 64 bytes a byte of the file; the time it takes is weighed by
    // the benchmark BM_ShowFullestTexts.
    if (testing::kPeaksAreTrue)
        EXPECT_LE(m.captured(1).toLongLong() * 1024, (256LL << 20) + 64LL * bytes);
}

} // namespace
} // namespace kalmor
