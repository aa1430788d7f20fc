#pragma once

#include "files/vector_page.h"

#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

namespace kalmor {

struct DesignDocument;
struct VectorSeal;

enum class VectorFormat { Svg, Pdf };

// The vector format a file name asks for by its ending (".svg", ".pdf", any
// case); none for every other name.
std::optional<VectorFormat> vectorFormatOf(const QString& fileName);

struct VectorOptions {
    bool mirror = false;    // left to right, for a die
    bool negative = false;  // ink and background swapped within the outline
    // The pixels across the form the layout steps on, as for a raster seal
    // of that size; 0 takes a hundred to the millimetre.
    int layoutSize = 0;
};

// From the seal's layout pixels to millimetres on a page where its form's
// top left corner lies at formCorner; mirrored left to right in the form.
QTransform sealToPage(const VectorSeal& seal, bool mirror, QPointF formCorner);

// The seal's ink in millimetres, its form's top left corner at formCorner on
// the page: one shape a mark, or for a negative the inside of the outline
// with every mark cut out, in the ink.
std::vector<PageShape> sealShapes(const VectorSeal& seal, const VectorOptions& options, Colour ink,
                                  QPointF formCorner = {});

// Writes the seal of the design as a vector file at true size, every mark a
// filled path in millimetres, the page exactly the form. Returns an empty
// string on success, otherwise the reason in one line; a file that cannot be
// written is left as it was.
QString writeSealVector(DesignDocument& document, const QString& path, VectorFormat format,
                        const VectorOptions& options);

// Writes pages: a PDF holds them all; SVG has one page a file, the first
// at path, the others beside it numbered from 2 ("plate.svg",
// "plate-2.svg", ...). Returns an empty string on success, else the reason.
QString writeVectorPages(const std::vector<VectorPage>& pages, const QString& path, VectorFormat format);

// Where page number (from 1) of an SVG document goes.
QString svgPagePath(const QString& path, int page);

} // namespace kalmor
