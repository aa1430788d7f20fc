#pragma once

// Designs and ink comparisons shared by the vector output tests.

#include "reference_design.h"

#include "model/design_document.h"
#include "model/outline_builders.h"
#include "raster/colour.h"

#include <QImage>

#include <functional>
#include <vector>

namespace kalmor::testing {

// Which pixels carry ink: anything that is neither white nor the render's background.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)]; }
};

inline InkMask inkOf(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    InkMask mask {image.width(), image.height(), std::vector<bool>(size_t(image.width()) * size_t(image.height()))};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            mask.ink[size_t(y) * size_t(mask.width) + size_t(x)] =
                qRed(row[x]) < 0xF0 || qGreen(row[x]) < 0xF0 || qBlue(row[x]) < 0xF0;
    }
    return mask;
}

inline double inkShare(const InkMask& m)
{
    std::size_t inked = 0;
    for (bool b : m.ink)
        inked += b;
    return m.ink.empty() ? 0.0 : double(inked) / double(m.ink.size());
}

// Whether the pixel's 3 × 3 neighbourhood holds both ink and no ink.
inline bool onEdge(const InkMask& m, int x, int y)
{
    const bool self = m.at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < m.width && ny < m.height && m.at(nx, ny) != self)
                return true;
        }
    return false;
}

// The share of all pixels whose ink differs between a and b while lying
// off every edge of both.
inline double offEdgeDifference(const InkMask& a, const InkMask& b)
{
    if (a.width != b.width || a.height != b.height || a.width == 0)
        return 1.0;
    std::size_t differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && !onEdge(a, x, y) && !onEdge(b, x, y))
                ++differing;
    return double(differing) / (double(a.width) * double(a.height));
}

struct AgreementCase {
    const char* name;
    std::function<DesignDocument()> design;
};

// Round with three rings and stars (and an inverted ring, underline
// pictures and a centre picture), the same on an ellipse and a polyline, a
// hexagon split by sides with a frame of pictures, tinted centre pictures
// with offsets.
inline std::vector<AgreementCase> agreementCases()
{
    return {
        {"round with three rings", [] { return bench::referenceDesign(); }},
        {"round seal", bench::roundSeal},
        {"hexagon split by sides with a frame of pictures", bench::hexagonWithFrameOfPictures},
        {"ellipse",
         [] {
             DesignDocument doc = bench::referenceDesign();
             doc.design.shapeKind = ShapeKind::Ellipse;
             doc.design.radiusXMm = 19;
             doc.design.radiusYMm = 14;
             return doc;
         }},
        {"polyline",
         [] {
             DesignDocument doc = bench::squareWithFrameOfPictures();
             SealDesign& d = doc.design;
             d.shapeKind = ShapeKind::Polyline;
             d.frameOfPictures = false;
             const double points[][2] = {{-18, -10}, {0, -18}, {18, -10}, {14, 16}, {-14, 16}};
             d.segmentCount = 5;
             for (int i = 1; i <= 5; ++i) {
                 OutlineSegment& s = d.segments[size_t(i)];
                 s.x1 = points[i - 1][0];
                 s.y1 = points[i - 1][1];
                 s.x2 = points[i % 5][0];
                 s.y2 = points[i % 5][1];
             }
             return doc;
         }},
        {"tinted centre pictures", bench::tintedCentrePictures},
    };
}

} // namespace kalmor::testing
