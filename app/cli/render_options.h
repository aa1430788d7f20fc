#pragma once

// The command line of kalmor-render.

#include "raster/colour.h"
#include "render/line_template.h"
#include "workshop/seal_effects.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kalmor {

enum class OutputFormat { Png, Bmp, Jpeg, Svg, Pdf };

// The file name suffix of a format, with its dot.
QString outputSuffix(OutputFormat format);

struct LineSetting {
    TemplateLine line;
    QString text;
};

// Many seals on one sheet for a laser: true size, in rows, each with its
// cut line.
struct PlateOptions {
    QSizeF sheetMm;
    double gapMm = 3;     // between the cut lines of neighbours
    double marginMm = 5;  // between the cut lines and the sheet's edges
    double cutMm = 1;     // how far outside the outline the cut runs
    bool mirror = true;   // rubber stamps are engraved mirrored
};

// A batch split among machines or jobs: part of count.
struct BatchShard {
    int part = 1;
    int count = 1;
};

struct RenderOptions {
    QString design;      // empty: the start-up design
    QStringList designs; // all the designs given; more than one only on a plate
    QString output;      // one image
    QString batch;       // or a list of rows ...
    QString outDir;      // ... whose images go here
    QString nameColumn = QStringLiteral("name");
    OutputFormat format = OutputFormat::Png;
    int size = 1000;
    std::optional<double> dpi;  // the size follows from it and the form size
    std::vector<LineSetting> sets;
    std::vector<SealEffect> effects;  // in the order given
    std::optional<Colour> ink;
    std::optional<std::uint32_t> seed;
    bool vary = false;
    QString labels;
    int threads = 0;  // 0: one per core
    bool quiet = false;
    // PNG only: the paper around the seal. Opaque white by default, as
    // datasets and image tools expect; transparent as the window saves it,
    // for placing the seal over a document.
    bool transparentBackground = false;
    std::optional<PlateOptions> plate;
    std::optional<BatchShard> shard;

    bool vector() const { return format == OutputFormat::Svg || format == OutputFormat::Pdf; }
};

extern const char* const kRenderUsage;

// Parses the command line (args[0] is the program); on a mistake says what
// is wrong in *error.
std::optional<RenderOptions> parseRenderOptions(const QStringList& args, QString* error);

} // namespace kalmor
