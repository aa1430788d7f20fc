#pragma once

#include "model/rich_text.h"
#include "model/rich_text_limits.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kalmor {

// Reads an RTF document into lines of formatted characters: what rich-edit
// controls, WordPad and word processors write, and what writeRtf writes.
//
// Kept per character: face, charset, size (\fs half-points, 12 points when
// absent), bold, italic, underline, strike-out and colour. Paragraph, table and page layout are ignored; \par, \line, \sect,
// \page and \row end a line, \tab and \cell give a tab.
//
// Bytes are decoded in the code page of the font's charset, or in \ansicpg
// for fonts without a charset (and "Default", 1). A document without a font
// table uses Arial with the "Default" charset; without a colour table every
// character has colour 0.
//
// The last \par is the document's closing paragraph mark, as rich-edit
// controls write it, and a line break at the very end then starts no line:
// "a\par}" and "a}" are one line, "a\par\par b\par}" three. The format in
// effect at that last \par (or at the closing brace when the text does not
// end in a break) becomes the typing format, so an empty editor keeps the
// face and size it was saved with.
//
// On malformed input (unbalanced braces, a cut-off document, \bin longer
// than the data, nesting deeper than 1000 groups, no RTF header) returns
// nothing and sets *error to a message for the user. Bytes after the
// closing brace are ignored.
//
// With limits, a text with more lines or longer lines is refused as soon as
// it gets there, with the message of rich_text_limits.h.
std::optional<RichText> readRtf(QByteArrayView bytes, QString* error,
                                const RichTextLimits* limits = nullptr);

} // namespace kalmor
