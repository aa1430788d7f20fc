/*
 * Checks the design history as a user meets it through MainWindow. Every panel edit becomes an
 * undo step, and undo and redo restore the design byte for byte. Typing merges into steps split by
 * pauses, and new seal and open start a fresh history. The fixture shows and activates the window
 * so keyboard input reaches the editors, and compares designs by their encodeDesign bytes. Further
 * tests cover the title's modified mark, the save question before a new seal, a save that fails
 * during that question, and the ink sliders feeding the live preview.
 */
#include "app/live_preview.h"
#include "app/main_window.h"
#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "gui_test_support.h"
#include "panels/centre_panel.h"
#include "panels/rich_text_editor.h"
#include "shape_editor/shape_canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

using test::child;
using test::typeText;

// A shown, active main window, edited as a user edits it.
class DesignUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        window.show();
        window.activateWindow();
        // Key clicks go to the focused widget of the active window, so nothing can be typed until
        // the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        upper = child<RichTextEditor>(window, "Editor1");
        ASSERT_NE(upper, nullptr);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void showTab(int index) { child<QTabWidget>(window, "TabbedNotebook1")->setCurrentIndex(index); }
    void typeInto(QWidget* field, const QString& text)
    {
        field->setFocus();
        typeText(field, text);
    }
    QByteArray fileBytes() const { return encodeDesign(window.document(), nullptr); }
    int steps() const { return window.history().undoSteps(); }

    MainWindow window;
    RichTextEditor* upper = nullptr;
    QTemporaryDir dir;
};

TEST_F(DesignUndo, EditsAcrossThePanelsUndoToTheStartAndRedoToTheEndByteForByte)
{
    Bitmap emblem(8, 8, PixelDepth::Rgb32);
    emblem.setPixel(2, 3, 0);
    const QString emblemPath = dir.filePath(QStringLiteral("emblem.bmp"));
    ASSERT_TRUE(saveBmp(emblem, emblemPath, nullptr));

    // Each edit carries the number of undo steps it should add, checked right after it runs.
    struct Edit {
        const char* what;
        int steps;  // steps the edit adds
        std::function<void()> make;
    };
    // Choosing the ellipse tool and placing it count as separate steps, which is why that entry
    // adds 2.
    const Edit edits[] = {
        {"typed ring text", 1, [&] { showTab(0); typeInto(upper, QStringLiteral("РОМАШКА")); }},
        {"a font change", 1, [&] {
             upper->selectAll();
             child<QToolButton>(window, "BoldButton")->click();
         }},
        {"a frame arrow", 1, [&] { showTab(3); child<QToolButton>(window, "UpDown5Up")->click(); }},
        {"a check box", 1, [&] { showTab(1); child<QCheckBox>(window, "CheckBox14")->click(); }},
        {"a centre picture", 1, [&] {
             showTab(2);
             ASSERT_TRUE(window.findChild<CentrePanel*>()->openCentrePicture(emblemPath));
         }},
        {"an ellipse chosen and placed", 2, [&] {
             showTab(3);
             child<QToolButton>(window, "SpeedButton6")->click();
             auto* canvas = child<ShapeCanvas>(window, "sform");
             QTest::mouseMove(canvas, QPoint(75 + 40, 75 + 20));
             QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(75 + 40, 75 + 20));
         }},
        {"Очистить", 1, [&] { showTab(0); child<QPushButton>(window, "SpeedButton9")->click(); }},
    };

    const QByteArray start = fileBytes();
    std::vector<QByteArray> after;
    for (const Edit& edit : edits) {
        const int before = steps();
        edit.make();
        EXPECT_EQ(steps(), before + edit.steps) << edit.what;
        after.push_back(fileBytes());
        // Each edit must change the encoded design compared with the state before it; the first
        // edit is compared with the start.
        EXPECT_NE(after.back(), after.size() > 1 ? after[after.size() - 2] : start) << edit.what;
    }
    EXPECT_TRUE(window.document().upperLines.isEmpty()) << "Очистить emptied the upper lines";

    const QByteArray end = fileBytes();
    while (window.history().canUndo())
        window.undo();
    // After undoing everything the bytes must equal the state before the first edit, and the
    // editor must be empty too. So undo reaches the widgets, not only the document.
    EXPECT_TRUE(fileBytes() == start) << "undo all gives back the start";
    EXPECT_TRUE(upper->toPlainText().isEmpty());
    while (window.history().canRedo())
        window.redo();
    EXPECT_TRUE(fileBytes() == end) << "redo all gives back the end";

    // One step back from the end brings the cleared text back into the editor.
    window.undo();
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("РОМАШКА"));
    EXPECT_EQ(window.document().upperLines.lineText(0), QStringLiteral("РОМАШКА"));
}

TEST_F(DesignUndo, TheKeysStepTheDesignEvenInsideAnEditor)
{
    typeInto(upper, QStringLiteral("abc"));
    // The three characters are typed without a pause, so they merge into one step.
    ASSERT_EQ(steps(), 1) << "typing without a pause is one step";
    // Ctrl+Z inside the rich text editor undoes the design step, emptying both the editor and the
    // document's upper lines.
    QTest::keyClick(upper, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(upper->toPlainText().isEmpty());
    EXPECT_TRUE(window.document().upperLines.isEmpty());
    // Ctrl+Shift+Z and Ctrl+Y both redo the step.
    QTest::keyClick(upper, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.document().upperLines.lineText(0), QStringLiteral("abc"));
    QTest::keyClick(upper, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(upper, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("abc"));
}

TEST_F(DesignUndo, APauseInTypingStartsAStep)
{
    typeInto(upper, QStringLiteral("РОМАШКА"));
    // Waits 100 ms past the pause that closes a typing step, so the next keys start a new one.
    QTest::qWait(int(DesignHistory::kTypingPauseMs) + 100);
    typeText(upper, QStringLiteral(" 1"));
    EXPECT_EQ(steps(), 2);
    // Undo removes only the " 1" typed after the pause.
    window.undo();
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("РОМАШКА"));
}

TEST_F(DesignUndo, NewSealAndOpeningStartAFreshHistory)
{
    typeInto(upper, QStringLiteral("x"));
    const QString path = dir.filePath(QStringLiteral("a.k80"));
    ASSERT_TRUE(window.saveDesign(path));
    // Saving keeps the undo history; newSeal and openDesign clear it, and opening also clears the
    // modified mark.
    EXPECT_TRUE(window.history().canUndo()) << "a save keeps the history";
    ASSERT_TRUE(window.newSeal());
    EXPECT_FALSE(window.history().canUndo());
    typeInto(upper, QStringLiteral("y"));
    ASSERT_TRUE(window.openDesign(path));
    EXPECT_FALSE(window.history().canUndo());
    EXPECT_FALSE(window.isWindowModified());
}

TEST_F(DesignUndo, TheTitleNamesTheFileAndMarksChangesUntilUndoneToTheSave)
{
    // Untitled until saved, with an asterisk after the name while the design differs from the last
    // save.
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Без имени — Kalmor 0.83 Plus"));
    const QString path = dir.filePath(QStringLiteral("печать.k80"));
    typeInto(upper, QStringLiteral("a"));
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Без имени* — Kalmor 0.83 Plus"));
    ASSERT_TRUE(window.saveDesign(path));
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("печать.k80 — Kalmor 0.83 Plus"));
    EXPECT_TRUE(window.statusText().contains(QStringLiteral("печать.k80"))) << "the save says where it went";
    showTab(1);
    child<QCheckBox>(window, "CheckBox14")->click();
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("печать.k80* — Kalmor 0.83 Plus"));
    // Undoing back to the saved state removes the mark again, so the mark follows the design's
    // state, not merely whether something was edited.
    window.undo();
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("печать.k80 — Kalmor 0.83 Plus"));
}

TEST_F(DesignUndo, TheQuestionBeforeANewSeal)
{
    const QString path = dir.filePath(QStringLiteral("named.k80"));
    ASSERT_TRUE(window.saveDesign(path));

    struct Case {
        const char* answer;
        bool newSealMade;
        bool fileRewritten;
    };
    const Case cases[] = {
        {"Отмена", false, false},
        {"Не сохранять", true, false},
        {"Сохранить", true, true},
    };
    // Each case reopens the saved file and types again, so every answer starts from the same
    // modified design.
    for (const Case& c : cases) {
        ASSERT_TRUE(window.openDesign(path));
        typeInto(upper, QStringLiteral("РОМАШКА"));
        // answers picks the button with the given text, and its texts() lists the questions shown.
        test::AnswerWith answers(QString::fromUtf8(c.answer));
        window.findChild<QAction*>(QStringLiteral("newSealAction"))->trigger();
        ASSERT_EQ(answers.texts().size(), 1) << c.answer;
        EXPECT_EQ(answers.texts().constFirst(), QStringLiteral("Сохранить изменения в «named.k80»?"));
        EXPECT_EQ(window.document().upperLines.isEmpty(), c.newSealMade) << c.answer;
        // Cancel keeps the text and the file name; either other answer clears both for the new
        // seal.
        EXPECT_EQ(window.designPath().isEmpty(), c.newSealMade) << c.answer;
        QString error;
        DesignDocument onDisk;
        // Reads the file back from disk; only the Save answer wrote the typed text into it.
        ASSERT_TRUE(readDesignFile(path, onDisk, &error)) << error.toStdString();
        EXPECT_EQ(onDisk.upperLines.isEmpty(), !c.fileRewritten) << c.answer;
    }
}

TEST_F(DesignUndo, AFailedSaveDropsNothing)
{
    QTemporaryDir gone;
    const QString path = gone.filePath(QStringLiteral("lost.k80"));
    ASSERT_TRUE(window.saveDesign(path));
    typeInto(upper, QStringLiteral("РОМАШКА"));
    // With the folder removed after the first save, the save started by answering Save has nowhere
    // to write and fails.
    gone.remove();  // the folder is gone: the save must fail

    test::AnswerWith answers(QStringLiteral("Сохранить"));
    EXPECT_FALSE(window.newSealAsked());
    EXPECT_EQ(answers.texts().size(), 2) << "the question, then why the save failed";
    // With the save failed, no new seal is made: the typed text stays and the design is still
    // marked modified.
    EXPECT_EQ(window.document().upperLines.lineText(0), QStringLiteral("РОМАШКА"));
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(DesignUndo, TheInkSlidersRedrawThePreview)
{
    showTab(4);
    auto* red = child<QSlider>(window, "TrackBar2");
    ASSERT_NE(red, nullptr);
    // The preview's first debounce timer is idle before the slider moves and running after, so a
    // slider change schedules a preview redraw through the debounce.
    ASSERT_FALSE(window.livePreview()->debounce().timer1().isActive());
    red->setValue(200);
    EXPECT_TRUE(window.livePreview()->debounce().timer1().isActive());
    EXPECT_EQ(steps(), 1) << "the ink is a design value";
}

} // namespace
} // namespace kalmor
