#pragma once

// The whole-image transforms of the seal image: rotation by whole degrees
// (optionally with a fading trail behind the turned seal), colour negative
// and left-right mirror.
//
// Each is a plain function over the seal image (16 bits per pixel; a 32-bit
// bitmap works the same way, a 1-bit mask is left as it is). The generator
// and the progress sink come from the caller; the progress sink (may be null)
// hears the percentage done whenever it changes and is cleared at the end.
// Snapshots and the viewer are the caller's.

#include "raster/raster_surface.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <memory>
#include <random>

namespace kalmor {

class RenderProgress;

inline constexpr int kMaxRotationDegrees = 360;

// Memory that a rotation reuses across calls; it grows to the largest image
// turned with it and is never cleared, since every turn writes it first.
class RotationScratch {
public:
    // At least `bytes` of memory, holding whatever it last held.
    void* reserve(std::size_t bytes);

private:
    std::unique_ptr<std::byte[]> m_memory;
    std::size_t m_size = 0;
};

inline QString rotationProgressPrefix()
{
    return QCoreApplication::translate("kalmor::TransformImage", "Поворот печати: ");
}
inline QString negativeProgressPrefix()
{
    return QCoreApplication::translate("kalmor::TransformImage", "Негатив: ");
}
inline QString mirrorProgressPrefix()
{
    return QCoreApplication::translate("kalmor::TransformImage", "Зеркало: ");
}

// Turns the seal about (W div 2, H div 2) by `degrees` (kept within
// -360 .. 360); a positive angle turns it clockwise on screen. Every
// non-white source pixel (x, y), taken column by column, lands at
//   nx = round(dx cos a - dy sin a) + cx,  ny = round(dy cos a + dx sin a) + cy
// (halves to even) on a white image; when its right neighbour has the same
// colour it also lands at (nx + 1, ny), which closes the single-pixel gaps
// that mapping source to target leaves. Pixels landing outside are lost.
//
// With a trail, every ink pixel is placed at each whole degree k from 1 (or
// -1) up to the angle, at degree k when a draw r in 0 .. 999 is below
// 1000 (k / a)^4: always at the final angle, ever more rarely further back.
// The generator is drawn once per ink pixel and degree, in that order, and
// r = u * 1000 >> 32 from its 32-bit number u.
//
// 0 degrees leaves the image alone (with a trail it would otherwise be
// wiped: no degree lies between 0 and 0).
//
// The scratch (may be null) is working memory kept by a caller that turns
// many images, so that each turn spares allocating a copy of the image; the
// result is the same with or without it.
void rotateImage(Bitmap& image, int degrees, bool withTrail, std::mt19937& random,
                 RenderProgress* progress, RotationScratch* scratch = nullptr);

// Every pixel (r, g, b) becomes (255 - r, 255 - g, 255 - b): the white
// background turns black and black ink white. Twice gives the image back.
void negateImage(Bitmap& image, RenderProgress* progress);

// Exchanges column x with column W - x for x = 1 .. W div 2, so the seal
// mirrors about the column W / 2 through its centre and stays centred;
// column 0 has no partner and stays as it is. Twice gives the image back.
void mirrorImage(Bitmap& image, RenderProgress* progress);

} // namespace kalmor
