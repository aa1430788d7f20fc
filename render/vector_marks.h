#pragma once

#include "render/seal_marks.h"
#include "render/vector_footprint.h"

#include <QPainterPath>

#include <vector>

namespace kalmor {

// One filled shape of a vector seal, in target pixels (a pixel spans one
// unit, its centre at +0.5).
struct VectorMark {
    QPainterPath path;
    Colour colour = 0;
};

// Marks as filled paths, for output where every mark must stay a shape:
// lines as annuli and polygon rings, glyphs as their outlines, pictures as
// the outlines of their pixels. Quadrilaterals and the cells of a band of
// pictures cover the pixels the raster gives them, their boundary pixels
// included, and a band of pictures is one shape. Nothing is painted white:
// what a white mark would cover is cut out of the marks under it, so an
// inverted ring's glyphs are holes in its band.
class VectorMarks final : public SealMarks {
public:
    explicit VectorMarks(QSize size);

    QSize size() const override { return m_size; }
    void ellipses(const StackedEllipse* stack, int count) override;
    void quadrilateral(const std::array<QPoint, 4>& corners, Colour colour) override;
    std::unique_ptr<CellSink> cells(Colour colour) override;
    void glyph(const MeasuredGlyph& glyph, const GlyphFrame& frame, Colour colour,
               const GlyphSource& source) override;
    void maskPicture(const QRect& placed, const Bitmap& mask, Colour tint) override;

    // The shapes laid so far, in the order they were laid; later ones lie over
    // earlier ones.
    const std::vector<VectorMark>& marks() const { return m_marks; }
    // The same with the marks of one colour that touch joined into one path
    // (see joinTouchingMarks).
    std::vector<VectorMark> joined() const;

    // Adds path in colour, or cuts it out of every mark laid before when the
    // colour is white.
    void add(const QPainterPath& path, Colour colour);

private:
    void cut(const QPainterPath& hole);

    QSize m_size;
    std::vector<VectorMark> m_marks;
    std::vector<Footprint> m_footprints;  // one a mark
};

} // namespace kalmor
