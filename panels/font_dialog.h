#pragma once

#include "model/rich_text.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace kalmor {

class FaceBox;

// "Расширенный выбор шрифта": the one place where a character gets its
// colour, underline and strike-out, beside face, size, bold, italic and
// charset. The platform's font dialog knows neither colours nor charsets.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(const CharFormat& format, QWidget* parent = nullptr);

    CharFormat format() const;

    // Runs the dialog; the chosen format, or nothing when cancelled.
    static std::optional<CharFormat> choose(const CharFormat& format, QWidget* parent);

private:
    void chooseColour();
    void showColour();

    CharFormat initial_;
    FaceBox* face_;
    QSpinBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikeOut_;
    QComboBox* charset_;
    QPushButton* colourButton_;
    Colour colour_;
};

} // namespace kalmor
