// Rich texts arrive inside design files, up to 15,000,000 bytes a block.
// Characters share their formats, so a long text costs a few bytes a
// character, and a design holds each text once.

#include "design_file_fixtures.h"
#include "support/peak_memory.h"

#include "files/design_file.h"
#include "files/rtf_reader.h"
#include "model/rich_text_limits.h"
#include "model/startup_design.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr long long kMiB = 1 << 20;
constexpr int kLineChars = 100;

// About `bytes` bytes of plain RTF: lines of 100 letters in one font.
QByteArray plainRtf(qsizetype bytes)
{
    const QByteArray line = QByteArray(kLineChars, 'a') + "\\par\n";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0\\fs30 ";
    rtf.reserve(bytes + line.size() + 1);
    while (rtf.size() < bytes)
        rtf += line;
    return rtf + '}';
}

TEST(RichTextMemory, AFullSizeBlockReadsInAFewBytesACharacter)
{
    const QByteArray rtf = plainRtf(15'000'000);
    const qsizetype lines = (rtf.size() - 60) / (kLineChars + 5);
    const ChildRun run = runInChild([&] {
        const std::optional<RichText> text = readRtf(rtf, nullptr);
        return text && text->lineCount() >= lines && text->line(0).size() == std::size_t(kLineChars)
               && text->line(lines - 1)[kLineChars - 1].format.sizePt == 15;
    });
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.result);
    if (kPeaksAreTrue)
        EXPECT_LE(run.peakBytes, 300 * kMiB) << "peak " << run.peakBytes / kMiB << " MiB";
}

TEST(RichTextMemory, ADesignHoldsItsLongTextsOnce)
{
    DesignDocument doc = startupDocument();
    // The three editors at their fullest, in two formats.
    auto full = [](TextBlock block) {
        const RichTextLimits limits = richTextLimits(block);
        const QString line(limits.lineChars, u'я');
        QString text;
        for (int i = 0; i < limits.lines; ++i)
            text += line + u'\n';
        return text;
    };
    CharFormat bold;
    bold.bold = true;
    RichText big = RichText::fromPlainText(full(TextBlock::UpperLines));
    doc.upperLines = big;
    doc.lowerLines = big;
    doc.centreText = RichText::fromPlainText(full(TextBlock::CentreText), bold);
    QString error;
    const QByteArray file = encodeDesign(doc, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    big = {};
    doc = startupDocument();

    const ChildRun run = runInChild([&] {
        const std::optional<DesignDocument> read = decodeDesign(file, doc, nullptr);
        return read && read->centreText.lineCount() == kMaxCentreTextLines
               && read->centreText.line(kMaxCentreTextLines - 1).back().format.bold;
    });
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.result);
    if (kPeaksAreTrue)
        EXPECT_LE(run.peakBytes - run.startBytes, 256 * kMiB + 64 * file.size())
            << "peak " << run.peakBytes / kMiB << " MiB for a file of " << file.size() / kMiB << " MiB";
}

} // namespace
} // namespace kalmor
