// kalmor-render: renders a design file, or the start-up design, as the final
// seal image and writes it as a 16-bit BMP or a PNG. Runs without a display.
//
//   kalmor-render [DESIGN.k80] -o OUT [--size PIXELS]
//
// Exit status 0 on success, 1 when the design cannot be read or rendered or
// the image cannot be written, 2 for a wrong command line. Every error is one
// line on stderr starting with "kalmor-render:".

#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "files/seal_image_export.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "files/startup_picture.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"
#include "render/seal_renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using namespace kalmor;

// The resolution control's range.
constexpr int kMinSize = 250;
constexpr int kMaxSize = 2800;
constexpr int kDefaultSize = 1000;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

const char* const kUsage = "usage: kalmor-render [DESIGN.k80] -o OUT.bmp|OUT.png [--size PIXELS]";

// Qt's last critical message, held back so that it joins our own error line
// instead of making a second one. Never freed: Qt may still speak while the
// program's statics are torn down.
QString& heldBackQtMessage()
{
    static auto* message = new QString;
    return *message;
}

void printLine(const QString& message)
{
    // One line, whatever the message holds.
    std::fprintf(stderr, "kalmor-render: %s\n", message.simplified().toUtf8().constData());
}

int fail(int status, const QString& message)
{
    if (heldBackQtMessage().isEmpty())
        printLine(message);
    else
        printLine(QStringLiteral("%1 (%2)").arg(message, heldBackQtMessage()));
    return status;
}

struct Options {
    QString design;  // empty: the start-up design
    QString output;
    int size = kDefaultSize;
};

// Parses the command line; on a mistake says what is wrong in *error.
std::optional<Options> parseOptions(const QStringList& args, QString* error)
{
    Options options;
    QString sizeText;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (!value(options.output))
                return std::nullopt;
        } else if (arg == QLatin1String("--size")) {
            if (!value(sizeText))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1String("--size="))) {
            sizeText = arg.mid(7);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            *error = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        } else if (options.design.isEmpty()) {
            options.design = arg;
        } else {
            *error = QStringLiteral("more than one design file given (%1)").arg(arg);
            return std::nullopt;
        }
    }
    if (options.output.isEmpty()) {
        *error = QStringLiteral("no output file given (-o OUT)");
        return std::nullopt;
    }
    const QString suffix = QFileInfo(options.output).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png")) {
        *error = QStringLiteral("output %1 must end in .bmp or .png").arg(options.output);
        return std::nullopt;
    }
    if (!sizeText.isEmpty()) {
        bool ok = false;
        options.size = sizeText.toInt(&ok);
        if (!ok || options.size < kMinSize || options.size > kMaxSize) {
            *error = QStringLiteral("size %1 is not a whole number of pixels from %2 to %3")
                         .arg(sizeText)
                         .arg(kMinSize)
                         .arg(kMaxSize);
            return std::nullopt;
        }
    }
    return options;
}

// A progress bar on stderr, drawn only when stderr is a terminal so that
// errors and logs stay clean lines.
class TerminalProgress : public RenderProgress {
public:
    void report(const QString& prefix, int percent) override
    {
        constexpr int kBarWidth = 30;
        const int filled = std::clamp(percent, 0, 100) * kBarWidth / 100;
        const QString bar = QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('.'));
        std::fprintf(stderr, "\r%s[%s] %3d%%", prefix.toUtf8().constData(), bar.toUtf8().constData(), percent);
        std::fflush(stderr);
        m_shown = true;
    }
    void clear() override
    {
        if (m_shown)
            std::fprintf(stderr, "\r\033[K");
        m_shown = false;
    }

private:
    bool m_shown = false;
};

// The image the seal is rendered into, 16 bits, black until the render
// clears it. At the largest size it is 15 MB touched at once,
// and in a fresh process each 4 KiB page of it costs a fault; where the
// kernel offers huge pages, asking for them turns thousands of faults into
// a handful, most of what a one-render process spends on its memory.
Bitmap renderTarget(int side)
{
    const qsizetype bytesPerLine = (qsizetype(side) * 16 + 31) / 32 * 4;
    struct Mapping {
        void* start;
        std::size_t bytes;
    };
    auto* mapping = new Mapping {nullptr, std::size_t(bytesPerLine) * std::size_t(side)};
    mapping->start = mmap(nullptr, mapping->bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping->start == MAP_FAILED) {
        delete mapping;
        return Bitmap(side, side, PixelDepth::Rgb565);
    }
#ifdef MADV_HUGEPAGE
    madvise(mapping->start, mapping->bytes, MADV_HUGEPAGE);  // advice only: a refusal changes nothing
#endif
    auto unmap = [](void* info) {
        auto* m = static_cast<Mapping*>(info);
        munmap(m->start, m->bytes);
        delete m;
    };
    return Bitmap(QImage(static_cast<uchar*>(mapping->start), side, side, bytesPerLine, QImage::Format_RGB16,
                         unmap, mapping));
}

// Writes a PNG whole or not at all. The 16-bit image widens as it reads back,
// so the background comes out pure white.
bool savePng(const Bitmap& image, const QString& path, QString* error)
{
    return writeImageFile(image.convertedTo(PixelDepth::Rgb32).image(), path, "png", -1, error);
}

int run(const Options& options)
{
    DesignDocument document = startupDocument();
    if (options.design.isEmpty()) {
        // As at the program's start: a picture in the working directory
        // replaces the built-in centre emblem.
        applyStartupPicture(document.design, QDir::currentPath());
    } else {
        QString error;
        if (!readDesignFile(options.design, document, &error))
            return fail(kFailed, QStringLiteral("cannot read design file %1: %2").arg(options.design, error));
    }

    Bitmap image = renderTarget(options.size);
    RenderState state;
    std::optional<TerminalProgress> progress;
    if (isatty(STDERR_FILENO))
        progress.emplace();
    const RenderOutcome outcome = preview(document, state, image, true, progress ? &*progress : nullptr);
    if (outcome == RenderOutcome::NoOutline)
        return fail(kFailed, QStringLiteral("the design has no outline set (%1)").arg(refusalMessage(outcome)));
    if (outcome == RenderOutcome::EmptyOutline)
        return fail(kFailed, QStringLiteral("the design's outline has no segments"));

    QString error;
    const bool png = QFileInfo(options.output).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    const bool written = png ? savePng(image, options.output, &error) : saveBmp(image, options.output, &error);
    if (!written)
        return fail(kFailed, QStringLiteral("cannot write %1: %2").arg(options.output, error));
    return 0;
}

// Qt's own notices (a missing runtime directory under the offscreen
// platform, font fallbacks, the image plugins' warnings) would break the
// promise of one error line on stderr. Warnings are dropped; a critical
// message is held back for the error line, or told alone when all went well.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        printLine(message);  // Qt aborts right after: this is the one line
    else if (type == QtCriticalMsg)
        heldBackQtMessage() = message.simplified();
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    // Glyphs need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    QString error;
    const std::optional<Options> options = parseOptions(args, &error);
    if (!options)
        return fail(kUsageError, error + QStringLiteral("; ") + QString::fromLatin1(kUsage));
    const int status = run(*options);
    if (status == 0 && !heldBackQtMessage().isEmpty())
        printLine(heldBackQtMessage());
    return status;
}
