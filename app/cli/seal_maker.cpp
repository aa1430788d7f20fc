#include "app/cli/seal_maker.h"

#include "files/bmp_codec.h"
#include "files/glyph_labels.h"
#include "files/palette_image.h"
#include "files/seal_image_export.h"
#include "files/seal_vector_export.h"
#include "model/control_rules.h"
#include "model/rounding.h"
#include "render/seal_renderer.h"
#include "model/render_state.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <random>

namespace kalmor {

namespace {

constexpr double kMmPerInch = 25.4;
// Qt writes PNG quality 89 with zlib level 1: a seal image is mostly runs of
// paper, which the fastest level packs nearly as tight (a worn 1000 px seal
// in 40 KB against 32 KB) in half the time of the default level.
constexpr int kPngQuality = 89;

// The varied values come from a stream of their own, so the effects' stream
// is the one the panel buttons draw from with the same seed.
std::mt19937 varyingStream(std::uint32_t seed)
{
    std::seed_seq seq {seed, 0x76617279u};
    return std::mt19937(seq);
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
    const bool labels = !options_.labels.isEmpty();
    const RenderOutcome outcome = preview(document, state, image_, true, progress, labels ? &glyphs_ : nullptr);
    if (outcome == RenderOutcome::NoOutline) {
        result.error = QCoreApplication::translate("kalmor::RenderCli", "the design has no outline set (%1)").arg(refusalMessage(outcome));
        return result;
    }
    if (outcome == RenderOutcome::EmptyOutline) {
        result.error = QCoreApplication::translate("kalmor::RenderCli", "the design's outline has no segments");
        return result;
    }

    std::mt19937 vary = varyingStream(job.seed);
    const std::vector<SealEffect> effects = settleEffects(options_.effects, vary);
    std::mt19937 random(job.seed);
    applyEffects(image_, effects, document.design.inkColor, random);

    result.error = writeImage(document, job.path);
    if (result.error.isEmpty() && labels) {
        for (DrawnGlyph& glyph : glyphs_) {
            for (QPointF& corner : glyph.corners)
                corner = effectsMapPoint(corner, image_.width(), image_.height(), effects);
        }
        result.labels = glyphLabelRecord(QFileInfo(job.path).fileName(), document, glyphs_);
    }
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
        // Opaque, the background as pure white, the pixels per metre that
        // make the image its form size.
        QImage png = paletteCopy(image_);
        if (png.isNull())
            png = image_.convertedTo(PixelDepth::Rgb32).image();
        const int formSizeMm = document.design.formSizeMm;
        if (formSizeMm > 0) {
            png.setDotsPerMeterX(int(std::lround(png.width() * 1000.0 / formSizeMm)));
            png.setDotsPerMeterY(int(std::lround(png.height() * 1000.0 / formSizeMm)));
        }
        if (writeImageFile(png, path, "png", kPngQuality, &reason))
            return {};
        break;
    }
    }
    return QCoreApplication::translate("kalmor::RenderCli", "cannot write %1: %2").arg(path, reason);
}

} // namespace kalmor
