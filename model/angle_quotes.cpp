#include "model/angle_quotes.h"

namespace kalmor {

namespace {

constexpr QChar kOpening = QChar(0x00AB);  // «
constexpr QChar kClosing = QChar(0x00BB);  // »

} // namespace

std::vector<QuoteReplacement> angleQuoteReplacements(QStringView text)
{
    std::vector<QuoteReplacement> replacements;
    bool open = false;
    // From the very first character: a quote that opens the text is a quote too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kOpening) {
            open = true;
        } else if (c == kClosing) {
            open = false;
        } else if (c == u'"') {
            open = !open;
            replacements.push_back({int(i), open ? kOpening : kClosing});
        }
    }
    return replacements;
}

} // namespace kalmor
