#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace kalmor {

class BoundEdit;
struct DesignDocument;

// The numbers of the centre block on the "Центр" tab (character width and
// height, spacings, outline width) and its five pictures: a selector runs
// through pictures 1..5 and the controls below it show and edit the one
// selected. The centre text editor itself is a widget of its own.
class CentrePanel : public QWidget
{
    Q_OBJECT

public:
    explicit CentrePanel(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design; force replaces a text being typed too (after a read).
    void refresh(bool force = false);

    // The picture file dialog's work, apart from the dialog: the file becomes
    // the selected picture's mask at the "Яркость" threshold. Gives false
    // and tells the user when the file does not read; the picture stays.
    bool openCentrePicture(const QString& path);

signals:
    void changed();

private:
    QWidget* buildTextFields();
    QWidget* buildPictures();
    enum class CaptionPlace { Above, Beside };
    BoundEdit* addField(QGridLayout* grid, int row, int column, int labeledEditNumber,
                        int upDown, const QString& caption,
                        CaptionPlace place = CaptionPlace::Above);
    void refreshFields(bool force, const BoundEdit* typing);
    void fieldEdited(BoundEdit* editor);
    void stepPicture(int direction);
    void pictureEnabledToggled(bool checked);
    void chooseColour();
    void choosePicture();

    DesignDocument& doc_;
    std::vector<BoundEdit*> textEdits_;     // LabeledEdit9, 10, 13, 16, 17
    std::vector<BoundEdit*> pictureEdits_;  // LabeledEdit11, 12, 14, 15
    QCheckBox* enabled_ = nullptr;          // CheckBox12
    QWidget* details_ = nullptr;            // what a picture left out hides
    QLabel* picture_ = nullptr;             // Image4
    QToolButton* colour_ = nullptr;         // Panel5
    QSlider* brightness_ = nullptr;         // TrackBar1
    QCheckBox* autoSize_ = nullptr;         // CheckBox13
};

} // namespace kalmor
