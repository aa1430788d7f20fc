#pragma once

#include <QWidget>

class QLabel;

namespace kalmor {

class FontControls;
class RichTextEditor;
struct DesignDocument;

// The tab "Строки": the upper and lower lines of the rings, line k of each
// editor feeding ring k, and the font controls that serve the editor the
// user entered last.
class LinesTab : public QWidget
{
    Q_OBJECT

public:
    explicit LinesTab(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design; force (after a read) also reloads the editors.
    void refresh(bool force = false);

    // "Угловые кавычки": from now on typed quotes turn into « and »;
    // switching it on converts what the editors hold.
    void setAngleQuotes(bool on);

    RichTextEditor* upperEditor() const { return editors_[0]; }
    RichTextEditor* lowerEditor() const { return editors_[1]; }
    FontControls* fontControls() const { return fonts_; }

signals:
    void changed();

private:
    void editorEntered(int n);
    void editorEdited(int n);

    DesignDocument& doc_;
    FontControls* fonts_;
    RichTextEditor* editors_[2];
};

} // namespace kalmor
