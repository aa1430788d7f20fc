#pragma once

// The workshop's tools as a list of effects run one after another on a
// created seal image, as a user would click them: what the headless
// renderer applies to every image of a batch.

#include "workshop/wear_tools.h"

#include <QPointF>

#include <random>
#include <vector>

namespace kalmor {

class RotationScratch;

// A whole number drawn per image from low .. high; low == high is fixed.
struct IntRange {
    int low = 0;
    int high = 0;

    bool operator==(const IntRange&) const = default;
};

struct SealEffect {
    enum class Kind { Wear, Rotate, Mirror, Negative };
    Kind kind = Kind::Wear;
    WearKind wear = WearKind::Blur;  // Wear
    IntRange lines;                  // Wear: how many lines
    int smear = 3;                   // Wear: "Допуск", 1 .. 20
    IntRange degrees;                // Rotate: -360 .. 360, clockwise
    bool trail = false;              // Rotate: "С размытием"

    bool operator==(const SealEffect&) const = default;
};

// The effects with every range settled: values drawn from vary, uniformly
// within each range, effect by effect in order (one draw per range that is
// not fixed).
std::vector<SealEffect> settleEffects(const std::vector<SealEffect>& effects, std::mt19937& vary);

// Runs settled effects in order, each as its panel button does with the same
// generator: a wear runs its lines aimed at the middle of the image ("В
// центр") and lets the blur pick up the ink into inkColor. A turn uses
// scratch when given, so that a run of images pays for its memory once.
void applyEffects(Bitmap& image, const std::vector<SealEffect>& effects, Colour& inkColor, std::mt19937& random,
                  RotationScratch* scratch = nullptr);

// Where a point of the rendered image (in pixel units, pixel (x, y)
// covering [x, x + 1) x [y, y + 1)) lies after the settled effects: turned
// and mirrored as the pixels are, left alone by wear and negative.
QPointF effectsMapPoint(QPointF point, int width, int height, const std::vector<SealEffect>& effects);

} // namespace kalmor
