/*
 * Settles each effect's line and degree ranges to single values, applies the effects to a bitmap
 * in list order, and maps a point through the rotations and mirrors of that list. settleEffects
 * draws from its own generator; applyEffects and effectsMapPoint read only the low end of each
 * range, which after settling equals the high end. applyEffects hands the random generator to both
 * wear and rotation, the ink colour to wear only, and the scratch to rotation only.
 */
#include "workshop/seal_effects.h"

#include "workshop/transform_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalmor {

namespace {

IntRange settled(IntRange range, std::mt19937& vary)
{
    // Equal ends take no draw from vary; otherwise one draw between the ends, in either order and
    // both included, becomes both ends, so {5, 2} may give {3, 3}.
    if (range.low == range.high)
        return range;
    const int v = std::uniform_int_distribution<int>(std::min(range.low, range.high),
                                                     std::max(range.low, range.high))(vary);
    return {v, v};
}

} // namespace

std::vector<SealEffect> settleEffects(const std::vector<SealEffect>& effects, std::mt19937& vary)
{
    std::vector<SealEffect> out = effects;
    for (SealEffect& e : out) {
        e.lines = settled(e.lines, vary);
        e.degrees = settled(e.degrees, vary);
    }
    return out;
}

void applyEffects(Bitmap& image, const std::vector<SealEffect>& effects, Colour& inkColor, std::mt19937& random,
                  RotationScratch* scratch)
{
    for (const SealEffect& e : effects) {
        switch (e.kind) {
        case SealEffect::Kind::Wear:
            wearRun(image, wearTarget(WearDirection::Centre, image.width(), image.height()), e.wear,
                    e.lines.low, e.smear, inkColor, random, nullptr);
            break;
        case SealEffect::Kind::Rotate:
            rotateImage(image, e.degrees.low, e.trail, random, nullptr, scratch);
            break;
        case SealEffect::Kind::Mirror:
            mirrorImage(image, nullptr);
            break;
        case SealEffect::Kind::Negative:
            negateImage(image, nullptr);
            break;
        }
    }
}

QPointF effectsMapPoint(QPointF point, int width, int height, const std::vector<SealEffect>& effects)
{
    // Pixel indices are pixel centres: the transforms map index x to an index.
    double x = point.x() - 0.5;
    double y = point.y() - 0.5;
    const int cx = width / 2;
    const int cy = height / 2;
    for (const SealEffect& e : effects) {
        // Only rotations by a non-zero angle and mirrors move the point. A rotation turns it about
        // (width / 2, height / 2) in whole pixels, with its angle clamped to ±kMaxRotationDegrees.
        if (e.kind == SealEffect::Kind::Rotate && e.degrees.low != 0) {
            const double a = std::clamp(e.degrees.low, -kMaxRotationDegrees, kMaxRotationDegrees)
                * std::numbers::pi / 180.0;
            const double dx = x - cx;
            const double dy = y - cy;
            x = dx * std::cos(a) - dy * std::sin(a) + cx;
            y = dy * std::cos(a) + dx * std::sin(a) + cy;
        } else if (e.kind == SealEffect::Kind::Mirror) {
            x = width - x;
        }
    }
    return {x + 0.5, y + 0.5};
}

} // namespace kalmor
