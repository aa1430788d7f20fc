/*
 * Tests the font face list that FontControls and FontDialog build: every installed family appears
 * once under its plain name, a face that is not installed keeps its name while its row shows what
 * draws it, and a face named in another case finds its listed row. The FontList fixture sets up a
 * RichTextEditor and FontControls on one host widget and selects a one-line text, so that picking
 * a row changes both the document's stored FontName and the editor's character format. Other tests
 * check the controls' tab order, their mnemonics and the captions of the dialog. Tests that depend
 * on the machine's fonts skip when their case cannot arise there.
 */
#include "gui_test_support.h"
#include "model/design_document.h"
#include "model/font_families.h"
#include "panels/font_controls.h"
#include "panels/font_dialog.h"
#include "panels/rich_text_editor.h"
#include "render/font_matching.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;

// Joins the shown texts with '|' for failure messages; rows "A" and "B" give "A|B".
QString itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items << box.itemText(row);
    return items.join(u'|');
}

// Faces a row stores, none twice in any case, and none with a foundry.
void expectEachFaceOnce(const QComboBox& box)
{
    // Holds case-folded faces, so "DejaVu Sans" and "dejavu sans" count as the same face.
    QSet<QString> seen;
    for (int row = 0; row < box.count(); ++row) {
        const QString face = box.itemData(row).toString();
        EXPECT_FALSE(face.isEmpty()) << row;
        // A stored face must already be plain: plainFamily gives it back unchanged.
        EXPECT_EQ(plainFamily(face), face);
        EXPECT_FALSE(seen.contains(face.toCaseFolded())) << face.toStdString();
        seen.insert(face.toCaseFolded());
    }
    // Checks the other direction: every family the font database reports, made plain and folded,
    // has a row, so merging foundries drops no family.
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(seen.contains(plainFamily(family).toCaseFolded())) << family.toStdString();
}

// A face Qt lists once per foundry, as the design stores it; empty if none.
QString familyOfSeveralFoundries()
{
    // Returns the first family whose plain name differs from Qt's name for it; that plain name is
    // what the merged row stores.
    for (const QString& family : QFontDatabase::families()) {
        if (plainFamily(family) != family)
            return plainFamily(family);
    }
    return {};
}

// Tests that use it skip where it is installed, since then it draws as itself.
const QString kMissing = QStringLiteral("Arial");

class FontList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The editor gets its text and a full selection before setEditor, so the face picked later
        // applies to that whole text.
        editor = new RichTextEditor(&host);
        controls = new FontControls(doc, linesFontControls(), &host);
        editor->showRichText(RichText::fromPlainText(u"Печать"));
        editor->selectAll();
        controls->setEditor(editor);
        // The lookup is by object name; a null result means the controls have no "FontName" box.
        face = child<QComboBox>(host, "FontName");
        ASSERT_TRUE(face);
    }

    void choose(const QString& plain)
    {
        // findData searches item data, the plain face, so a missing face is found by its name even
        // though its shown text has a " → " suffix.
        const int row = face->findData(plain);
        ASSERT_GE(row, 0) << itemsOf(*face).toStdString();
        face->setCurrentIndex(row);
        // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction,
        // so the signal is emitted here to act as the user's pick.
        emit face->activated(row);
    }

    // QTest's key clicks know only ASCII keys.
    void pressAlt(QChar letter)
    {
        // The key code is the letter's code point and the text is its lower case, as a keyboard
        // with that layout sends them.
        const auto key = Qt::Key(letter.unicode());
        const QString text(letter.toLower());
        QTest::sendKeyEvent(QTest::Press, &host, key, text, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, &host, key, text, Qt::AltModifier);
    }

    QString storedFace() const { return doc.controls.text(ControlText::FontName); }
    QString editorFace() const { return editor->richText().line(0)[0].format.faceName; }

    // Declared before host so it outlives the controls, which are children of host and work on
    // this document.
    DesignDocument doc = startupDocument();
    QWidget host;
    RichTextEditor* editor = nullptr;
    FontControls* controls = nullptr;
    QComboBox* face = nullptr;
};

TEST_F(FontList, ListsEveryInstalledFamilyOnceWithoutFoundries)
{
    expectEachFaceOnce(*face);
}

TEST_F(FontList, MergedFamilyStoresItsPlainName)
{
    const QString family = familyOfSeveralFoundries();
    if (family.isEmpty())
        GTEST_SKIP() << "no family here comes from several foundries";
    choose(family);
    EXPECT_EQ(storedFace(), family);
    EXPECT_EQ(editorFace(), family);
    EXPECT_EQ(face->currentText(), family);
}

TEST_F(FontList, MissingFaceShowsWhatDrawsItInItsSortedPlaceAndStoresItsName)
{
    if (QFontDatabase::hasFamily(kMissing))
        GTEST_SKIP() << "Arial is installed here";
    ASSERT_EQ(storedFace(), kMissing);  // the start-up design names it
    // The current row is the design's face, because the start-up design names kMissing.
    const int row = face->currentIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(face->currentText(), kMissing + QStringLiteral(" → ") + drawingFamily(kMissing));
    // The drawing family must differ; otherwise the row would name the same face twice.
    EXPECT_NE(drawingFamily(kMissing), kMissing);
    EXPECT_EQ(face->itemData(row).toString(), kMissing);
    // Neighbours are compared by their stored names, so the missing row sits where its plain name
    // sorts, not where its longer text would sort.
    if (row > 0)
        EXPECT_LT(face->itemData(row - 1).toString().localeAwareCompare(kMissing), 0);
    if (row + 1 < face->count())
        EXPECT_GT(face->itemData(row + 1).toString().localeAwareCompare(kMissing), 0);

    // Chosen again after another face, it stores the plain name.
    choose(QStringLiteral("DejaVu Sans"));
    // Choosing a face that is listed first means choosing kMissing again really changes the format
    // back.
    ASSERT_EQ(editorFace(), QStringLiteral("DejaVu Sans"));
    choose(kMissing);
    EXPECT_EQ(storedFace(), kMissing);
    EXPECT_EQ(editorFace(), kMissing);
    // After it is chosen again, the list must still hold one row for the missing face.
    expectEachFaceOnce(*face);
}

TEST_F(FontList, FaceNamedInAnotherCaseShowsTheListedRow)
{
    // Counted first, to show that no extra row is added for the face in another case.
    const int rows = face->count();
    editor->showRichText(RichText::fromPlainText(u"x", [] {
        CharFormat f;
        f.faceName = QStringLiteral("dejavu sans");
        return f;
    }()));
    editor->selectAll();
    // Makes the controls read the new selection's format.
    controls->followSelection();
    EXPECT_EQ(face->currentText(), QStringLiteral("DejaVu Sans"));
    // Because matching ignores case, the existing row is chosen and no row is added.
    EXPECT_EQ(face->count(), rows);
}

TEST_F(FontList, TabGoesThroughTheControlsInTheirVisualOrder)
{
    // The size box is reached through its inner line edit, and Edit11 through the field inside the
    // BoundEdit of that name.
    const QList<QWidget*> expected {
        face,
        child<QWidget>(host, "FontSize")->findChild<QLineEdit*>(),
        child<QToolButton>(host, "BoldButton"),
        child<QToolButton>(host, "ItalicButton"),
        child<QToolButton>(host, "SpeedButton1"),
        child<QComboBox>(host, "ComboBox3"),
        test::editField(host, 11),
        child<QLineEdit>(host, "Edit12"),
    };
    QList<QWidget*> order;
    // One full turn of the focus chain from face; other widgets in between are ignored, so only
    // the relative order is checked, not that the controls are adjacent.
    QWidget* w = face;
    do {
        if (expected.contains(w))
            order << w;
        w = w->nextInFocusChain();
    } while (w != face);
    EXPECT_EQ(order, expected);
}

TEST_F(FontList, StyleButtonsAnswerTheirMnemonicsAndTheDialogButtonIsNamed)
{
    // Mnemonics fire only in an active window, so the host is shown and awaited first.
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto* bold = child<QToolButton>(host, "BoldButton");
    auto* italic = child<QToolButton>(host, "ItalicButton");
    // A mnemonic clicks its button a moment later, as a mouse would.
    pressAlt(u'Ж');
    // qWaitFor polls until the button is checked or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([bold] { return bold->isChecked(); }));
    pressAlt(u'К');
    EXPECT_TRUE(QTest::qWaitFor([italic] { return italic->isChecked(); }));
    // Both styles reach the first character of the selected text.
    EXPECT_TRUE(editor->richText().line(0)[0].format.bold);
    EXPECT_TRUE(editor->richText().line(0)[0].format.italic);
    EXPECT_EQ(bold->accessibleName(), QStringLiteral("Жирный шрифт"));
    EXPECT_EQ(italic->accessibleName(), QStringLiteral("Курсив"));
    // Only requires that some accessible name is set.
    EXPECT_FALSE(child<QToolButton>(host, "SpeedButton1")->accessibleName().isEmpty());
}

class FontDialogFaces : public ::testing::Test {
protected:
    static CharFormat formatIn(const QString& faceName)
    {
        CharFormat f;
        f.faceName = faceName;
        return f;
    }
};

TEST_F(FontDialogFaces, ListsEachFamilyOnceAndKeepsAMissingFaceByName)
{
    if (QFontDatabase::hasFamily(kMissing))
        GTEST_SKIP() << "Arial is installed here";
    // The dialog opens on a format whose face is not installed.
    FontDialog dialog(formatIn(kMissing));
    auto* face = child<QComboBox>(dialog, "fontFace");
    ASSERT_TRUE(face);
    expectEachFaceOnce(*face);
    EXPECT_EQ(face->currentText(), kMissing + QStringLiteral(" → ") + drawingFamily(kMissing));
    // The format still reports the missing name, not the family that draws it.
    EXPECT_EQ(dialog.format().faceName, kMissing);

    const QString family = familyOfSeveralFoundries();
    // Returns instead of skipping, because the first half of the test has already run.
    if (family.isEmpty())
        return;
    // Only the index is changed, so the dialog must follow currentIndex changes and not just
    // activation.
    face->setCurrentIndex(face->findData(family));
    EXPECT_EQ(dialog.format().faceName, family);
}

// Every caption of the dialog that can take a mnemonic has one, and no two
// share a letter.
TEST_F(FontDialogFaces, CaptionsHaveDistinctMnemonics)
{
    FontDialog dialog(formatIn(QStringLiteral("DejaVu Sans")));
    QStringList captions;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        captions << button->text();
    // Only a label with a buddy can pass its mnemonic on, so labels without one are left out.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy())
            captions << label->text();
    }
    QSet<QChar> letters;
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        const qsizetype amp = caption.indexOf(u'&');
        // A caption with no '&', or with '&' as its last character, has no mnemonic letter.
        if (amp < 0 || amp + 1 >= caption.size()) {
            // A label beside a button that has its own mnemonic needs none.
            EXPECT_EQ(caption, QStringLiteral("Цвет"));
            continue;
        }
        // Lower-cased, so "&A" and "&a" count as the same letter.
        const QChar letter = caption[amp + 1].toLower();
        EXPECT_FALSE(letters.contains(letter));
        letters.insert(letter);
    }
    // A floor of nine letters keeps the check from passing on a dialog whose captions are missing.
    EXPECT_GE(letters.size(), 9);
}

} // namespace
} // namespace kalmor
