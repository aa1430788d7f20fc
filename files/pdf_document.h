#pragma once

#include "files/vector_page.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalmor {

// The pages as one PDF: each page box exactly its size (in fractional
// points), the ink as filled paths, the cut lines as red hairlines in an
// optional content group "cut" that laser software can take apart from the
// engraving. Written by hand because Qt's writer gives pages in whole points
// and has no optional content. The creation date is SOURCE_DATE_EPOCH when
// set, else the epoch's start, so the same pages give the same bytes.
QByteArray pdfDocument(const std::vector<VectorPage>& pages, const QString& title);

} // namespace kalmor
