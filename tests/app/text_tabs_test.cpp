/*
 * Drives the main window through its three rich-text editors and checks that typing, the format
 * buttons, caret moves, angle quotes, the Tab key and a save, new and open cycle all reach the
 * window's DesignDocument. Editor1 fills upperLines, Editor2 lowerLines and editorc centreText;
 * the ring editors sit on tab 0, the quotes check box on tab 1 and the centre editor on tab 2. The
 * fixture switches to the C locale for each test and puts the system locale back afterwards, so
 * numbers read and shown in fields such as "1.5" do not depend on the machine.
 */
#include "app/live_preview.h"
#include "app/main_window.h"
#include "gui_test_support.h"
#include "model/control_rules.h"
#include "panels/font_controls.h"
#include "panels/lines_tab.h"
#include "panels/rich_text_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;
using test::editField;

// Precondition: the line and column must exist in text; the column is converted to size_t with no
// check.
CharFormat formatAt(const RichText& text, int line, int column)
{
    return text.line(line)[std::size_t(column)].format;
}

class TextTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        window.show();
        // Typing needs a shown window: key events and focus go nowhere before it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        upper = child<RichTextEditor>(window, "Editor1");
        lower = child<RichTextEditor>(window, "Editor2");
        centre = child<RichTextEditor>(window, "editorc");
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(upper && lower && centre);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void showTab(int index) { child<QTabWidget>(window, "TabbedNotebook1")->setCurrentIndex(index); }
    void typeInto(RichTextEditor* editor, const QString& text)
    {
        editor->setFocus();
        test::typeText(editor, text);
    }
    void caretTo(RichTextEditor* editor, int position)
    {
        QTextCursor c = editor->textCursor();
        c.setPosition(position);
        editor->setTextCursor(c);
    }
    const DesignDocument& doc() const { return window.document(); }

    MainWindow window;
    RichTextEditor* upper = nullptr;
    RichTextEditor* lower = nullptr;
    RichTextEditor* centre = nullptr;
};

TEST_F(TextTabs, TypedTextReachesTheRingsWithTheTypingFont)
{
    showTab(0);
    typeInto(upper, QStringLiteral("Печать"));
    ASSERT_EQ(doc().upperLines.lineCount(), 1);
    EXPECT_EQ(doc().upperLines.lineText(0), QStringLiteral("Печать"));
    // Typing takes the window's typing font: Arial, 15 pt, charset 204.
    const CharFormat f = formatAt(doc().upperLines, 0, 0);
    EXPECT_EQ(f.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(f.sizePt, 15);
    EXPECT_EQ(f.charset, 204);
    // Every edit also starts the live preview's debounce timer.
    EXPECT_TRUE(window.livePreview()->debounce().timer1().isActive());
}

TEST_F(TextTabs, BoldWithNothingSelectedTakesTheNextCharacterAndSelectsIt)
{
    showTab(0);
    typeInto(upper, QStringLiteral("AB"));
    // The caret sits before "A" with nothing selected.
    caretTo(upper, 0);
    child<QToolButton>(window, "BoldButton")->click();
    EXPECT_TRUE(formatAt(doc().upperLines, 0, 0).bold);
    EXPECT_FALSE(formatAt(doc().upperLines, 0, 1).bold);
    EXPECT_EQ(upper->textCursor().selectedText(), QStringLiteral("A"));
}

TEST_F(TextTabs, MovingTheCaretShowsTheFormatThereWithoutChangingText)
{
    showTab(0);
    typeInto(upper, QStringLiteral("ab"));
    caretTo(upper, 1);
    // With the caret at 1 and nothing selected, the change lands on "b", the character after the
    // caret, as Bold does.
    upper->changeSelection([](CharFormat& f) {
        f.sizePt = 30;
        f.charset = 3;  // no row of its own
        f.italic = true;
    });
    const RichText before = doc().upperLines;
    // Moving away and back makes the controls read the format again at the new caret.
    caretTo(upper, 0);
    caretTo(upper, 2);  // after the changed "b"
    EXPECT_EQ(doc().controls.text(ControlText::FontSize), QStringLiteral("30"));
    // Charset 3 has no row in ComboBox3, so it shows "Other".
    EXPECT_EQ(child<QComboBox>(window, "ComboBox3")->currentText(), QStringLiteral("Other"));
    EXPECT_TRUE(child<QToolButton>(window, "ItalicButton")->isChecked());
    EXPECT_EQ(doc().upperLines, before);
    EXPECT_FALSE(upper->textCursor().hasSelection());

    // Choosing "Other" changes nothing.
    child<QComboBox>(window, "ComboBox3")->activated(19);
    EXPECT_EQ(doc().upperLines, before);
}

TEST_F(TextTabs, MillimetresPerPointNeverBelowATenth)
{
    showTab(0);
    // Both zero and a negative scale are raised to the floor of 0.1.
    for (const char* typed : {"0", "-2"}) {
        SCOPED_TRACE(typed);
        QLineEdit* scale = editField(window, 11);
        scale->setFocus();
        scale->selectAll();
        QTest::keyClicks(scale, QString::fromUtf8(typed));
        EXPECT_DOUBLE_EQ(doc().design.mmPerPoint, 0.1);
    }
    // Field 12 keeps "1.5" while field 11 is clamped.
    EXPECT_EQ(doc().controls.text(edit(12)), QStringLiteral("1.5"));
}

TEST_F(TextTabs, AngleQuotesAlternateAndFollowAnOpenQuote)
{
    showTab(1);
    auto* quotes = child<QCheckBox>(window, "CheckBox14");
    ASSERT_NE(quotes, nullptr);
    quotes->setChecked(true);
    showTab(0);
    // Straight quotes alternate: the first opens «, the second closes », so a"b"c becomes a«b»c.
    typeInto(upper, QStringLiteral("a\"b\"c"));
    EXPECT_EQ(doc().upperLines.lineText(0), QStringLiteral("a«b»c"));
    // After an open « the next straight quote closes it.
    typeInto(lower, QStringLiteral("«x\""));
    EXPECT_EQ(doc().lowerLines.lineText(0), QStringLiteral("«x»"));
    // The undo and redo below are key shortcuts, so the window is made active first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    typeInto(centre, QStringLiteral("x\"y\""));
    // The design's undo takes the typing back whole and shows the old text
    // as it was, without converting it again.
    QTest::keyClick(centre, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(centre->toPlainText(), QString());
    EXPECT_TRUE(doc().centreText.isEmpty());
    QTest::keyClick(centre, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(centre->toPlainText(), QStringLiteral("x«y»"));
}

TEST_F(TextTabs, CheckingAngleQuotesConvertsAllThreeEditors)
{
    // Typed with the box unchecked, so the straight quotes stay until it is checked.
    typeInto(upper, QStringLiteral("\"u\""));
    typeInto(lower, QStringLiteral("\"l\""));
    typeInto(centre, QStringLiteral("\"c\""));
    child<QCheckBox>(window, "CheckBox14")->setChecked(true);
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("«u»"));
    EXPECT_EQ(lower->toPlainText(), QStringLiteral("«l»"));
    EXPECT_EQ(centre->toPlainText(), QStringLiteral("«c»"));
    EXPECT_EQ(doc().centreText.lineText(0), QStringLiteral("«c»"));
    child<QCheckBox>(window, "CheckBox14")->setChecked(false);
    EXPECT_EQ(upper->toPlainText(), QStringLiteral("«u»")) << "unchecking converts nothing back";
}

// A tab in a seal line only makes a blank stretch of ring: Tab and
// Shift+Tab leave every editor and the text stays as it was.
TEST_F(TextTabs, TabLeavesEveryEditorAndTypesNothing)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char* name;
        int tab;
        RichTextEditor* editor;
        const RichText* design;
    };
    // The pointers stay valid because doc() returns a reference into the window's own document.
    const Case cases[] = {{"upper", 0, upper, &doc().upperLines},
                          {"lower", 0, lower, &doc().lowerLines},
                          {"centre", 2, centre, &doc().centreText}};
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
    for (const Case& c : cases) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(c.name) + " " + k.name);
            showTab(c.tab);
            // Cleared on every pass, so each key starts from the same single line.
            c.editor->clear();
            typeInto(c.editor, QStringLiteral("Знак"));
            ASSERT_EQ(QApplication::focusWidget(), c.editor);
            QTest::keyClick(c.editor, k.key, k.modifiers);
            EXPECT_NE(QApplication::focusWidget(), c.editor);
            // Focus moves on to another widget; it is not lost.
            EXPECT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(c.editor->toPlainText(), QStringLiteral("Знак"));
            ASSERT_EQ(c.design->lineCount(), 1);
            EXPECT_EQ(c.design->lineText(0), QStringLiteral("Знак"));
        }
    }
}

TEST_F(TextTabs, FormattedCyrillicTextSurvivesSaveNewOpen)
{
    QTemporaryDir dir;
    typeInto(upper, QStringLiteral("Общество"));
    upper->selectAll();
    upper->changeSelection([](CharFormat& f) {
        f.faceName = QStringLiteral("Liberation Serif");
        f.colour = rgb(200, 0, 0);
        f.underline = true;
    });
    QTextCursor c = upper->textCursor();
    c.movePosition(QTextCursor::End);
    upper->setTextCursor(c);
    // The caret went to the end first, so Return adds a second line instead of splitting the
    // first.
    QTest::keyClick(upper, Qt::Key_Return);
    test::typeText(upper, QStringLiteral("с ответственностью"));
    caretTo(upper, 9);
    child<QToolButton>(window, "BoldButton")->click();
    typeInto(centre, QStringLiteral("Для документов"));
    const RichText upperBefore = doc().upperLines;
    const RichText centreBefore = doc().centreText;
    ASSERT_EQ(upperBefore.lineCount(), 2);
    EXPECT_TRUE(formatAt(upperBefore, 1, 0).bold);
    EXPECT_EQ(formatAt(upperBefore, 0, 0).colour, rgb(200, 0, 0));

    const QString path = dir.filePath("text.k80");
    ASSERT_TRUE(window.saveDesign(path));
    // A new seal empties the editors and the document before the file is opened again.
    ASSERT_TRUE(window.newSeal());
    EXPECT_TRUE(upper->toPlainText().isEmpty());
    EXPECT_TRUE(doc().upperLines.isEmpty());
    ASSERT_TRUE(window.openDesign(path));
    EXPECT_EQ(doc().upperLines, upperBefore);
    // The editor shows the reopened text exactly as it was saved.
    EXPECT_EQ(upper->richText(), upperBefore);
    EXPECT_EQ(centre->richText(), centreBefore);
}

} // namespace
} // namespace kalmor
