#pragma once

// Fixtures shared by the band and render tests.

#include "raster/colour.h"
#include "model/render_state.h"
#include "model/startup_design.h"
#include "raster/raster_surface.h"
#include "render/band_drawing.h"
#include "render/raster_marks.h"
#include "render/render_progress.h"

#include <QString>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace kalmor::testing {

inline constexpr double kNoLimit = 2147483647.0;  // 2^31 - 1: no limit

// A 32-bit target, so the background 0xFDFDFD and band white 0xFFFFFF stay apart.
inline Bitmap backgroundTarget(int size)
{
    Bitmap target(size, size, PixelDepth::Rgb32);
    target.fill(kBackground);
    return target;
}

// A band drawn straight into a bitmap.
inline void lineit(const SealDesign& design, RenderState& state, Bitmap& target, const Band& band,
                   RenderProgress* progress)
{
    RasterMarks marks(target);
    kalmor::lineit(design, state, marks, band, progress);
}

// A render state as the pipeline leaves it before the frame.
inline RenderState freshState()
{
    RenderState state;
    state.maxInset = kNoLimit;
    return state;
}

// A 50 x 20 monochrome picture with the pixels where ink(x, y) holds black.
inline Bitmap picture(const std::function<bool(int, int)>& ink, int w = 50, int h = 20)
{
    Bitmap p(w, h, PixelDepth::Mono1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, ink(x, y) ? 0 : kWhite);
    return p;
}

// Runs of pixels of colour `ink` met along a path of sample points.
inline int inkRuns(const Bitmap& b, const std::vector<QPoint>& path, Colour ink = 0)
{
    int runs = 0;
    bool inside = false;
    for (const QPoint& p : path) {
        const bool now = b.pixel(p.x(), p.y()) == ink;
        if (now && !inside)
            ++runs;
        inside = now;
    }
    return runs;
}

inline std::vector<QPoint> straightPath(QPoint from, QPoint to)
{
    std::vector<QPoint> path;
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i)
        path.emplace_back(from.x() + (to.x() - from.x()) * i / std::max(steps, 1),
                          from.y() + (to.y() - from.y()) * i / std::max(steps, 1));
    return path;
}

// Sample points around (c, c) at pixel radius r, dense enough not to skip a pixel.
inline std::vector<QPoint> circlePath(int c, double r)
{
    std::vector<QPoint> path;
    const int steps = int(std::ceil(2 * std::numbers::pi * r * 8));
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        path.emplace_back(int(std::floor(c + r * std::cos(t) + 0.5)), int(std::floor(c + r * std::sin(t) + 0.5)));
    }
    return path;
}

// Remembers what a render reported.
class RecordingProgress : public RenderProgress {
public:
    void report(const QString& prefix, int percent) override
    {
        prefixes.push_back(prefix);
        percents.push_back(percent);
    }
    void clear() override { ++clears; }

    std::vector<QString> prefixes;
    std::vector<int> percents;
    int clears = 0;
};

} // namespace kalmor::testing
