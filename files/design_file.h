#pragma once

#include "model/design_document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kalmor {

// The .k80 design file: one whole design with its pictures, rich texts and
// stored panel controls (layout in design_file_layout.h).

// The file's bytes. Numbers in the control texts are written as the panels
// show them. A picture or rich text unchanged since it was read goes back in
// the bytes it came in, so whatever decodeDesign reads writes again. Fails
// (empty result and a message) only when a picture or rich text made here
// would exceed the 15,000,000 bytes a block may hold; a design file is
// never empty.
QByteArray encodeDesign(const DesignDocument& doc, QString* error);

// The document a file's bytes describe, read over a copy of current the way
// the panels restore it: control texts and states run their rules, then the
// stored design state overwrites what those rules wrote, and the panels
// refresh (ring currentLine passes through the ring input rules, the rubber
// band of a polyline is released). Everything is checked before anything is
// taken: segment count 0..996, block lengths, pictures and rich texts that
// decode, pictures within picturePixelAllowance of the file's size, rich
// texts within their limits (rich_text_limits.h), texts that parse where a
// number is expected, form size 1..200,
// shown ring 1..50, shown centre picture 1..5, outline kind 0..5, corner
// count 3..100 for a polygon. On any fault returns nothing and sets *error
// to what is wrong, in Russian. Bytes after the end are ignored.
std::optional<DesignDocument> decodeDesign(QByteArrayView bytes, const DesignDocument& current,
                                           QString* error);

// Writes the file whole or not at all: a partly written file never replaces
// the old one. The document is not changed.
bool writeDesignFile(const QString& path, const DesignDocument& doc, QString* error);

// Replaces doc with the file's design only when the whole file reads; on
// failure doc stays exactly as it was and *error names the file and what is
// wrong.
bool readDesignFile(const QString& path, DesignDocument& doc, QString* error);

} // namespace kalmor
