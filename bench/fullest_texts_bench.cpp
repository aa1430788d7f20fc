#include "model/rich_text_document.h"
#include "model/rich_text_limits.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <benchmark/benchmark.h>

// Opening a design shows its three texts in the editors. At the most a file
// may hold, every character in another format than its neighbours (a file
// of about 1.8 MB), showing and laying them out must take well under the
// 2.7 s such a file may take to open.

namespace {

using namespace kalmor;

RichText fullest(TextBlock block)
{
    const RichTextLimits limits = richTextLimits(block);
    CharFormat plain;
    plain.charset = 204;
    CharFormat bold = plain;
    bold.bold = true;
    std::vector<RichLine> lines(std::size_t(limits.lines));
    for (RichLine& line : lines) {
        for (int i = 0; i < limits.lineChars; ++i)
            line.append(U'Ж', i % 2 ? bold : plain);
    }
    return RichText(std::move(lines), plain);
}

void BM_ShowFullestTexts(benchmark::State& state)
{
    const RichText texts[] = {fullest(TextBlock::UpperLines), fullest(TextBlock::LowerLines),
                              fullest(TextBlock::CentreText)};
    for (auto _ : state) {
        for (const RichText& text : texts) {
            QTextDocument document;
            showInDocument(text, document);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        }
    }
}
BENCHMARK(BM_ShowFullestTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
