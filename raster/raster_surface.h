#pragma once

#include "raster/colour.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace kalmor {

enum class PixelDepth {
    Mono1,   // masks: black ink on white
    Rgb565,  // seal and preview images
    Rgb32,   // scratch
};

// A bitmap of one of the three depths, addressed with 0x00BBGGRR colours.
// A read outside returns kNoColour; a write outside is ignored.
// A 16-bit pixel keeps the top 5, 6 and 5 bits of red, green and blue and widens
// on read by bit replication (r8 = r5 << 3 | r5 >> 2, g8 = g6 << 2 | g6 >> 4), so
// its largest stored value reads as 255: RGB(253, 253, 253) reads back as 0xFFFFFF.
// A mask pixel takes the nearer of black and white: white when r + g + b > 382.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelDepth depth);  // starts white
    // A bitmap whose pixels are left unset, for a caller that writes every
    // pixel before it reads one, as a render does with its target: a 2800²
    // image is 15 MB that starting white would write once for nothing.
    static Bitmap forOverwrite(int width, int height, PixelDepth depth);
    // Adopts an image: Mono/MonoLSB become Mono1, RGB16 becomes Rgb565, anything
    // else becomes Rgb32 (alpha dropped).
    explicit Bitmap(const QImage& image);

    bool isNull() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    PixelDepth depth() const { return m_depth; }

    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);
    // Pixels shared with a copy are left to the copy, not copied first to be
    // overwritten: the bitmap takes pixels of its own.
    void fill(Colour c);

    // New size with white contents; the depth stays.
    void resize(int width, int height);
    Bitmap convertedTo(PixelDepth depth) const;

    const QImage& image() const { return m_image; }
    QImage& image() { return m_image; }

    // Copies share their pixels, so comparing a bitmap with an unchanged
    // copy of itself costs no pixel reads.
    bool operator==(const Bitmap&) const = default;

private:
    QImage m_image;
    PixelDepth m_depth = PixelDepth::Rgb32;
};

// Drawing state over a bitmap: brush for interiors, pen for outlines and lines,
// both one pixel wide, never anti-aliased.
class Canvas {
public:
    explicit Canvas(Bitmap& target) : m_target(target) {}

    Bitmap& target() { return m_target; }

    Colour brush = kWhite;
    Colour pen = 0;

    // Fills the pixels of r, x()..x()+width()-1 by y()..y()+height()-1, with the
    // brush; a box (left, top, right, bottom) is QRect(left, top, right - left, bottom - top).
    void fillRect(const QRect& r);
    // Ellipse in the box left..right-1 x top..bottom-1: brush inside, pen outline.
    void ellipse(int left, int top, int right, int bottom);
    // Polygon through the points in order: brush inside (even-odd rule, pixel
    // centres on an edge count as inside), then the closed pen outline through
    // every vertex. Fewer than two points draw nothing.
    void polygon(const QPoint* points, int count);
    void polygon(const std::vector<QPoint>& points) { polygon(points.data(), int(points.size())); }
    // Line from the current point; the end point itself is not drawn. It becomes the current point.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // The 4-connected region of exactly the start pixel's stored colour takes the
    // brush; nothing happens when the brush stores as that same colour.
    void floodFill(int x, int y);

private:
    Bitmap& m_target;
    QPoint m_current;
};

// Copies srcRect of src into dstRect of dst, each axis scaled on its own.
// Enlarging repeats the nearest pixels; reducing ANDs the pixels that merge, so
// ink wins over white. Source pixels outside src take no part; empty rects copy nothing.
void stretchCopy(Bitmap& dst, const QRect& dstRect, const Bitmap& src, const QRect& srcRect);

// Draws the whole of mask scaled to dstRect of dst by stretchCopy's rule, as a
// stencil: where the scaled mask reads black dst takes ink, where it reads
// white dst keeps its pixel, and any other colour (a mask of colour depth)
// lands as it reads. Only the part of dstRect inside dst is ever scaled.
void stretchMask(Bitmap& dst, const QRect& dstRect, const Bitmap& mask, Colour ink);

} // namespace kalmor
