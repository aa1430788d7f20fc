#pragma once

#include "model/font_families.h"

#include <QComboBox>

namespace kalmor {

// A box of faces: each installed family once, and the faces a design names
// that the system lacks, shown with the face that draws them. Its rows
// carry the plain face a design stores.
class FaceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FaceBox(QWidget* parent = nullptr);

    // Makes a face the current row, listing it first when the system lacks
    // it; an empty face leaves no row current. Emits no signal.
    void showFace(const QString& face);

    // The face of a row, as a design stores it.
    QString faceAt(int row) const;
    QString face() const { return faceAt(currentIndex()); }

private:
    FaceList faces_;
};

} // namespace kalmor
