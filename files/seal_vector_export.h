#pragma once

#include <QString>

#include <optional>

namespace kalmor {

struct DesignDocument;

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

// Writes the seal of the design as a vector file at true size, every mark a
// filled path in millimetres. An SVG page is the form; a PDF page is the
// form rounded up to whole points (the unit PDF pages are given in), with
// the seal at true size in its middle. Returns an empty string on success, otherwise
// the reason in one line; a file that cannot be written is left as it was.
QString writeSealVector(DesignDocument& document, const QString& path, VectorFormat format,
                        const VectorOptions& options);

} // namespace kalmor
