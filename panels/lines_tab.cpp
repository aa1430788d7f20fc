/*
 * Builds the "Строки" tab: an editor for the upper lines and one for the lower lines, each under a
 * caption with its own clear button, beside one shared set of font controls. Editing an editor
 * copies its whole rich text into the document and emits changed. Entering an editor stores its
 * number (1 or 2) as the design's active editor and hands it to the font controls. A forced
 * refresh reloads both editors, the quote setting and the active editor from the document.
 */
#include "panels/lines_tab.h"

#include "model/control_rules.h"
#include "panels/font_controls.h"
#include "panels/rich_text_editor.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kalmor {

LinesTab::LinesTab(DesignDocument& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), fonts_(new FontControls(doc, linesFontControls(), this))
{
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    // Index 0 is the upper block and 1 the lower; QT_TRANSLATE_NOOP only marks the texts, which
    // are translated where the widgets are made.
    const char* captions[2] = {QT_TRANSLATE_NOOP("kalmor::LinesTab", "Верхние строки"),
                               QT_TRANSLATE_NOOP("kalmor::LinesTab", "Нижние строки")};
    // The two "Очистить" share the page: each has its own letter.
    const char* clearCaptions[2] = {
        //: Clears the upper lines; its letter differs from the lower one's
        QT_TRANSLATE_NOOP("kalmor::LinesTab", "О&чистить"),
        //: Clears the lower lines; its letter differs from the upper one's
        QT_TRANSLATE_NOOP("kalmor::LinesTab", "Очис&тить")};
    for (int k = 0; k < 2; ++k) {
        // Made before its editor, so that Tab meets it where it is read:
        // in the editor's header.
        auto* clear = new QPushButton(
            QCoreApplication::translate("kalmor::LinesTab", clearCaptions[k]), this);
        auto* editor = new RichTextEditor(this);
        editor->setObjectName(QStringLiteral("Editor%1").arg(k + 1));
        editors_[k] = editor;
        auto* label =
            new QLabel(QCoreApplication::translate("kalmor::LinesTab", captions[k]), this);
        label->setBuddy(editor);
        editor->setAccessibleName(label->text());
        // Each editor gets the limits of its own block, so text past them is cut while typing.
        editor->setLimits(richTextLimits(k == 0 ? TextBlock::UpperLines : TextBlock::LowerLines));
        // The clear buttons are named SpeedButton9 for the upper editor and SpeedButton10 for the
        // lower.
        clear->setObjectName(QStringLiteral("SpeedButton%1").arg(9 + k));
        clear->setAccessibleName(tr("Очистить: %1").arg(label->text()));
        clear->setToolTip(clear->accessibleName());
        auto* header = new QHBoxLayout;
        header->addWidget(label);
        header->addStretch();
        header->addWidget(clear);
        column->addLayout(header);
        column->addWidget(editor, 1);
        connect(clear, &QPushButton::clicked, editor, &RichTextEditor::clear);
        // Editors are numbered k + 1, so 1 is upper and 2 is lower, the same numbering the
        // design's active editor uses.
        connect(editor, &RichTextEditor::entered, this, [this, k] { editorEntered(k + 1); });
        connect(editor, &RichTextEditor::edited, this, [this, k] { editorEdited(k + 1); });
        connect(editor, &RichTextEditor::cursorPositionChanged, this, [this, editor] {
            // Only the editor the font controls serve makes them follow the caret; caret moves in
            // the other editor are ignored.
            if (fonts_->editor() == editor)
                fonts_->followSelection();
        });
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(fonts_, 0, Qt::AlignTop);
    row->addLayout(column, 1);
    connect(fonts_, &FontControls::changed, this, &LinesTab::changed);

    // The forced refresh at construction fills the editors from the document before the tab is
    // shown.
    refresh(true);
}

void LinesTab::refresh(bool force)
{
    if (force) {
        editors_[0]->showRichText(doc_.upperLines);
        editors_[1]->showRichText(doc_.lowerLines);
        setAngleQuotes(doc_.controls.checkBoxes[14]);
        // Any stored value but 2 picks the upper editor: 0 and 1 both give index 0.
        const int active = doc_.design.activeTextEditor == 2 ? 1 : 0;
        fonts_->setEditor(editors_[active], false);
    }
    fonts_->refresh(force);
}

void LinesTab::setAngleQuotes(bool on)
{
    for (RichTextEditor* editor : editors_) {
        editor->setAngleQuotes(on);
        // Switching on also rewrites quotes already typed; switching off leaves existing « and »
        // as they are.
        if (on)
            editor->convertAngleQuotes();
    }
}

void LinesTab::editorEntered(int n)
{
    doc_.design.activeTextEditor = std::uint8_t(n);
    // n is 1 or 2, so n - 1 indexes editors_.
    fonts_->setEditor(editors_[n - 1]);
}

void LinesTab::editorEdited(int n)
{
    (n == 1 ? doc_.upperLines : doc_.lowerLines) = editors_[n - 1]->richText();
    emit changed();
}

} // namespace kalmor
