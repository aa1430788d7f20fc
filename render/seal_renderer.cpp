#include "render/seal_renderer.h"

#include "model/design_document.h"
#include "model/outline_geometry.h"
#include "model/render_state.h"
#include "render/band_drawing.h"
#include "render/centre_pictures.h"
#include "render/centre_text.h"
#include "render/glyph_painter.h"
#include "raster/raster_surface.h"
#include "render/raster_marks.h"
#include "render/render_progress.h"
#include "render/text_rings.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalmor {

namespace {

// Leaves out the segment that still follows the pointer while the render
// runs, and puts it back however the render ends.
class OpenSegmentLeftOut {
public:
    explicit OpenSegmentLeftOut(SealDesign& design) : m_design(design), m_saved(design.segmentCount)
    {
        if (design.polylineOpenSegment)
            design.segmentCount = std::max(design.segmentCount - 1, 0);
    }
    ~OpenSegmentLeftOut() { m_design.segmentCount = m_saved; }
    OpenSegmentLeftOut(const OpenSegmentLeftOut&) = delete;
    OpenSegmentLeftOut& operator=(const OpenSegmentLeftOut&) = delete;

private:
    SealDesign& m_design;
    int m_saved;
};

// Clears the status text when the render is over, early returns included.
class StatusCleared {
public:
    explicit StatusCleared(RenderProgress* progress) : m_progress(progress) {}
    ~StatusCleared()
    {
        if (m_progress)
            m_progress->clear();
    }
    StatusCleared(const StatusCleared&) = delete;
    StatusCleared& operator=(const StatusCleared&) = delete;

private:
    RenderProgress* m_progress;
};

Band frameBand(const SealDesign& design)
{
    Band band;
    band.source = &design.framePicture;
    band.count = design.framePictureBand.count;
    band.settings = design.framePictureBand;
    band.pictures = design.frameOfPictures;
    band.colour = design.frameColor;
    band.gap = design.frameGap;
    band.inset = 0.0;
    band.width2 = design.frameLine2Width;
    band.width1 = design.frameOfPictures ? design.framePictureBand.width : design.frameLine1Width;
    return band;
}

// The line inside the rings, in the colour of centre picture 1.
Band outlineLineBand(const SealDesign& design, double inset)
{
    Band band;
    band.source = &design.framePicture;
    band.count = design.framePictureBand.count;
    band.settings = design.framePictureBand;
    band.colour = Colour(design.centrePictureInts[1 + kCentreColour]);
    band.inset = inset;
    band.width1 = design.outlineLineWidth;
    return band;
}

bool isRound(ShapeKind kind)
{
    return kind == ShapeKind::Ellipse || kind == ShapeKind::Circle;
}

} // namespace

bool hasOutline(const SealDesign& design)
{
    const ShapeKind kind = design.shapeKind;
    const bool placedKind = kind == ShapeKind::RegularPolygon || kind == ShapeKind::Ellipse
        || kind == ShapeKind::Circle || kind == ShapeKind::Rectangle;
    if (placedKind && !design.shapePlaced)
        return false;
    if (kind == ShapeKind::Polyline
        && (design.segmentCount <= 0 || (design.polylineRubberBand && design.segmentCount == 1)))
        return false;
    return true;
}

QString refusalMessage(RenderOutcome outcome)
{
    return outcome == RenderOutcome::NoOutline
               ? QCoreApplication::translate("kalmor::SealRenderer", "Установите форму!")
               : QString();
}

RenderOutcome preview(DesignDocument& document, RenderState& state, Bitmap& target, bool finalImage,
                      RenderProgress* progress, std::vector<DrawnGlyph>* drawnGlyphs)
{
    // A render refused for want of an outline leaves the target as it was.
    if (hasOutline(document.design))
        target.fill(kBackground);
    RasterMarks marks(target, drawnGlyphs);
    return drawSeal(document, state, marks, finalImage, progress);
}

RenderOutcome drawSeal(DesignDocument& document, RenderState& state, SealMarks& marks,
                       bool finalImage, RenderProgress* progress)
{
    SealDesign& design = document.design;
    // Every render starts with no face probed, so a changed design never
    // meets stale metrics. Glyph metrics and ring paths kept from earlier
    // renders keep that promise: they are keyed on all that they depend on,
    // so they are what measuring afresh would give.
    design.pictures.fontMetricsKey = QStringLiteral("noname");
    if (!hasOutline(design))
        return RenderOutcome::NoOutline;

    StatusCleared statusCleared(progress);
    OpenSegmentLeftOut openSegmentLeftOut(design);
    if (design.segmentCount <= 0 && !isRound(design.shapeKind))
        return RenderOutcome::EmptyOutline;

    const QSize size = marks.size();
    state.imageCentreX = size.width() / 2;
    state.imageCentreY = size.height() / 2;
    state.imageSizePx = std::min(size.width(), size.height());
    state.currentInset = 0.0;
    state.finalRender = finalImage;
    getradius(design);
    if (finalImage)
        design.imageCreated = true;

    design.pictures.statusPrefix = QCoreApplication::translate("kalmor::SealRenderer", "Наложение рамки: ");
    state.maxInset = kNoInsetLimit;
    lineit(design, state, marks, frameBand(design), progress);

    // The text rings and the centre text share one glyph painter made for
    // this render, so each render takes the slant of its faces anew.
    GlyphPainter painter(design.formSizeMm, design.inkColor);
    putalllines(document, state, painter, marks, progress);

    design.pictures.statusPrefix = QCoreApplication::translate("kalmor::SealRenderer", "Наложение линии обвода: ");
    if (state.currentInset < state.maxInset)
        lineit(design, state, marks, outlineLineBand(design, state.currentInset), progress);
    // The centre layers measure their room from the outer edge of the outline
    // line, drawn or not.
    state.currentInset -= design.outlineLineWidth;

    design.pictures.statusPrefix =
        QCoreApplication::translate("kalmor::SealRenderer", "Наложение центральных рисунков: ");
    if (state.currentInset < state.maxInset)
        putpicture(design, state, marks, progress);
    if (state.currentInset < state.maxInset)
        putcenlines(document, state, painter, marks);

    return RenderOutcome::Drawn;
}

} // namespace kalmor
