#pragma once

#include "model/rich_text.h"
#include "model/rich_text_limits.h"

#include <QTextEdit>

#include <functional>
#include <optional>

class QAction;

namespace kalmor {

// A rich-text editor of the design: every character keeps its face, size,
// charset, style and colour; lines never wrap. The font controls act on its
// active selection, which a font change widens to the character after the
// caret when nothing is selected.
class RichTextEditor : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    // Replaces the content; the caret goes to the end.
    void showRichText(const RichText& text);
    RichText richText() const;

    // What the controls show: the attributes at the start of the selection,
    // or of the character before the caret; unset attributes come from the
    // typing format.
    CharFormat selectionFormat() const;

    // Changes the active selection's attributes, widening an empty selection
    // to the character after the caret and leaving it selected. Nothing
    // happens at the very end of the text, where no character follows.
    void changeSelection(const std::function<void(CharFormat&)>& change);

    // Straight double quotes become « and » in one undo step; the caret
    // ends after the last replaced quote. Returns whether any was replaced.
    bool convertAngleQuotes();

    // While set, every change of the text converts its quotes.
    void setAngleQuotes(bool on) { angleQuotes_ = on; }

    // What the editor may hold, the same limits a design file is read with:
    // typed or pasted text past them is cut off, and limitReached says so.
    void setLimits(const RichTextLimits& limits) { limits_ = limits; }

    // The design's undo and redo, offered in the editor's context menu in
    // place of an undo of its own.
    void setHistoryActions(QAction* undo, QAction* redo)
    {
        historyUndo_ = undo;
        historyRedo_ = redo;
    }

signals:
    // The editor took the focus: it becomes the one the font controls serve.
    void entered();
    // The text or a format changed.
    void edited();
    // Text past the limits was cut off; the message says which limit.
    void limitReached(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void contentsChanged();
    bool cutToLimits();
    CharFormat typingFormat() const;

    CharFormat base_;  // where a character typed without attributes gets them
    bool angleQuotes_ = false;
    bool converting_ = false;
    bool reacting_ = false;  // inside the report of a change
    std::optional<RichTextLimits> limits_;
    QAction* historyUndo_ = nullptr;
    QAction* historyRedo_ = nullptr;
};

} // namespace kalmor
