/*
 * Turns Qt's family list into face-box rows. plainFamily strips a trailing " [foundry]" tag, and
 * mergedFamilies drops empty and case-folded duplicate names before sorting by locale-aware
 * comparison. FaceList keeps that sorted list and inserts faces the system lacks at their sorted
 * place, using the same comparison.
 */
#include "model/font_families.h"

#include <QSet>

#include <algorithm>

namespace kalmor {

namespace {

bool readsBefore(const QString& a, const QString& b)
{
    return a.localeAwareCompare(b) < 0;
}

} // namespace

QString plainFamily(const QString& qtFamily)
{
    const qsizetype open = qtFamily.lastIndexOf(QLatin1String(" ["));
    // A name with no " [" or one starting with it stays whole; "Nimbus Sans [urw]" gives "Nimbus
    // Sans".
    if (open <= 0 || !qtFamily.endsWith(u']'))
        return qtFamily;
    return qtFamily.left(open).trimmed();
}

QStringList mergedFamilies(const QStringList& qtFamilies)
{
    QStringList merged;
    QSet<QString> seen;
    for (const QString& family : qtFamilies) {
        const QString plain = plainFamily(family);
        if (plain.isEmpty())
            continue;
        // The first spelling met of a family is the one kept.
        const QString key = plain.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        merged << plain;
    }
    std::sort(merged.begin(), merged.end(), readsBefore);
    return merged;
}

QString missingFaceLabel(const QString& face, const QString& drawnBy)
{
    // The arrow is shown only when the drawing face differs beyond case.
    if (drawnBy.isEmpty() || drawnBy.compare(face, Qt::CaseInsensitive) == 0)
        return face;
    return face + QStringLiteral(" → ") + drawnBy;
}

FaceList::FaceList(const QStringList& qtFamilies)
{
    for (const QString& family : mergedFamilies(qtFamilies))
        items_.push_back({family, family});
}

int FaceList::rowOf(const QString& face) const
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&face](const FaceItem& item) {
        return item.face.compare(face, Qt::CaseInsensitive) == 0;
    });
    return it == items_.end() ? -1 : int(it - items_.begin());
}

int FaceList::addMissing(const QString& face, const QString& drawnBy)
{
    if (face.isEmpty())
        return -1;
    if (const int row = rowOf(face); row >= 0)
        return row;
    // lower_bound needs items_ sorted by readsBefore, which the constructor and every insert here
    // keep.
    const auto at = std::lower_bound(items_.begin(), items_.end(), face,
                                     [](const FaceItem& item, const QString& f) {
                                         return readsBefore(item.face, f);
                                     });
    const auto row = at - items_.begin();
    items_.insert(at, {face, missingFaceLabel(face, drawnBy)});
    return int(row);
}

} // namespace kalmor
