#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmor {

// Qt names a family "Nimbus Sans [urw]" when several foundries make it; a
// design stores the plain name, which matches every foundry's face.
QString plainFamily(const QString& qtFamily);

// The faces a face box offers, from Qt's family list: plain names, each
// family once whatever its foundries or the case of its spellings, sorted
// for reading.
QStringList mergedFamilies(const QStringList& qtFamilies);

// What a face box shows for a face the system lacks: the face and the one
// that draws it instead ("Arial → Liberation Sans").
QString missingFaceLabel(const QString& face, const QString& drawnBy);

// One row of a face box: the face a design stores and the text shown for it.
struct FaceItem {
    QString face;
    QString label;
};

// The rows of a face box: the installed families, and the faces designs name
// that the system lacks, all in one sorted order. Faces compare without case.
class FaceList
{
public:
    explicit FaceList(const QStringList& qtFamilies);

    const std::vector<FaceItem>& items() const { return items_; }

    // The row of a face; -1 when it is not listed.
    int rowOf(const QString& face) const;

    // Lists a missing face in its sorted place, labelled with the face that
    // draws it; its row. A face already listed keeps its row; an empty face
    // is not listed (-1).
    int addMissing(const QString& face, const QString& drawnBy);

private:
    std::vector<FaceItem> items_;
};

} // namespace kalmor
