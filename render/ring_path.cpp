#include "render/ring_path.h"

#include "model/outline_geometry.h"
#include "render/exact_hypot.h"

#include <cmath>
#include <numbers>

namespace kalmor {

namespace {

constexpr long double kSideStepMm = 0.01L;
// Sub-step of the ellipse parameter while arc length gathers.
constexpr double kEllipseParameterStep = 0.0001;

// cos and sin of t + pi/2 at one parameter step.
struct UnitStep {
    double cos;
    double sin;
};

// The steps every ellipse walks, whatever its radii: t from 0 by repeated
// addition of the parameter step while below 2 pi, about 63,000 of them
// (1 MB). Filled once by std::cos and std::sin of the very arguments a
// direct call would take, so each value is the double that call gives.
const std::vector<UnitStep>& unitSteps()
{
    static const std::vector<UnitStep> steps = [] {
        constexpr double pi = std::numbers::pi;
        std::vector<UnitStep> out;
        out.reserve(std::size_t(2 * pi / kEllipseParameterStep) + 2);
        double t = 0.0;
        do {
            out.push_back({std::cos(t + pi / 2), std::sin(t + pi / 2)});
            t += kEllipseParameterStep;
        } while (t < 2 * pi);
        return out;
    }();
    return steps;
}

} // namespace

// Code the render calls before (text drawing among it) can leave the upper
// halves of the AVX registers dirty, and plain SSE code then runs at about
// half speed, each instruction waiting to merge those halves. Where the
// processor has AVX, the ellipse loop runs as a second build in AVX
// encoding, which has no such wait; AVX alone fuses no multiply-add, so
// both builds do the very same operations.
// ThreadSanitizer's runtime is not up yet when the clones' resolver runs at
// load time, so a build for it keeps the one plain build.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define KALMOR_ALSO_AVX_ENCODED __attribute__((target_clones("avx", "default")))
#else
#define KALMOR_ALSO_AVX_ENCODED
#endif

double sampleSide(std::vector<RingSample>& samples, const OutlineSegment& side, bool backwards)
{
    const double dx = side.x2 - side.x1;
    const double dy = side.y2 - side.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0.0) || !std::isfinite(len))
        return 0.0;

    // The inward normal turned a quarter turn counter-clockwise: upright
    // characters with their tops toward the outline.
    double nx, ny;
    getp(nx, ny, side.x1, side.y1, side.x2, side.y2, 1.0);
    const double angle = geta(side.x1, side.y1, nx, ny) + std::numbers::pi / 2;

    // The distance gathers by repeated addition, in extended precision, so
    // the number of samples on a side is the same wherever it lies.
    long double d = 0.0L;
    do {
        if (samples.size() >= kMaxRingSamples)
            return double(d);
        d += kSideStepMm;
        const double ratio = double((backwards ? len - d : d) / len);
        samples.push_back({angle, side.x1 + dx * ratio, side.y1 + dy * ratio});
    } while (d + kSideStepMm < len);
    return len;
}

RingPath sampleOutline(const SegmentTable& outline, int segmentCount)
{
    RingPath path;
    const int n = clampedSegmentCount(segmentCount);
    for (int i = 1; i <= n && path.samples.size() < kMaxRingSamples; ++i)
        path.length += sampleSide(path.samples, outline[std::size_t(i)], false);
    return path;
}

KALMOR_ALSO_AVX_ENCODED RingPath sampleEllipse(double radiusXMm, double radiusYMm, double inset)
{
    const double rx = radiusXMm - inset;
    const double ry = radiusYMm - inset;
    const double step = std::numbers::pi * radiusXMm * radiusYMm / 20000.0;

    RingPath path;
    RingSample cur {0.0, 0.0, ry};
    RingSample pending = cur;
    double acc = 0.0;
    // Each sample is the point where the previous arc step began, so the
    // first one is the bottom point itself.
    for (const UnitStep& unit : unitSteps()) {
        const RingSample prev = cur;
        cur = {0.0, unit.cos * rx, unit.sin * ry};
        acc += exactHypot(cur.x - prev.x, cur.y - prev.y);
        if (acc >= step && path.samples.size() < kMaxRingSamples) {
            path.length += acc;
            acc = 0.0;
            path.samples.push_back(pending);
            pending = prev;
        }
    }
    path.length += acc;

    const std::size_t count = path.samples.size();
    if (count < 2)
        return path;
    std::vector<RingSample>& s = path.samples;
    for (std::size_t i = 0; i < count; ++i) {
        const RingSample& before = s[(i + count - 1) % count];
        const RingSample& after = s[(i + 1) % count];
        s[i].angle = geta(before.x, before.y, after.x, after.y);
    }
    return path;
}

} // namespace kalmor
