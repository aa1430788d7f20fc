#pragma once

#include "model/rich_text.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFormat>

namespace kalmor {

// The charset code of a character (a CharFormat::charset) kept in a
// QTextCharFormat, which has no attribute of its own for it.
inline constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;

// The Qt form of a character format: face as the only font family, point
// size (a half point as x.5), weight, italic, underline, strike-out, colour as
// the foreground (colour 0, the ink, shows black) and the charset property.
QTextCharFormat textFormatOf(const CharFormat& format);

// A character format back from Qt. What the QTextCharFormat leaves unset
// comes from unsetFallback: text typed into an editor often carries no
// family or size of its own, and must not turn into zero-point characters.
// Black reads back as colour 0; sizes round to half points.
CharFormat charFormatOf(const QTextCharFormat& format, const CharFormat& unsetFallback);

// Replaces the document's content with text: one block per line (and an
// empty block after an empty last line, by RichText's rule for a break at
// the end), every character in its format. Every block's char format is the
// typing format, so the caret of an empty editor, or of an empty line, types
// in it.
void showInDocument(const RichText& text, QTextDocument& document);

// The document's text as lines: a block break, U+2028 (Shift+Enter) and
// U+2029 each end a line; a trailing empty block starts no line; tabs are
// kept, other control characters and object placeholders are dropped. The
// result's typing format is typingFormat, the editor's current one, which
// also fills what a character's format leaves unset.
RichText richTextOf(const QTextDocument& document, const CharFormat& typingFormat);

} // namespace kalmor
