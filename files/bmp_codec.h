#pragma once

#include "raster/raster_surface.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <optional>

namespace kalmor {

// Largest picture a BMP file may bring: a side of 30000 pixels and 100 million
// pixels in all, so a hostile header cannot make us allocate gigabytes.
inline constexpr int kBmpMaxSide = 30000;
inline constexpr long long kBmpMaxPixels = 100'000'000;

// The pixels that pictures arriving in one file of fileBytes bytes may decode
// to together: a design file's pictures, or the start-up picture. Drawing
// takes up to about 16 bytes a picture pixel (the bitmap and its scaled
// working copies), while reading and drawing a file of S bytes may take
// 256 MB + 64 S: so 8 million pixels come free, within the fixed part, and
// every byte of the file pays for 4 more. Pixels written out one by one pay
// for themselves; runs that code many pixels in a few bytes do not, and a
// file of runs stops at the free part. Never more than 32 million in all.
long long picturePixelAllowance(qint64 fileBytes);

// Reads a BMP file of any common variant: core (12-byte), info (40), the
// bit-field headers (52, 56), the 108- and 124-byte headers and the 16- and
// 64-byte two-dimensional headers; 1, 2, 4, 8 bits with palettes (also short
// ones), 16 and 32 bits with default or given bit fields, 24 bits, RLE4, RLE8,
// bottom-up and top-down. Pixels that RLE data leaves unset take palette entry 0.
// The depth follows the file: 1 bit with a black-and-white palette gives a
// mask, 16 bits with 5-6-5 fields gives a 16-bit bitmap with its stored bits
// unchanged, everything else 32 bits. On failure returns nothing and puts a
// user-facing message into *error (when given); the caller adds the file name.
std::optional<Bitmap> decodeBmp(QByteArrayView bytes, QString* error);
// The size a BMP file declares, once its header is sound and its pixel data is
// whole and can describe that many pixels (RLE data may claim at most a fixed
// number of pixels a byte beyond a small picture). Allocates nothing, so a
// caller can weigh the size before decoding; decodeBmp checks the same first.
// On failure the message is the one decodeBmp would give.
std::optional<QSize> checkBmp(QByteArrayView bytes, QString* error);
// A BMP file as a picture of a seal: decodeBmp, and within the pixels
// picturePixelAllowance gives a file of its size.
std::optional<Bitmap> loadBmp(const QString& path, QString* error);

// Writes the bitmap in its own depth, bottom-up, rows padded to 4 bytes:
// a mask as 1 bit with the palette {black, white}, a 16-bit bitmap as 16 bits
// with the fields F800/07E0/001F (its stored bits unchanged, so it reads back
// identical), a 32-bit bitmap as 24 bits. A null bitmap gives an empty array.
QByteArray encodeBmp(const Bitmap& bitmap);
// Writes encodeBmp's bytes, a chunk of rows at a time, so that no copy of
// the whole file is held. Replaces the file only when the whole new content
// is written.
bool saveBmp(const Bitmap& bitmap, const QString& path, QString* error);

} // namespace kalmor
