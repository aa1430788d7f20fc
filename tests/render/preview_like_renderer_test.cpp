/*
 * Checks that the live preview and the separate renderer program give the same pixels for the same
 * design file. For three designs at two sides, each case gets a file path, runs the renderer with
 * `--size` and `-o` into a BMP, and reads the BMP back. It then reads the same file into a
 * document and draws it through `preview` into an Rgb565 bitmap of that side. The test counts the
 * pixels that differ and requires none, and it also requires enough non-white pixels that the
 * comparison covers a real seal.
 */
#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "reference_design.h"
#include "render/seal_renderer.h"
#include "renderer_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

// The live preview at N device pixels is the seal kalmor-render --size N
// writes: the same call into a 16-bit bitmap, so the same pixels, not just
// the same ink. The BMP keeps the 16-bit pixels as drawn.
TEST(PreviewLikeRenderer, PreviewAtTheRenderersSizeIsTheSamePixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        std::function<QString()> designFile;
    };
    // Writes the document into the temporary directory and returns its path. A write failure is
    // only an EXPECT, so the path is returned even when no file was written.
    const auto saved = [&](const char* name, const DesignDocument& document) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString error;
        EXPECT_TRUE(writeDesignFile(path, document, &error)) << error.toStdString();
        return path;
    };
    // Each design is a function, so the first two files are rewritten for every side. The third
    // file comes from the examples directory next to the test data.
    const Case cases[] = {
        {"start-up design", [&] { return saved("startup.k80", startupDocument()); }},
        {"reference design", [&] { return saved("reference.k80", bench::referenceDesign()); }},
        {"inverted triangle",
         [] { return QStringLiteral(KALMOR_TEST_DATA "/../../examples/triangle-inverted.k80"); }},
    };
    // The sides are an even one and the odd 301.
    for (const int side : {600, 301}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << side << " px");
            const QString design = c.designFile();
            // Every run writes the same output path, so each run overwrites the previous seal.
            const QString out = dir.filePath(QStringLiteral("seal.bmp"));
            const testing::Finished run =
                testing::runRenderer({design, QStringLiteral("--size"), QString::number(side), QStringLiteral("-o"), out});
            ASSERT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
            QString error;
            const std::optional<Bitmap> written = loadBmp(out, &error);
            ASSERT_TRUE(written) << error.toStdString();

            DesignDocument document;
            // The preview reads the same file the renderer read, so both sides start from the
            // file's contents rather than from the document held in memory.
            ASSERT_TRUE(readDesignFile(design, document, &error)) << error.toStdString();
            document.design.previewVisible = true;  // as while the window shows it
            Bitmap shown(side, side, PixelDepth::Rgb565);
            RenderState state;
            ASSERT_EQ(preview(document, state, shown, false), RenderOutcome::Drawn);

            ASSERT_EQ(written->width(), side);
            ASSERT_EQ(written->height(), side);
            int differing = 0;
            int ink = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    // The comparison adds 0 or 1 for each pixel.
                    differing += shown.pixel(x, y) != written->pixel(x, y);
                    ink += shown.pixel(x, y) != kWhite;
                }
            }
            EXPECT_EQ(differing, 0);
            // The threshold grows with the side: at least 6000 ink pixels at 600 px and 3010 at
            // 301 px.
            EXPECT_GT(ink, side * 10) << "a seal worth comparing";
        }
    }
}

} // namespace
} // namespace kalmor
