#pragma once

#include "model/panel_controls.h"

#include <QPointer>

#include <functional>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace kalmor {

class BoundEdit;
class FaceBox;
class RichTextEditor;
struct CharFormat;
struct DesignDocument;

// Which stored controls a set of font controls stands for: the lines tab
// and the centre tab each have one.
struct FontControlSet {
    ControlText face;        // FontName / fontnamec
    ControlText size;        // FontSize / Fontsizec
    int sizeUpDown;          // UpDown14 / UpDown23
    ControlText mmPerPoint;  // Edit11 / Edit15
    int mmPerPointUpDown;    // UpDown16 / UpDown24
    ControlText sizeInMm;    // Edit12 / Edit16, read-only
    int boldButton;          // stored down state: 0 = BoldButton / SpeedButton11
    int italicButton;        // 0 = ItalicButton / SpeedButton12
    int dialogButton;        // SpeedButton1 / SpeedButton13
    int charsetBox;          // ComboBox3 / ComboBox4
};
FontControlSet linesFontControls();
FontControlSet centreFontControls();

// Face, size, bold, italic, the font dialog, the charset and the scale of
// one tab's rich-text editors. They show the attributes at the caret of
// the active editor and change its selection.
class FontControls : public QWidget
{
    Q_OBJECT

public:
    FontControls(DesignDocument& doc, const FontControlSet& set, QWidget* parent = nullptr);

    // The editor the controls serve from now on; follow shows the
    // attributes at its caret at once (not after a read, whose stored texts
    // the controls keep).
    void setEditor(RichTextEditor* editor, bool follow = true);
    RichTextEditor* editor() const { return editor_; }

    // Shows the attributes at the caret of the editor without changing its
    // text; the handlers stay quiet meanwhile.
    void followSelection();

    // Shows the design's stored texts; force after a design was read.
    void refresh(bool force = false);

signals:
    // A format of the text or the scale changed: the preview should follow.
    void changed();

private:
    void faceChosen(int row);
    void sizeEdited();
    void boldClicked(bool down);
    void italicClicked(bool down);
    void dialogClicked();
    void charsetChosen(int row);
    void changeSelection(const std::function<void(CharFormat&)>& change);
    void showCharset(int charset);

    DesignDocument& doc_;
    FontControlSet set_;
    QPointer<RichTextEditor> editor_;
    // The widgets are made in this order, which is their tab order.
    FaceBox* face_;
    BoundEdit* size_;
    QToolButton* bold_;
    QToolButton* italic_;
    QToolButton* dialog_;
    QComboBox* charset_;
    BoundEdit* mmPerPoint_;
    QLineEdit* sizeInMm_;
};

} // namespace kalmor
