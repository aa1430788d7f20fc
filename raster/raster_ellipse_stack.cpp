#include "raster/ellipse_stack.h"

#include "raster/ellipse_rows.h"
#include "raster/raster_pixels.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace kalmor {

using namespace raster;

namespace {

struct Layer {
    EllipseRows rows;
    Stored value = 0;
    std::vector<uchar> filledRow;  // a whole row of value, to compare runs with
    long long x0 = 0;              // the span on the current row; none when x1 < x0
    long long x1 = -1;
};

// Bytes of one pixel; mono rows are written without comparing.
template <class Px>
constexpr int pixelBytes()
{
    if constexpr (std::is_same_v<Px, Rgb565Pixels>)
        return 2;
    else if constexpr (std::is_same_v<Px, Rgb32Pixels>)
        return 4;
    else
        return 0;
}

template <class Px>
void paintRun(uchar* line, int x0, int x1, const Layer& layer)
{
    constexpr int bytes = pixelBytes<Px>();
    if constexpr (bytes > 0) {
        const size_t offset = size_t(x0) * bytes;
        if (std::memcmp(line + offset, layer.filledRow.data() + offset, size_t(x1 - x0 + 1) * bytes) == 0)
            return;
    }
    fillRow<Px>(line, x0, x1, layer.value);
}

template <class Px>
void paintStack(Bitmap& target, std::span<Layer> layers, std::vector<long long>& cuts)
{
    const int width = target.width();
    long long first = target.height(), last = -1;
    for (Layer& layer : layers) {
        first = std::min(first, layer.rows.top());
        last = std::max(last, layer.rows.bottom());
        if constexpr (pixelBytes<Px>() > 0) {
            layer.filledRow.resize(size_t(width) * pixelBytes<Px>());
            fillRow<Px>(layer.filledRow.data(), 0, width - 1, layer.value);
        }
    }
    first = std::max(first, 0LL);
    last = std::min<long long>(last, target.height() - 1);

    // The row is cut where any span starts or ends; each piece between two
    // cuts takes the colour of the last span over it.
    cuts.reserve(2 * layers.size());
    for (long long y = first; y <= last; ++y) {
        cuts.clear();
        for (Layer& layer : layers) {
            layer.x1 = -1;
            layer.x0 = 0;
            if (y < layer.rows.top() || y > layer.rows.bottom())
                continue;
            const long long X = layer.rows.halfWidth(layer.rows.rowY(y));
            layer.x0 = layer.rows.x0(X);
            layer.x1 = layer.rows.x1(X);
            cuts.push_back(layer.x0);
            cuts.push_back(layer.x1 + 1);
        }
        if (cuts.empty())
            continue;
        std::sort(cuts.begin(), cuts.end());
        uchar* line = target.image().scanLine(int(y));

        const Layer* runLayer = nullptr;
        long long runStart = 0, runEnd = -1;
        auto flush = [&] {
            const long long x0 = std::max(runStart, 0LL), x1 = std::min<long long>(runEnd, width - 1);
            if (runLayer && x0 <= x1)
                paintRun<Px>(line, int(x0), int(x1), *runLayer);
            runLayer = nullptr;
        };
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const long long from = cuts[i], to = cuts[i + 1] - 1;
            if (from > to)
                continue;
            const Layer* over = nullptr;
            for (auto it = layers.rbegin(); it != layers.rend() && !over; ++it)
                if (it->x0 <= from && from <= it->x1)
                    over = &*it;
            if (!over) {
                flush();
                continue;
            }
            if (runLayer && runLayer->value == over->value && runEnd + 1 == from) {
                runEnd = to;
                continue;
            }
            flush();
            runLayer = over;
            runStart = from;
            runEnd = to;
        }
        flush();
    }
}

} // namespace

void fillEllipseStack(Bitmap& target, const StackedEllipse* ellipses, int count)
{
    if (target.isNull())
        return;
    // Kept by each thread from one stack to the next, with the rows of
    // colour the layers compare with: a render paints a few stacks, each
    // layer's row as wide as the target.
    thread_local std::vector<Layer> layers;
    thread_local std::vector<long long> cuts;
    withPixels(target.depth(), [&](auto px) {
        std::size_t used = 0;
        for (int i = 0; i < count; ++i) {
            const StackedEllipse& e = ellipses[i];
            const EllipseRows rows(e.left, e.top, e.right, e.bottom);
            if (rows.empty())
                continue;
            if (used == layers.size())
                layers.push_back({rows, 0, {}, 0, -1});
            Layer& layer = layers[used++];
            layer.rows = rows;
            layer.value = px.encode(e.colour);
        }
        paintStack<decltype(px)>(target, std::span(layers.data(), used), cuts);
    });
}

} // namespace kalmor
