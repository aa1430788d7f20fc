#pragma once

// Makes one image of a run: the design with its row's lines, rendered,
// worn and turned as the options say, written, and its labels taken. A
// raster image whose glyphs leave the seal's outline or the image gets a
// warning naming the image and the lines, for the caller to tell.

#include "app/cli/render_options.h"
#include "files/batch_rows.h"
#include "model/design_document.h"
#include "raster/raster_surface.h"
#include "render/drawn_glyph.h"
#include "workshop/transform_image.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kalmor {

class RenderProgress;

struct SealJob {
    std::vector<RowLine> lines;  // the row's values, on top of the design's
    QString path;                // where the image goes
    std::uint32_t seed = 0;
};

struct SealResult {
    QString error;      // non-empty: nothing was written
    QString warning;    // non-empty: written, but text leaves the seal or the image
    QByteArray labels;  // the labels line, when asked for
};

// The side of the image: --size, or the form size at --dpi (halves to even).
// Outside the resolution control's range *error says so and 0 comes back.
int imageSide(const RenderOptions& options, const DesignDocument& document, QString* error);

// One per thread: it keeps its image buffer from one job to the next.
class SealMaker {
public:
    SealMaker(const DesignDocument& design, const RenderOptions& options, Bitmap target);

    SealResult make(const SealJob& job, RenderProgress* progress = nullptr);

private:
    QString writeImage(DesignDocument& document, const QString& path) const;

    const DesignDocument& design_;
    const RenderOptions& options_;
    Bitmap image_;
    RotationScratch rotation_;  // kept from row to row with the image
    std::vector<DrawnGlyph> glyphs_;
};

} // namespace kalmor
