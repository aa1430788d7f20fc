#pragma once

#include <QByteArray>
#include <QImage>

namespace kalmor {

// The PNG file of an opaque palette image (Format_Mono, Format_MonoLSB or
// Format_Indexed8 with its colour table), packed with zlib's run-length
// strategy, which Qt's writer cannot ask for: a worn seal's image then
// encodes in two thirds of the time of Qt's fastest level and a fifth
// smaller (bench/batch_write_bench.cpp). One bit a pixel
// for the 1-bit formats, else 8; the resolution is kept when both of its
// dots per metre are above 0. An index past the end of the table reads
// back as black. Empty for any other image, a colour that is not opaque,
// or pixels that compress to 2 GiB and more, more than a PNG chunk holds.
QByteArray palettePng(const QImage& image);

} // namespace kalmor
