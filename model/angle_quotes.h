#pragma once

#include <QChar>
#include <QStringView>

#include <vector>

namespace kalmor {

// A straight double quote at position that becomes quote.
struct QuoteReplacement {
    int position;  // index in the text passed in
    QChar quote;   // « or »

    bool operator==(const QuoteReplacement&) const = default;
};

// Where the straight double quotes of text turn into angle quotes. Reading
// from the first character on, "«" opens a quotation and "»" closes it; a
// straight quote opens one when none is open (becoming «) and closes the open
// one otherwise (becoming »). Positions count UTF-16 units, so text may be a
// QTextDocument's plain text, where each block break is one position.
std::vector<QuoteReplacement> angleQuoteReplacements(QStringView text);

} // namespace kalmor
