#pragma once

// Pieces shared by the band drawing files; not part of the core's interface.

#include "raster/colour.h"
#include "model/units.h"
#include "render/band_drawing.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kalmor {

class Canvas;

namespace band {

// More cells (or arc steps) than this only come from absurd sizes, e.g. a
// typed radius of kilometres; such a band is left unpainted rather than
// keeping the render busy for minutes.
inline constexpr std::int64_t kMaxBandWork = std::int64_t(1) << 26;

// Pictures along one band or side; more cannot show at any resolution, and
// the bound keeps the column arithmetic within 64 bits.
inline constexpr std::int64_t kMaxRepeats = std::int64_t(1) << 20;

// Pixel coordinates far outside any bitmap are pinned here, so the integer
// arithmetic on cell corners cannot overflow; such cells are clipped anyway.
inline constexpr std::int64_t kFarPixel = std::int64_t(1) << 28;

inline int pinnedPixel(std::int64_t v)
{
    return int(std::clamp(v, -kFarPixel, kFarPixel));
}

// The target's pixel scale: cx, cy its centre, formSizeMm mm span s pixels.
struct PixelScale {
    int cx = 0;
    int cy = 0;
    int s = 0;
    int formSizeMm = 1;

    int px(double mm) const { return mmtop(s, mm, formSizeMm); }
};

// Which pixels of a picture a band paints: every one that is not exactly
// white. Positions outside the picture paint nothing.
class PictureInk {
public:
    explicit PictureInk(const Bitmap* picture);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    bool at(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_ink[size_t(y * m_width + x)];
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_ink;
};

// Fills the small quadrilateral cells of a band of pictures in the canvas's
// brush colour, boundary pixels included: each row of a cell is one span
// between the outermost pixels its four edges pass on that row. Cells are a
// pixel or two across, so this is much cheaper than a general polygon fill,
// and their rows go straight into the target's memory.
class CellPainter {
public:
    explicit CellPainter(Canvas& canvas);
    void fill(QPoint a, QPoint b, QPoint c, QPoint d);

private:
    void record(QPoint p, int top);
    void walkEdge(QPoint from, QPoint to, int top);
    void fillRows(int top, int rows);

    Canvas& m_canvas;
    int m_width;
    int m_height;
    std::vector<int> m_left;
    std::vector<int> m_right;
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    std::uint32_t m_stored;  // the brush as the target stores it
};

void drawEllipseLines(const SealDesign& design, Canvas& canvas, const PixelScale& scale,
                      const Band& band, Colour colour);
void drawPolygonLines(const SealDesign& design, Canvas& canvas, const PixelScale& scale,
                      const Band& band);
void drawEllipsePictures(const SealDesign& design, RenderState& state, Canvas& canvas,
                         const PixelScale& scale, const Band& band, RenderProgress* progress);
void drawPolygonPictures(const SealDesign& design, RenderState& state, Canvas& canvas,
                         const PixelScale& scale, const Band& band, RenderProgress* progress);

} // namespace band
} // namespace kalmor
