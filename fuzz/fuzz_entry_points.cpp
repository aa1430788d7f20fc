/*
 * Fuzzing entry points that feed raw bytes to the design-file, RTF and BMP readers and to
 * rendering. Each target first makes sure a Qt application exists, then decodes the input. Where
 * decoding succeeds, the result goes on to the matching writer or to the renderer, so the writers
 * see whatever the readers accept. fuzzTargets lists the targets by name.
 */
#include "fuzz_entry_points.h"

#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "files/rtf_reader.h"
#include "files/rtf_writer.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"

#include <QGuiApplication>

#include <array>
#include <optional>

namespace kalmor::fuzz {
namespace {

// Small enough to keep runs fast, large enough that every layer draws.
constexpr int kRenderSizePx = 200;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // A platform already chosen in the environment is kept; otherwise offscreen lets the
    // application start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because the application keeps argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "kalmor-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The document a file is read over, made once: building it is slower than
// reading most inputs.
const DesignDocument& freshDocument()
{
    static const DesignDocument document = startupDocument();
    return document;
}

} // namespace

void readDesignFile(QByteArrayView bytes)
{
    ensureApplication();
    QString error;
    const std::optional<DesignDocument> document = decodeDesign(bytes, freshDocument(), &error);
    if (document)
        encodeDesign(*document, &error);
}

void readRtfText(QByteArrayView bytes)
{
    ensureApplication();
    QString error;
    const std::optional<RichText> text = readRtf(bytes, &error);
    if (text)
        writeRtf(*text);
}

void readBmpPicture(QByteArrayView bytes)
{
    ensureApplication();
    QString error;
    decodeBmp(bytes, &error);
}

void readAndRenderDesign(QByteArrayView bytes)
{
    ensureApplication();
    QString error;
    std::optional<DesignDocument> document = decodeDesign(bytes, freshDocument(), &error);
    if (!document)
        return;
    Bitmap image(kRenderSizePx, kRenderSizePx, PixelDepth::Rgb565);
    RenderState state;
    preview(*document, state, image, true);
}

std::span<const FuzzTarget> fuzzTargets()
{
    // Static storage keeps the array alive after return, so the span handed out never dangles.
    static constexpr std::array<FuzzTarget, 4> targets {{
        {"fuzz_design_file", readDesignFile},
        {"fuzz_rtf", readRtfText},
        {"fuzz_bmp", readBmpPicture},
        {"fuzz_read_render", readAndRenderDesign},
    }};
    return targets;
}

} // namespace kalmor::fuzz
