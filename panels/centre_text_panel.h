#pragma once

#include <QWidget>

namespace kalmor {

class FontControls;
class RichTextEditor;
struct DesignDocument;

// The text half of the tab "Центр": the centre lines with their own font
// controls.
class CentreTextPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CentreTextPanel(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design; force (after a read) also reloads the editor.
    void refresh(bool force = false);
    void setAngleQuotes(bool on);

    RichTextEditor* editor() const { return editor_; }
    FontControls* fontControls() const { return fonts_; }

signals:
    void changed();

private:
    DesignDocument& doc_;
    FontControls* fonts_;
    RichTextEditor* editor_;
};

} // namespace kalmor
