#pragma once

#include <QString>

namespace kalmor {

struct DesignDocument;
struct RenderOptions;

// The design a render starts from: the file at path, or the start-up design
// when path is empty (with a picture of the working directory in its centre,
// as at the program's start), with the options' ink and --set lines on it.
// On failure *error says why in one line.
bool setUpDesign(const QString& path, const RenderOptions& options, DesignDocument& document, QString* error);

} // namespace kalmor
