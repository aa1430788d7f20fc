#pragma once

#include "raster/raster_surface.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kalmor {

class BoundEdit;
struct DesignDocument;

// The group "Параметры рамки": a frame of two lines with a gap, or a band
// of repeated pictures, and the frame's colour. One of the two panels shows
// at a time; the colour button and "Равномерность" stay with either.
class FramePanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit FramePanel(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design; force replaces a text being typed too (after a read).
    void refresh(bool force = false);

    // The frame picture file dialog's work, apart from the dialog: the
    // picture becomes the frame picture's mask. Gives false and tells the
    // user when the file does not read; the frame picture stays.
    bool openFramePicture(const QString& path);

signals:
    void changed();

private:
    void framesOfPicturesToggled(bool checked);
    void chooseColour();
    void choosePicture();
    void lineWidthEdited();
    QWidget* buildLinesPanel();
    QWidget* buildPicturesPanel();
    BoundEdit* addField(QVBoxLayout* column, int editNumber, const QString& caption);

    DesignDocument& doc_;
    QCheckBox* ofPictures_;  // CheckBox1
    QCheckBox* uniform_;     // CheckBox2
    QCheckBox* perSide_;     // CheckBox7
    QPushButton* colour_;    // Panel3
    QStackedWidget* panels_; // Panel2 (lines) and Panel1 (pictures)
    QLabel* sample_;         // Image2
    QLabel* picture_;        // Imageramka
    std::array<BoundEdit*, 6> edits_ {};  // Edit1 .. Edit5, element 0 unused
    Bitmap sampleBitmap_;
};

} // namespace kalmor
