// Renders on several threads at once share the glyph, font and ring path
// caches; each must still give exactly what a render alone gives.

#include "files/design_file.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/glyph_metrics_cache.h"
#include "render/ring_path_cache.h"
#include "render/seal_renderer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kalmor {
namespace {

const QString kExamples = QStringLiteral(KALMOR_TEST_DATA "/../../examples");

// The image together with the glyphs that preview reports, so lone and threaded renders are
// compared on both.
struct Rendered {
    QImage image;
    std::vector<DrawnGlyph> glyphs;
};

// Compares text, kind, line, index and corners one by one; because both ends of both ranges are
// passed, lists of different lengths compare unequal.
bool sameGlyphs(const std::vector<DrawnGlyph>& a, const std::vector<DrawnGlyph>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DrawnGlyph& x, const DrawnGlyph& y) {
        return x.text == y.text && x.kind == y.kind && x.line == y.line && x.index == y.index && x.corners == y.corners;
    });
}

// Copies the design because preview takes a non-const document. Each call has its own RenderState
// and Rgb565 bitmap, so the shared caches are the only thing threads have in common.
Rendered render(const DesignDocument& design, int side)
{
    DesignDocument document = design;
    RenderState state;
    Bitmap target(side, side, PixelDepth::Rgb565);
    Rendered out;
    preview(document, state, target, true, nullptr, &out.glyphs);
    out.image = target.image();
    return out;
}

TEST(ParallelRender, ThreadsRenderingAtOnceGiveWhatOneRenderGives)
{
    std::vector<DesignDocument> designs;
    for (const QString& file : QDir(kExamples).entryList({QStringLiteral("*.k80")}, QDir::Files, QDir::Name)) {
        DesignDocument document;
        QString error;
        ASSERT_TRUE(readDesignFile(QDir(kExamples).filePath(file), document, &error)) << error.toStdString();
        designs.push_back(document);
    }
    ASSERT_FALSE(designs.empty());
    const int sides[] = {300, 420};
    // Filled design by design with both sides in turn, so job 2d + s is design d at sides[s]; the
    // threads decode it the same way.
    std::vector<Rendered> alone;
    for (const DesignDocument& d : designs)
        for (const int side : sides)
            alone.push_back(render(d, side));

    // Cold caches, so that the threads fill them together.
    GlyphMetricsCache::shared().clear();
    forgetCachedEllipsePaths();
    constexpr int kThreads = 4;
    constexpr int kRounds = 3;
    // Atomic, so increments from four threads at once lose no count.
    std::atomic<int> mismatches {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks the jobs from another start.
                for (std::size_t j = 0; j < alone.size(); ++j) {
                    // Thread t starts t jobs later and wraps round, so different threads meet the
                    // same job at different moments.
                    const std::size_t job = (j + std::size_t(t)) % alone.size();
                    // job / 2 picks the design and job % 2 picks the side: job 5 is designs[2] at
                    // 420.
                    const Rendered r = render(designs[job / std::size(sides)], sides[job % std::size(sides)]);
                    mismatches += !(r.image == alone[job].image && sameGlyphs(r.glyphs, alone[job].glyphs));
                }
                // Thread 0 clears the glyph cache after each round while the other threads may
                // still be rendering, so a clear during use must not change any result.
                if (t == 0)
                    GlyphMetricsCache::shared().clear();  // while the others measure
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace kalmor
