#pragma once

#include "render/seal_marks.h"

#include <vector>

namespace kalmor {

// Marks as the pixels of a bitmap: every pixel fully in a mark's colour or
// untouched, white included.
class RasterMarks final : public SealMarks {
public:
    // drawnGlyphs, when given, hears of every glyph drawn.
    explicit RasterMarks(Bitmap& target, std::vector<DrawnGlyph>* drawnGlyphs = nullptr);

    QSize size() const override;
    void ellipses(const StackedEllipse* stack, int count) override;
    void quadrilateral(const std::array<QPoint, 4>& corners, Colour colour) override;
    std::unique_ptr<CellSink> cells(Colour colour) override;
    void glyph(const MeasuredGlyph& glyph, const GlyphFrame& frame, Colour colour,
               const GlyphSource& source) override;
    void maskPicture(const QRect& placed, const Bitmap& mask, Colour tint) override;

private:
    Bitmap& m_target;
    std::vector<DrawnGlyph>* m_drawnGlyphs;
};

} // namespace kalmor
