#pragma once

#include "files/vector_page.h"

#include <QByteArray>
#include <QString>

namespace kalmor {

// The page as an SVG document whose user unit is the millimetre: the ink as
// filled paths in a group "engraving", the cut lines as red hairlines in a
// group "cut" over it. The same page gives the same bytes.
QByteArray svgDocument(const VectorPage& page, const QString& title);

} // namespace kalmor
