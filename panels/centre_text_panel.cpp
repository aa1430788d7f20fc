/*
 * Keeps the design's centre lines in a rich-text editor, with a strip of font controls above it.
 * Each edit copies the editor's rich text back into the document and raises changed. A caret move
 * only repaints the font controls. A design read has to be followed by refresh(true) to reload the
 * text.
 */
#include "panels/centre_text_panel.h"

#include "model/design_document.h"
#include "panels/font_controls.h"
#include "panels/rich_text_editor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kalmor {

CentreTextPanel::CentreTextPanel(DesignDocument& doc, QWidget* parent)
    : QWidget(parent)
    , doc_(doc)
    , fonts_(new FontControls(doc, centreFontControls(), this))
    , editor_(new RichTextEditor(this))
{
    editor_->setObjectName(QStringLiteral("editorc"));
    auto* label = new QLabel(tr("Строки в центре печати"), this);
    label->setBuddy(editor_);
    editor_->setAccessibleName(label->text());
    editor_->setLimits(richTextLimits(TextBlock::CentreText));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(fonts_, 0, Qt::AlignLeft);
    column->addWidget(label);
    column->addWidget(editor_, 1);

    connect(fonts_, &FontControls::changed, this, &CentreTextPanel::changed);
    connect(editor_, &RichTextEditor::edited, this, [this] {
        // The document holds the new text before the preview is told, so a listener reading
        // doc_.centreText sees the edit.
        doc_.centreText = editor_->richText();
        emit changed();
    });
    // The controls follow the caret; showing a size there selects nothing
    // and changes no text.
    connect(editor_, &RichTextEditor::cursorPositionChanged, fonts_, &FontControls::followSelection);
    // Passing false keeps the stored face and size texts instead of overwriting them from the
    // caret of an editor whose text is loaded only in the next line.
    fonts_->setEditor(editor_, false);
    refresh(true);
}

void CentreTextPanel::refresh(bool force)
{
    if (force) {
        editor_->showRichText(doc_.centreText);
        // The angle-quote setting is stored as check box 14 of the controls.
        editor_->setAngleQuotes(doc_.controls.checkBoxes[14]);
    }
    fonts_->refresh(force);
}

void CentreTextPanel::setAngleQuotes(bool on)
{
    editor_->setAngleQuotes(on);
    // Only switching on rewrites quotes already in the text; switching off leaves the text as it
    // is.
    if (on)
        editor_->convertAngleQuotes();
}

} // namespace kalmor
