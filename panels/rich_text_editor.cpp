#include "panels/rich_text_editor.h"

#include "model/angle_quotes.h"
#include "model/rich_text_document.h"
#include "panels/typing_scope.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace kalmor {

namespace {

// What a new editor types with: Arial, 15 points, Cyrillic.
CharFormat startTypingFormat()
{
    CharFormat f;
    f.faceName = QStringLiteral("Arial");
    f.sizePt = 15;
    f.charset = 204;
    return f;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent) : QTextEdit(parent), base_(startTypingFormat())
{
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A tab means nothing in a seal line (a row of them only makes a blank
    // ring), so the key does what it does everywhere else: the next field.
    setTabChangesFocus(true);
    setAcceptRichText(true);
    document()->setDefaultFont(QFont(base_.faceName, base_.sizePt));
    setCurrentCharFormat(textFormatOf(base_));
    // Undo belongs to the whole design, not to one editor.
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextEditor::contentsChanged);
}

void RichTextEditor::showRichText(const RichText& text)
{
    const QSignalBlocker blocker(document());
    base_ = text.typingFormat();
    document()->setDefaultFont(QFont(base_.faceName, base_.sizePt));
    showInDocument(text, *document());
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
}

RichText RichTextEditor::richText() const
{
    return richTextOf(*document(), typingFormat());
}

CharFormat RichTextEditor::typingFormat() const
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    return charFormatOf(end.charFormat(), base_);
}

CharFormat RichTextEditor::selectionFormat() const
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // The format Qt reports is the one before the position; the first
        // selected character is after the selection's start.
        QTextCursor first(document());
        first.setPosition(cursor.selectionStart() + 1);
        return charFormatOf(first.charFormat(), base_);
    }
    return charFormatOf(cursor.charFormat(), base_);
}

void RichTextEditor::changeSelection(const std::function<void(CharFormat&)>& change)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        if (cursor.atEnd())
            return;
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // Character by character, so that every one keeps what the change leaves alone.
    for (int p = start; p < end; ++p) {
        QTextCursor one(document());
        one.setPosition(p);
        one.setPosition(p + 1, QTextCursor::KeepAnchor);
        QTextCursor before(document());
        before.setPosition(p + 1);
        CharFormat f = charFormatOf(before.charFormat(), base_);
        change(f);
        one.setCharFormat(textFormatOf(f));
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool RichTextEditor::convertAngleQuotes()
{
    const std::vector<QuoteReplacement> replacements =
        angleQuoteReplacements(document()->toPlainText());
    if (replacements.empty())
        return false;
    converting_ = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const QuoteReplacement& r : replacements) {
        cursor.setPosition(r.position);
        cursor.setPosition(r.position + 1, QTextCursor::KeepAnchor);
        // The replaced character keeps its attributes.
        QTextCursor at(document());
        at.setPosition(r.position + 1);
        cursor.insertText(QString(r.quote), at.charFormat());
    }
    cursor.endEditBlock();
    QTextCursor caret(document());
    caret.setPosition(replacements.back().position + 1);
    setTextCursor(caret);
    converting_ = false;
    // A change of the text already reports itself once the quotes are done.
    if (!reacting_)
        emit edited();
    return true;
}

// Most changes leave the text far inside the limits: a pass over the
// blocks tells, without making the rich text.
bool RichTextEditor::cutToLimits()
{
    if (!limits_)
        return false;
    bool surelyWithin = document()->blockCount() <= limits_->lines;
    for (QTextBlock block = document()->begin(); block.isValid() && surelyWithin; block = block.next())
        surelyWithin = block.length() - 1 <= limits_->lineChars && !block.text().contains(QChar::LineSeparator)
                       && !block.text().contains(QChar::ParagraphSeparator);
    if (surelyWithin)
        return false;
    const RichText text = richText();
    QString reason;
    if (withinLimits(text, *limits_, &reason))
        return false;
    const int position = textCursor().position();
    showRichText(kalmor::cutToLimits(text, *limits_));
    QTextCursor caret(document());
    caret.setPosition(std::min(position, document()->characterCount() - 1));
    setTextCursor(caret);
    const QString message = tr("Текст обрезан: %1").arg(reason);
    // Said where the typing goes on, without a box to close in its way.
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), message, this);
    emit limitReached(message);
    return true;
}

void RichTextEditor::contentsChanged()
{
    if (converting_)
        return;
    reacting_ = true;
    cutToLimits();
    // An undone conversion stays undone: the design's undo shows the old
    // text with the document's signals blocked, so it never comes here.
    if (angleQuotes_)
        convertAngleQuotes();
    reacting_ = false;
    emit edited();
}

void RichTextEditor::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    emit entered();
}

void RichTextEditor::keyPressEvent(QKeyEvent* event)
{
    const TypingScope typing(this);
    // Shift+Enter would put a line separator inside a line; a line break is
    // what the rings know.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers().testFlag(Qt::ShiftModifier)) {
        textCursor().insertBlock();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    const TypingScope typing(this);
    QTextEdit::inputMethodEvent(event);
}

void RichTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    // The menu's undo and redo are the design's, like the keys.
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        const bool redo = action->objectName() == QLatin1String("edit-redo");
        if (!undo && !redo)
            continue;
        if (QAction* replacement = undo ? historyUndo_ : historyRedo_)
            menu->insertAction(action, replacement);
        menu->removeAction(action);
    }
    menu->exec(event->globalPos());
}

bool RichTextEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextEditor::insertFromMimeData(const QMimeData* source)
{
    // Pasted text takes the attributes at the caret: formats from other
    // programs (HTML tables, images, web fonts) mean nothing on a seal.
    if (source->hasText())
        textCursor().insertText(source->text());
}

} // namespace kalmor
