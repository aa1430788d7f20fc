#include "raster/raster_pixels.h"

#include <vector>

namespace kalmor {

using namespace raster;

// Scan-line fill: each seed grows into the widest run of the target colour on
// its row, and the rows above and below are searched for new runs along it.
// Filled pixels no longer match the target, which is what ends the fill; hence
// the early return when the brush stores as the target colour itself.
void Canvas::floodFill(int x, int y)
{
    Bitmap& bitmap = m_target;
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return;
    const int width = bitmap.width(), height = bitmap.height();
    QImage& image = bitmap.image();

    withPixels(bitmap.depth(), [&](auto px) {
        const Stored target = px.get(image.constScanLine(y), x);
        const Stored fill = px.encode(brush);
        if (fill == target)
            return;
        std::vector<QPoint> seeds{QPoint(x, y)};
        while (!seeds.empty()) {
            const QPoint seed = seeds.back();
            seeds.pop_back();
            uchar* line = image.scanLine(seed.y());
            if (px.get(line, seed.x()) != target)
                continue;
            int left = seed.x(), right = seed.x();
            while (left > 0 && px.get(line, left - 1) == target)
                --left;
            while (right < width - 1 && px.get(line, right + 1) == target)
                ++right;
            fillRow<decltype(px)>(line, left, right, fill);
            for (int ny : {seed.y() - 1, seed.y() + 1}) {
                if (ny < 0 || ny >= height)
                    continue;
                const uchar* row = image.constScanLine(ny);
                bool inRun = false;
                for (int nx = left; nx <= right; ++nx) {
                    const bool match = px.get(row, nx) == target;
                    if (match && !inRun)
                        seeds.push_back(QPoint(nx, ny));
                    inRun = match;
                }
            }
        }
    });
}

} // namespace kalmor
