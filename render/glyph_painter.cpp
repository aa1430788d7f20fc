#include "render/glyph_painter.h"

#include "model/rounding.h"
#include "raster/raster_pixels.h"
#include "render/glyph_metrics_cache.h"
#include "render/glyph_outline.h"
#include "render/rotated_glyph_cache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalmor {
namespace {

// The slant probe draws a 15-point "0".
constexpr int kProbePixelSize = 20;

constexpr long double kPi = std::numbers::pi_v<long double>;

std::int64_t saturatedRound(long double v)
{
    return std::clamp(roundHalfEven(v), -kMaxFramePx, kMaxFramePx);
}

GlyphStyle styleOf(const GlyphCell& cell)
{
    return {cell.bold, cell.italic, cell.underlined, cell.struckOut};
}

} // namespace

MeasuredGlyph measureGlyph(const MatchedGlyph& glyph, int pixelSize)
{
    QFont font = glyph.font;
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);

    MeasuredGlyph measured{glyph, metrics.horizontalAdvance(glyph.text),
                           metrics.ascent() + metrics.descent(), 0};
    const double exactCell = exact.ascent() + exact.descent();
    if (exactCell > 0)
        measured.sizePerCell = pixelSize / exactCell;
    return measured;
}

GlyphFrame glyphFrame(const GlyphPlacement& placement, double formSizeMm, double heightMm,
                      int measuredAdvance, int measuredCell, double slantRatio)
{
    long double theta = placement.angle;
    GlyphAnchor anchor = placement.anchor;
    if (placement.turned) {
        // Half a turn with the top and bottom anchors swapped keeps the glyph in the same cell.
        theta += kPi;
        if (anchor == GlyphAnchor::Bottom)
            anchor = GlyphAnchor::Top;
        else if (anchor == GlyphAnchor::Top)
            anchor = GlyphAnchor::Bottom;
    }

    GlyphFrame frame;
    frame.x0 = placement.x;
    frame.y0 = placement.y;
    frame.escapement = saturatedRound(theta * 1800 / kPi);
    if (measuredCell <= 0 || !(formSizeMm > 0))
        return frame;

    // Real division: 140 px over a 40 mm form is 3.5 px per mm, not 3.
    const long double s = (long double)placement.imageSizePx / formSizeMm * heightMm;
    frame.h0 = saturatedRound(s);
    const std::int64_t w0 = saturatedRound(measuredAdvance * s / measuredCell);
    frame.w = w0 * placement.widthPct / 100;
    frame.h = frame.h0 * placement.heightPct / 100;

    const long double w = (long double)frame.w;
    const long double h = (long double)frame.h;
    const long double cosT = std::cos(theta);
    const long double sinT = std::sin(theta);
    const long double cosUp = std::cos(theta + kPi / 2);
    const long double sinUp = std::sin(theta + kPi / 2);
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    switch (anchor) {
    case GlyphAnchor::Bottom:
        dx = saturatedRound(cosUp * h - cosT * w / 2);
        dy = -saturatedRound(sinUp * h - sinT * w / 2);
        break;
    case GlyphAnchor::Top:
        dx = -saturatedRound(cosT * w / 2);
        dy = saturatedRound(sinT * w / 2);
        break;
    case GlyphAnchor::Middle:
        dx = saturatedRound(cosUp * h / 2 - cosT * w / 2);
        dy = -saturatedRound(sinUp * h / 2 - sinT * w / 2);
        break;
    case GlyphAnchor::TopLeft:
        break;
    }
    frame.x0 = placement.x + dx + saturatedRound(cosUp * h * slantRatio);
    frame.y0 = placement.y + dy - saturatedRound(sinUp * h * slantRatio);
    return frame;
}

void drawRotatedGlyph(Bitmap& target, const MeasuredGlyph& glyph, std::int64_t x0,
                      std::int64_t y0, std::int64_t escapement, std::int64_t h, std::int64_t w,
                      Colour colour)
{
    if (target.isNull())
        return;
    const std::optional<GlyphDrawing> drawing = glyphDrawing(glyph, x0, y0, escapement, h, w);
    if (!drawing)
        return;
    const QFont& font = drawing->font;
    const DrawnMetrics& metrics = drawing->metrics;
    const QTransform& place = drawing->place;

    // Ink may reach past the cell (italics, tall symbols); a margin of a few
    // font pixels covers what the glyph box leaves out.
    const double margin = 2 + font.pixelSize() / 8.0;
    const QRectF glyphBox = metrics.inkBox
                                .translated(0, metrics.ascent)
                                .united(QRectF(0, 0, metrics.advance, metrics.cell))
                                .adjusted(-margin, -margin, margin, margin);
    const QRectF mapped = place.mapRect(glyphBox);
    const QRectF whole(0, 0, target.width(), target.height());
    const QRectF reach = mapped.intersected(whole);
    if (reach.isEmpty())
        return;
    const int left = int(std::floor(reach.left()));
    const int top = int(std::floor(reach.top()));
    const int right = int(std::ceil(reach.right()));
    const int bottom = int(std::ceil(reach.bottom()));

    // Drawn into its box, the glyph depends on its position only through the
    // whole pixels the box starts at: the transform ends in exactly
    // (x0 - left, y0 - top), which the cache keys on. So the same glyph met
    // again anywhere with the same remainder is blitted without drawing.
    // Glyphs the target clips seldom come back in the same box; they are
    // drawn and not kept. The text is borrowed: the measured glyph is shared
    // by the threads, and a copy would write its reference count.
    const QString& text = glyph.glyph.text;
    const GlyphRaster raster {font, QString::fromRawData(text.constData(), text.size()), metrics.ascent,
                              place * QTransform::fromTranslate(-left, -top), QSize(right - left, bottom - top)};
    GlyphCoverage clipped;
    const GlyphCoverage* coverage = &clipped;
    if (whole.contains(mapped))
        coverage = &RotatedGlyphCache::shared().coverageOnThisThread(raster);
    else
        clipped = rasteriseGlyph(raster);

    // Clipped once (reach can end a rounding past the target), the covered
    // runs are written through row pointers.
    const int width = std::min(right, target.width()) - left;
    const int height = std::min(bottom, target.height()) - top;
    raster::withPixels(target.depth(), [&](auto px) {
        const raster::Stored stored = px.encode(colour);
        int lineRow = -1;
        uchar* line = nullptr;
        for (const GlyphCoverage::Run& run : coverage->runs) {
            if (run.row >= height)
                break;
            if (run.first >= width)
                continue;
            if (run.row != lineRow) {
                lineRow = run.row;
                line = target.image().scanLine(top + run.row);
            }
            raster::fillRow<decltype(px)>(line, left + run.first, left + std::min(run.end, width) - 1,
                                          stored);
        }
    });
}

GlyphPainter::GlyphPainter(double formSizeMm, Colour inkColour)
    : m_formSizeMm(formSizeMm), m_inkColour(inkColour)
{
    resetMetricsKey();
}

void GlyphPainter::resetMetricsKey()
{
    m_fontMetricsKey = QStringLiteral("noname");
}

const MeasuredGlyph& GlyphPainter::measured(const QString& face, std::uint8_t charset,
                                            std::uint8_t character, GlyphStyle style)
{
    return GlyphMetricsCache::shared().measured(face, charset, character, style);
}

double GlyphPainter::getcharl(const GlyphCell& cell, int widthPct)
{
    const MeasuredGlyph& glyph = measured(cell.fontName, cell.charset, cell.character, styleOf(cell));
    if (glyph.cell <= 0)
        return 0;
    return glyph.advance * cell.heightMm / glyph.cell * widthPct / 100;
}

void GlyphPainter::putchar(SealMarks& marks, const GlyphCell& cell, const GlyphPlacement& placement,
                           const GlyphSource& source)
{
    if (cell.fontName != m_fontMetricsKey)
        runSlantProbe(cell.fontName, cell.charset);
    m_fontMetricsKey = cell.fontName;

    Colour colour = cell.color == 0 || cell.color == 0x80000000u ? m_inkColour : cell.color;
    if (placement.white)
        colour = kWhite;

    const MeasuredGlyph& glyph = measured(cell.fontName, cell.charset, cell.character, styleOf(cell));
    const GlyphFrame frame = glyphFrame(placement, m_formSizeMm, cell.heightMm, glyph.advance,
                                        glyph.cell, m_glyphSlantRatio);
    marks.glyph(glyph, frame, colour, source);
}

void GlyphPainter::runSlantProbe(const QString& face, std::uint8_t charset)
{
    ++m_slantProbeRuns;
    m_glyphSlantRatio = GlyphMetricsCache::shared().slantRatio(face, charset);
}

// Compares the top of a "0" at the middle column drawn level and drawn 0.2 degrees
// off. A renderer that places turned glyphs differently from level ones shows
// a difference there, which every glyph of the face then makes good.
double probeSlantRatio(const QString& face, std::uint8_t charset)
{
    const MeasuredGlyph probe = measureGlyph(matchGlyph(face, charset, '0', {}), kProbePixelSize);
    const int h = probe.cell;
    if (h <= 0 || h > kMaxGlyphPx)
        return 0;
    Bitmap scratch(h, h, PixelDepth::Rgb32);
    const auto firstInkRow = [&](std::int64_t escapement) {
        scratch.fill(kWhite);
        drawRotatedGlyph(scratch, probe, 0, 0, escapement, h, h, 0);
        for (int row = 0; row < h; ++row) {
            if (scratch.pixel(h / 2, row) == 0)
                return row;
        }
        return h;
    };
    const int level = firstInkRow(-1);
    const int turned = firstInkRow(1);
    return double(std::abs(level - turned)) / h;
}

} // namespace kalmor
