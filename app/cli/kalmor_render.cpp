// kalmor-render: renders a design file, or the start-up design, as the final
// seal image, or one image per row of a list, without a display. See
// kRenderUsage and the README for the options.
//
// Exit status 0 on success, 1 when the design cannot be read or rendered, an
// image cannot be written or a row of a batch failed, 2 for a wrong command
// line, 130 or 143 when SIGINT or SIGTERM stopped a batch. Every error is one
// line on stderr starting with "kalmor-render:".

#include "app/cli/batch_run.h"
#include "app/cli/design_setup.h"
#include "app/cli/plate_run.h"
#include "app/cli/stderr_lines.h"
#include "app/cli/render_options.h"
#include "app/cli/seal_maker.h"
#include "files/whole_file.h"
#include "language/ui_language.h"
#include "model/design_document.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>

namespace {

using namespace kalmor;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Qt's last critical message, held back so that it joins our own error line
// instead of making a second one. Never freed: Qt may still speak while the
// program's statics are torn down.
QString& heldBackQtMessage()
{
    static auto* message = new QString;
    return *message;
}

// Batch workers may speak at once.
std::mutex& qtMessageMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}


int fail(int status, const QString& message)
{
    if (heldBackQtMessage().isEmpty())
        printErrorLine(message);
    else
        printErrorLine(QStringLiteral("%1 (%2)").arg(message, heldBackQtMessage()));
    return status;
}

// A progress bar on stderr, drawn only when stderr is a terminal so that
// errors and logs stay clean lines.
class TerminalProgress : public RenderProgress {
public:
    void report(const QString& prefix, int percent) override
    {
        std::fprintf(stderr, "\r%s%s %3d%%", prefix.toUtf8().constData(), progressBar(percent).constData(), percent);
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

int run(const RenderOptions& options)
{
    DesignDocument document;
    QString error;
    if (!setUpDesign(options.design, options, document, &error))
        return fail(kFailed, error);
    if (options.plate)
        return runPlate(document, options);
    const int side = imageSide(options, document, &error);
    if (side == 0)
        return fail(kFailed, error);
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device {}();
    if (!options.batch.isEmpty())
        return runBatch(document, options, side, seed);

    SealMaker maker(document, options, options.vector() ? Bitmap() : Bitmap(side, side, PixelDepth::Rgb565));
    std::optional<TerminalProgress> progress;
    if (isatty(STDERR_FILENO) && !options.quiet)
        progress.emplace();
    const SealResult result = maker.make({{}, options.output, seed}, progress ? &*progress : nullptr);
    if (!result.error.isEmpty())
        return fail(kFailed, result.error);
    if (!result.warning.isEmpty())
        printErrorLine(result.warning);
    if (!options.labels.isEmpty() && !replaceFile(options.labels, result.labels, &error))
        return fail(kFailed, QCoreApplication::translate("kalmor::RenderCli", "cannot write %1: %2").arg(options.labels, error));
    return 0;
}

// Qt's own notices (a missing runtime directory under the offscreen
// platform, font fallbacks, the image plugins' warnings) would break the
// promise of one error line on stderr. Warnings are dropped; a critical
// message is held back for the error line, or told alone when all went well.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        printErrorLine(message);  // Qt aborts right after: this is the one line
    else if (type == QtCriticalMsg) {
        const std::lock_guard lock(qtMessageMutex());
        heldBackQtMessage() = message.simplified();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    // Glyphs need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Messages and --help in the language of the locale; scripts rely on the
    // exit status, which no language changes.
    installTranslations(app, uiLanguageFor(QLocale::system().name(), QString()));

    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        std::printf("%s\n", QCoreApplication::translate("kalmor::RenderCli", kRenderUsage).toUtf8().constData());
        return 0;
    }
    QString error;
    const std::optional<RenderOptions> options = parseRenderOptions(args, &error);
    if (!options)
        return fail(kUsageError, error + QCoreApplication::translate("kalmor::RenderCli", "; see kalmor-render --help"));
    const int status = run(*options);
    if (status == 0 && !heldBackQtMessage().isEmpty())
        printErrorLine(heldBackQtMessage());
    return status;
}
