/*
 * Tests how a demonstration mode is chosen and how DemoSession records into, and plays back, the
 * file "demo" in the working directory. demoModeFor picks the mode from the command line and a
 * check box. The fixture builds a session over three rich text editors and a FakePointer inside a
 * temporary folder. start opens the file for the mode, step advances by one record or recording
 * tick, and running says whether the mode is still on. The last tests go through MainWindow, whose
 * session moves the real mouse pointer.
 */
#include "app/demo_session.h"

#include "app/main_window.h"
#include "demo_fake_pointer.h"
#include "gui_test_support.h"
#include "panels/rich_text_editor.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::bytes;
using test::FakePointer;

struct ModeCase {
    QStringList arguments;
    bool boxChecked;
    DemoMode expected;
};

TEST(DemoMode, FirstArgumentOrHiddenBoxChoosesTheMode)
{
    // Only the argument right after the program name is read, and it must be exactly "rec" or
    // "demo" in lower case. The box turns on playback unless that argument chooses recording.
    const ModeCase cases[] = {
        {{"kalmor"}, false, DemoMode::Off},
        {{"kalmor", "rec"}, false, DemoMode::Record},
        {{"kalmor", "demo"}, false, DemoMode::Play},
        {{"kalmor"}, true, DemoMode::Play},
        {{"kalmor", "rec"}, true, DemoMode::Record},  // recording wins over the box
        {{"kalmor", "Rec"}, false, DemoMode::Off},
        {{"kalmor", "DEMO"}, false, DemoMode::Off},
        {{"kalmor", "Demo"}, false, DemoMode::Off},
        {{"kalmor", "design.k80", "rec"}, false, DemoMode::Off},  // only the first counts
        {{"kalmor", "design.k80"}, true, DemoMode::Play},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + (c.boxChecked ? " + box" : ""));
        EXPECT_EQ(demoModeFor(c.arguments, c.boxChecked), c.expected);
    }
}

// A session on a window of its own, run in an empty temporary working
// directory where "demo" lives.
class DemoSessionTest : public ::testing::Test
{
protected:
    // The session finds "demo" by a relative name, so each test moves into its own empty folder,
    // and TearDown moves back.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        window.move(200, 150);
    }
    void TearDown() override { QDir::setCurrent(previousDir_); }

    // The session takes ownership of the FakePointer, and pointer keeps a plain pointer to it for
    // checks. That pointer is valid only while session holds the object, and a second call
    // replaces both.
    DemoSession& makeSession()
    {
        auto fake = std::make_unique<FakePointer>();
        pointer = fake.get();
        session = std::make_unique<DemoSession>(window, DemoPlayer::Editors{&upper, &lower, &centre},
                                                std::move(fake));
        return *session;
    }

    static void writeDemo(const QByteArray& content)
    {
        QFile file(QStringLiteral("demo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray readDemo()
    {
        QFile file(QStringLiteral("demo"));
        // A missing file reads as "(missing)", so it never equals an empty recording.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The key code may be 0 when only the text matters, as with the Cyrillic letter.
    static void press(QWidget* editor, int key, const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &event);
    }

    QWidget window;
    RichTextEditor upper{&window};
    RichTextEditor lower{&window};
    RichTextEditor centre{&window};
    FakePointer* pointer = nullptr;
    // Declared after the window and editors, so it is destroyed before the widgets it was given.
    std::unique_ptr<DemoSession> session;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

TEST_F(DemoSessionTest, RecordingWritesKeysTypedAndStepsUntilF2ClosesTheFile)
{
    // The old content lets the test see that recording empties the file rather than appending to
    // it.
    writeDemo("an older recording");
    DemoSession& s = makeSession();
    s.start(DemoMode::Record);
    ASSERT_TRUE(s.running());
    EXPECT_EQ(readDemo(), QByteArray()) << "recording starts a new file";

    // Keys are recorded as they arrive, before the step records the pointer's move. So the file
    // holds Enter in the upper editor (1,13), nothing for backspace, ж in the centre editor (3,
    // its code-page byte), then the move to (7,8).
    press(&upper, Qt::Key_Return, QStringLiteral("\r"));
    press(&upper, Qt::Key_Backspace, QStringLiteral("\b"));
    press(&centre, 0, QStringLiteral("ж"));
    pointer->at = QPoint(7, 8);
    s.step();
    // Every record is in the file as soon as it is made.
    const QByteArray before = bytes({1, 13, 3, 0xE6, 0, 7, 0, 0, 0, 8, 0, 0, 0});
    EXPECT_EQ(readDemo(), before);
    EXPECT_EQ(centre.toPlainText(), QStringLiteral("ж")) << "the editor still gets its keys";

    pointer->key = HotKey::F2;
    s.step();
    EXPECT_FALSE(s.running());
    // After F2 the session ignores further moves and key presses.
    pointer->at = QPoint(9, 9);
    press(&lower, 0, QStringLiteral("x"));
    s.step();
    EXPECT_EQ(readDemo(), before) << "nothing is recorded after F2";
}

TEST_F(DemoSessionTest, EveryStepPinsTheWindowToTheScreenCorner)
{
    writeDemo(bytes({4, 4}));
    DemoSession& s = makeSession();
    s.start(DemoMode::Play);
    // One step moves the window from where SetUp placed it to the primary screen's top-left
    // corner.
    s.step();
    EXPECT_EQ(window.pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
}

TEST_F(DemoSessionTest, PlaybackDrivesThePointerAndEndsWithTheFile)
{
    writeDemo(bytes({0, 100, 0, 0, 0, 200, 0, 0, 0, 4}));
    DemoSession& s = makeSession();
    s.start(DemoMode::Play);
    ASSERT_TRUE(s.running());
    s.step();
    EXPECT_EQ(pointer->at, QPoint(100, 200));
    EXPECT_TRUE(s.running());
    // The click is the file's last record, so the step that plays it also ends the mode; no extra
    // step is needed to notice the end.
    s.step();
    EXPECT_EQ(pointer->clicks, 1);
    EXPECT_FALSE(s.running());
}

struct FailureCase {
    const char* name;
    DemoMode mode;
    bool demoIsAFolder;  // otherwise a file with the content below, if any
    QByteArray content;
    bool startFails;
    QString messagePart;
};

TEST_F(DemoSessionTest, AFileThatFailsEndsTheModeWithOneMessage)
{
    // In the last case the file starts with a move tag but holds only two of the eight coordinate
    // bytes. So start succeeds and the first step fails.
    const FailureCase cases[] = {
        {"nothing to play", DemoMode::Play, false, {}, true, QStringLiteral("Не удалось прочитать файл «demo»")},
        {"a folder to play", DemoMode::Play, true, {}, true, QStringLiteral("Не удалось прочитать файл «demo»")},
        {"a folder to record into", DemoMode::Record, true, {}, true,
         QStringLiteral("Не удалось создать файл «demo»")},
        {"a move cut short", DemoMode::Play, false, bytes({0, 1, 2}), false, QStringLiteral("оборван")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir here;
        // Clears both a file and a folder left by the previous case; the call that finds nothing
        // to remove just returns false.
        QFile::remove(QStringLiteral("demo"));
        here.rmdir(QStringLiteral("demo"));
        if (c.demoIsAFolder)
            ASSERT_TRUE(here.mkdir(QStringLiteral("demo")));
        else if (!c.content.isEmpty())
            writeDemo(c.content);

        test::MessageBoxes boxes;
        DemoSession& s = makeSession();
        s.start(c.mode);
        EXPECT_EQ(s.running(), !c.startFails);
        if (!c.startFails)
            s.step();
        EXPECT_FALSE(s.running()) << "the failing step ends the mode";
        // A step after the mode has ended must not show a second message, so exactly one box is
        // expected.
        s.step();
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().constFirst().contains(c.messagePart)) << boxes.texts().constFirst().toStdString();
    }
}

TEST(DemoMainWindow, HiddenDemoBoxArmsPlaybackWhenTheWindowFirstShows)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        QFile file(QStringLiteral("demo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A move to (100,200), a pause record, then a click.
        file.write(bytes({0, 100, 0, 0, 0, 200, 0, 0, 0, 5, 4}));
    }
    MainWindow window;
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("CheckBox15"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Demo"));
    EXPECT_FALSE(box->isChecked());
    // Ticking the box before the first show is what arms playback; the box itself is hidden once
    // the window shows.
    box->setChecked(true);
    window.show();
    EXPECT_FALSE(box->isVisible());
    // Lets the window's first-show handling run before the session is looked up.
    QCoreApplication::processEvents();

    auto* session = window.findChild<DemoSession*>();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->running());
    session->step();
    EXPECT_EQ(QCursor::pos(), QPoint(100, 200)) << "the real pointer moves";
    EXPECT_EQ(window.pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
    QDir::setCurrent(previous);
}

TEST(DemoMainWindow, WithoutTheWordOrTheBoxNoDemonstrationIsArmed)
{
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    // With no box ticked, showing the window creates no session at all.
    EXPECT_EQ(window.findChild<DemoSession*>(), nullptr);
}

} // namespace
} // namespace kalmor
