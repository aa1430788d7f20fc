#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace kalmor {

class BoundEdit;
class RingStarSample;
struct DesignDocument;

// The tab "Параметры строк": the style of one text ring at a time, chosen
// with the selector beside it, and the settings every ring shares.
class RingStylePanel : public QWidget
{
    Q_OBJECT

public:
    explicit RingStylePanel(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design; force replaces a text being typed too (after a read).
    void refresh(bool force = false);

    // The underline picture file dialog's work, apart from the dialog: the
    // picture becomes the shown ring's underline picture. Gives false and
    // tells the user when the file does not read; the picture stays.
    bool openUnderlinePicture(const QString& path);

signals:
    void changed();
    // "Угловые кавычки" changed: the editors' quotes are to be converted.
    void angleQuotesToggled(bool checked);

private:
    QGroupBox* buildRingGroup();
    QGroupBox* buildUnderlineGroup(QWidget* owner);
    QWidget* buildSharedSettings();
    BoundEdit* addField(QGridLayout* grid, int row, QWidget* owner, int labeledEditNumber,
                        int upDown);
    QCheckBox* addCheckBox(QWidget* owner, int n, const QString& caption);
    void ringSelected(int ring);
    void placementChosen(int row);
    void chooseColour();
    void choosePicture();
    void refreshColourButton();

    DesignDocument& doc_;
    QScrollBar* ringSelector_ = nullptr;  // UpDown21
    QGroupBox* ringGroup_ = nullptr;      // GroupBox3
    QComboBox* placement_ = nullptr;      // ComboBox1
    RingStarSample* star_ = nullptr;      // LabeledEdit8 with UpDown20
    QPushButton* colour_ = nullptr;       // Panel4
    QLabel* picture_ = nullptr;           // Image1
    // Shown only while the underline is made of pictures.
    QWidget* countLabel_ = nullptr;
    QWidget* pictureLabel_ = nullptr;
    QPushButton* open_ = nullptr;         // SpeedButton14
    QLabel* spacingLabel_ = nullptr;      // Label15
    BoundEdit* spacing_ = nullptr;        // Edit10 with UpDown10
    std::array<BoundEdit*, 8> fields_ {};  // LabeledEdit1 .. LabeledEdit7, element 0 unused
    std::array<QCheckBox*, 15> checks_ {}; // by check box number; the panel's only
};

} // namespace kalmor
