#include "files/rtf_reader.h"

#include <benchmark/benchmark.h>

// Reading a rich-text block of the largest size a design file allows: the
// whole block must read in about 2 s or less.

namespace {

using namespace kalmor;

// About `bytes` bytes of RTF: lines of Cyrillic letters as the editors write
// them (one escaped byte each) with a change of style every few words.
QByteArray largeRtf(qsizetype bytes)
{
    QByteArray line;
    for (int word = 0; word < 8; ++word)
        line += (word % 3 == 0 ? "\\b " : "\\b0 ") + QByteArray("\\'cf\\'e5\\'f7\\'e0\\'f2\\'fc ");
    line += "\\par\n";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0\\fs30 ";
    rtf.reserve(bytes + line.size() + 1);
    while (rtf.size() < bytes)
        rtf += line;
    return rtf + '}';
}

void BM_ReadLargestRichTextBlock(benchmark::State& state)
{
    const QByteArray rtf = largeRtf(15'000'000);
    for (auto _ : state) {
        std::optional<RichText> text = readRtf(rtf, nullptr);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadLargestRichTextBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
