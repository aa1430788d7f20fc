/*
 * Fills a combo box from a FaceList built over the installed families, storing each row's plain
 * face as item data. When a design names a face the list lacks, a row for it is added at the place
 * the list gives, so combo rows and list rows stay aligned.
 */
#include "panels/face_box.h"

#include "render/font_matching.h"

#include <QFontDatabase>
#include <QSignalBlocker>

namespace kalmor {

FaceBox::FaceBox(QWidget* parent)
    : QComboBox(parent)
    , faces_(QFontDatabase::families())
{
    for (const FaceItem& item : faces_.items())
        addItem(item.label, item.face);
}

void FaceBox::showFace(const QString& face)
{
    const QSignalBlocker blocker(this);
    int row = faces_.rowOf(face);
    // A face from another machine's design stays chosen, and says what
    // draws it here.
    if (row < 0 && !face.isEmpty()) {
        // addMissing gives the row where the new face sits in the list; inserting the combo item
        // at that same row keeps the two aligned.
        row = faces_.addMissing(face, drawingFamily(face));
        const FaceItem& item = faces_.items()[std::size_t(row)];
        insertItem(row, item.label, item.face);
    }
    // An empty face keeps the -1 from rowOf, so no row is current.
    setCurrentIndex(row);
}

QString FaceBox::faceAt(int row) const
{
    return row < 0 ? QString() : itemData(row).toString();
}

} // namespace kalmor
