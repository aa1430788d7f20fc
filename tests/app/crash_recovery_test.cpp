/*
 * Checks that unsaved work survives a termination signal and is offered on the next start. The
 * test binary reruns itself as a child that runs only the disabled RecoveryChild test, which types
 * into a main window and waits. The parent reads the child's temporary folder from its output,
 * sends SIGTERM and checks for a normal exit. It then points XDG_DATA_HOME at the child's data
 * folder and opens a fresh MainWindow in this process, which must find the one recovery file left
 * behind and either restore or delete it as answered.
 */
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "files/design_file.h"
#include "files/recovery_file.h"
#include "gui_test_support.h"
#include "panels/rich_text_editor.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace kalmor {
namespace {

using test::child;

const QString kTyped = QStringLiteral("РОМАШКА");

// Run only as the child of the test below: a window whose design has
// unsaved changes, waiting for a signal to end it, as a logout would.
TEST(RecoveryChild, DISABLED_WaitsWithUnsavedChangesForASignal)
{
    MainWindow window;
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &MainWindow::endBySignal);
    auto* upper = child<RichTextEditor>(window, "Editor1");
    upper->setFocus();
    test::typeText(upper, kTyped);
    ASSERT_TRUE(window.isWindowModified());
    // Printed so the parent knows which folder to check; flushed because stdout is a pipe here and
    // would otherwise hold the line back.
    std::printf("temp=%s\n", qPrintable(window.tempFiles().dir()));
    std::fflush(stdout);
    QEventLoop loop;
    // Passes only if the signal ends this loop with 128 + SIGTERM, the usual code for a process
    // ended by that signal.
    EXPECT_EQ(loop.exec(), 128 + SIGTERM);
}

// The parent's view: a child ended by SIGTERM, then the next start.
class CrashRecovery : public ::testing::Test {
protected:
    // XDG_DATA_HOME is saved and put back because startLikeTheChild changes it for the rest of
    // this process.
    void SetUp() override { previousData_ = qgetenv("XDG_DATA_HOME"); }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousData_); }

    // Runs the child until it is ready, ends it with SIGTERM and returns
    // the temporary folder it had.
    QString childEndedBySignal()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALMOR_TEST_HOME"), home_.path());
        // Offscreen, so the child needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        // The test binary itself, limited to the child test, which would otherwise be skipped as
        // disabled.
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=RecoveryChild.*"),
                       QStringLiteral("--gtest_also_run_disabled_tests")});
        QString temp;
        // Reads whole lines until the temp= line arrives; the loop also ends if 30 seconds pass
        // with no output.
        while (temp.isEmpty() && process.waitForReadyRead(30000)) {
            while (process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("temp=")))
                    temp = line.mid(5);
            }
        }
        EXPECT_FALSE(temp.isEmpty()) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo(temp).isDir());
        ::kill(pid_t(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 0 means the child's own checks passed and it ran to its end
        // instead of dying of the signal.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
        return temp;
    }

    // Where the recovery file is expected, under the same temporary home the child was given.
    QString recoveryFolder() const { return home_.filePath(QStringLiteral("data/kalmor/recovery")); }
    // This process's next start reads the same data folder as the child.
    void startLikeTheChild() { qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data")))); }

    QTemporaryDir home_;
    QByteArray previousData_;
};

TEST_F(CrashRecovery, ASignalLeavesTheDesignForTheNextStartAndNoTemporaryFolder)
{
    const QString temp = childEndedBySignal();
    EXPECT_FALSE(QFileInfo::exists(temp)) << "the temporary folder went with the signal";

    const QStringList left = orphanedRecoveryFiles(recoveryFolder());
    ASSERT_EQ(left.size(), 1);
    QFile file(left.constFirst());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read before the next start, because restoring takes the file over and removes it from this
    // path.
    const QByteArray written = file.readAll();

    startLikeTheChild();
    MainWindow next;
    test::AnswerWith answers(QStringLiteral("Восстановить"));
    next.offerRecovery();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().constFirst(), QStringLiteral("Восстановить несохранённую печать?"));
    EXPECT_EQ(next.document().upperLines.lineText(0), kTyped);
    EXPECT_TRUE(encodeDesign(next.document(), nullptr) == written) << "restored byte for byte";
    EXPECT_TRUE(next.isWindowModified()) << "restored work is unsaved work";
    EXPECT_TRUE(next.designPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(left.constFirst())) << "the old copy is now this run's";
    EXPECT_TRUE(QFileInfo::exists(next.recoveryPath()));
}

TEST_F(CrashRecovery, DecliningTheRecoveryDeletesIt)
{
    childEndedBySignal();
    ASSERT_EQ(orphanedRecoveryFiles(recoveryFolder()).size(), 1);
    startLikeTheChild();
    MainWindow next;
    test::AnswerWith answers(QStringLiteral("Не восстанавливать"));
    next.offerRecovery();
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(next.document().upperLines.isEmpty());
    EXPECT_TRUE(orphanedRecoveryFiles(recoveryFolder()).isEmpty());
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(CrashRecovery, ACleanSaveOrNewSealLeavesNoRecoveryFile)
{
    startLikeTheChild();
    MainWindow window;
    auto* upper = child<RichTextEditor>(window, "Editor1");
    // Round 0 ends the unsaved state by saving and round 1 by starting a new seal; each time, the
    // recovery file written just before must be gone.
    for (int k = 0; k < 2; ++k) {
        upper->setFocus();
        test::typeText(upper, kTyped);
        window.writeRecovery();
        ASSERT_TRUE(QFileInfo::exists(window.recoveryPath()));
        if (k == 0)
            ASSERT_TRUE(window.saveDesign(home_.filePath(QStringLiteral("saved.k80"))));
        else
            ASSERT_TRUE(window.newSeal());
        EXPECT_FALSE(QFileInfo::exists(window.recoveryPath()));
    }
    window.writeRecovery();
    EXPECT_FALSE(QFileInfo::exists(window.recoveryPath())) << "nothing unsaved: nothing written";
}

} // namespace
} // namespace kalmor
