#include "app/cli/seal_maker.h"

#include "files/bmp_codec.h"
#include "files/glyph_labels.h"
#include "files/palette_image.h"
#include "files/seal_image_export.h"
#include "files/seal_vector_export.h"
#include "model/control_rules.h"
#include "model/rounding.h"
#include "render/outline_path.h"
#include "render/seal_renderer.h"
#include "model/render_state.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace kalmor {

namespace {

constexpr double kMmPerInch = 25.4;

// The varied values come from a stream of their own, so the effects' stream
// is the one the panel buttons draw from with the same seed.
std::mt19937 varyingStream(std::uint32_t seed)
{
    std::seed_seq seq {seed, 0x76617279u};
    return std::mt19937(seq);
}

// The lines, in the order drawn, with a glyph cell corner that isOut finds out.
QStringList linesWithCornersOut(const std::vector<DrawnGlyph>& glyphs, const std::function<bool(QPointF)>& isOut)
{
    QStringList lines;
    for (const DrawnGlyph& glyph : glyphs) {
        if (std::any_of(glyph.corners.begin(), glyph.corners.end(), isOut) && !lines.contains(glyphLineName(glyph)))
            lines << glyphLineName(glyph);
    }
    return lines;
}

// Corners in the rendered image's pixels. The outline is laid in whole
// pixels from the image centre, so a corner within a pixel of it is inside.
QStringList linesOutsideOutline(const SealDesign& design, QSize image, const std::vector<DrawnGlyph>& glyphs)
{
    // Pixel (c + d) is d pixels from the centre pixel c: the centre is c's middle.
    const QPointF centre(image.width() / 2 + 0.5, image.height() / 2 + 0.5);
    const double pxPerMm = std::min(image.width(), image.height()) / double(std::max(design.formSizeMm, 1));
    const QPainterPath outline = outlinePath(design, pxPerMm, centre);
    return linesWithCornersOut(glyphs, [&](QPointF p) {
        const QPointF fromCentre = p - centre;
        const double distance = std::hypot(fromCentre.x(), fromCentre.y());
        return distance > 1.0 && !outline.contains(centre + fromCentre * (1.0 - 1.0 / distance));
    });
}

// Corners after the image's transforms.
QStringList linesOutsideImage(QSize image, const std::vector<DrawnGlyph>& glyphs)
{
    return linesWithCornersOut(glyphs, [&](QPointF p) {
        return p.x() < 0 || p.x() > image.width() || p.y() < 0 || p.y() > image.height();
    });
}

// One line for the image: the lines cut off by the image's edge, then the
// others that leave the outline; empty when every glyph fits.
QString fitWarning(const QString& imagePath, const QStringList& outsideOutline, const QStringList& outsideImage)
{
    QStringList outsideSealOnly;
    for (const QString& line : outsideOutline) {
        if (!outsideImage.contains(line))
            outsideSealOnly << line;
    }
    QStringList parts;
    if (!outsideImage.isEmpty()) {
        parts << (outsideImage.size() == 1
                      ? QCoreApplication::translate("kalmor::RenderCli", "%1 goes outside the image")
                      : QCoreApplication::translate("kalmor::RenderCli", "%1 go outside the image"))
                     .arg(outsideImage.join(QStringLiteral(", ")));
    }
    if (!outsideSealOnly.isEmpty()) {
        parts << (outsideSealOnly.size() == 1
                      ? QCoreApplication::translate("kalmor::RenderCli", "%1 goes outside the seal")
                      : QCoreApplication::translate("kalmor::RenderCli", "%1 go outside the seal"))
                     .arg(outsideSealOnly.join(QStringLiteral(", ")));
    }
    if (parts.isEmpty())
        return {};
    return QStringLiteral("%1: %2").arg(imagePath, parts.join(QStringLiteral("; ")));
}

} // namespace

int imageSide(const RenderOptions& options, const DesignDocument& document, QString* error)
{
    if (!options.dpi)
        return options.size;
    const int formSizeMm = document.design.formSizeMm;
    const std::int64_t side = roundHalfEven(formSizeMm * *options.dpi / kMmPerInch);
    if (side < kMinImageSize || side > kMaxImageSize) {
        *error = QCoreApplication::translate("kalmor::RenderCli", "%1 dpi gives %2 pixels for the %3 mm form; the size is %4 to %5 pixels")
                     .arg(*options.dpi)
                     .arg(side)
                     .arg(formSizeMm)
                     .arg(kMinImageSize)
                     .arg(kMaxImageSize);
        return 0;
    }
    return int(side);
}

SealMaker::SealMaker(const DesignDocument& design, const RenderOptions& options, Bitmap target)
    : design_(design), options_(options), image_(std::move(target))
{
}

SealResult SealMaker::make(const SealJob& job, RenderProgress* progress)
{
    SealResult result;
    DesignDocument document = design_;
    for (const RowLine& value : job.lines) {
        QString why;
        if (!setTemplateLine(document, value.line, value.text, &why)) {
            result.error = value.column > 0 ? QCoreApplication::translate("kalmor::RenderCli", "column %1 (%2)").arg(value.column).arg(why) : why;
            return result;
        }
    }

    if (options_.vector()) {
        result.error = writeImage(document, job.path);
        return result;
    }

    RenderState state;
    glyphs_.clear();
    const RenderOutcome outcome = preview(document, state, image_, true, progress, &glyphs_);
    if (outcome == RenderOutcome::NoOutline) {
        result.error = QCoreApplication::translate("kalmor::RenderCli", "the design has no outline set (%1)").arg(refusalMessage(outcome));
        return result;
    }
    if (outcome == RenderOutcome::EmptyOutline) {
        result.error = QCoreApplication::translate("kalmor::RenderCli", "the design's outline has no segments");
        return result;
    }

    const QSize size(image_.width(), image_.height());
    const QStringList outsideOutline = linesOutsideOutline(document.design, size, glyphs_);

    std::mt19937 vary = varyingStream(job.seed);
    const std::vector<SealEffect> effects = settleEffects(options_.effects, vary);
    std::mt19937 random(job.seed);
    applyEffects(image_, effects, document.design.inkColor, random, &rotation_);

    result.error = writeImage(document, job.path);
    if (!result.error.isEmpty())
        return result;
    for (DrawnGlyph& glyph : glyphs_) {
        for (QPointF& corner : glyph.corners)
            corner = effectsMapPoint(corner, size.width(), size.height(), effects);
    }
    // A warning, not an error: the image is what the design asks for.
    result.warning = fitWarning(job.path, outsideOutline, linesOutsideImage(size, glyphs_));
    if (!options_.labels.isEmpty())
        result.labels = glyphLabelRecord(QFileInfo(job.path).fileName(), size, document, glyphs_);
    return result;
}

QString SealMaker::writeImage(DesignDocument& document, const QString& path) const
{
    QString reason;
    switch (options_.format) {
    case OutputFormat::Svg:
    case OutputFormat::Pdf: {
        VectorOptions vector;
        // Laid out on the pixel steps of the raster seal of the same size, so
        // the two agree wherever the layout rounds to whole pixels.
        vector.layoutSize = imageSide(options_, document, &reason);
        for (const SealEffect& e : options_.effects) {
            vector.mirror ^= e.kind == SealEffect::Kind::Mirror;
            vector.negative ^= e.kind == SealEffect::Kind::Negative;
        }
        return writeSealVector(document, path,
                               options_.format == OutputFormat::Svg ? VectorFormat::Svg : VectorFormat::Pdf, vector);
    }
    case OutputFormat::Bmp:
        if (saveBmp(image_, path, &reason))
            return {};
        break;
    case OutputFormat::Jpeg:
        // The application's JPEG, quality and all; its message names the file.
        if (exportSealImage(image_, {path, SealImageFormat::Jpeg}, document.design.formSizeMm, &reason))
            return {};
        return reason;
    case OutputFormat::Png: {
        // Transparent around the seal, as the window saves it.
        if (options_.transparentBackground) {
            if (exportSealImage(image_, {path, SealImageFormat::Png}, document.design.formSizeMm, &reason))
                return {};
            return reason;
        }
        // Opaque, the background as pure white. A batch puts its folder on
        // the disk once, at its end, rather than each image as it comes.
        const FileSync sync = options_.batch.isEmpty() ? FileSync::Now : FileSync::Later;
        if (writeOpaquePng(image_, document.design.formSizeMm, path, sync, &reason))
            return {};
        break;
    }
    }
    return QCoreApplication::translate("kalmor::RenderCli", "cannot write %1: %2").arg(path, reason);
}

} // namespace kalmor
