#pragma once

#include "raster/raster_surface.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kalmor {

// A bitmap file opened as a picture of a seal: its mask at threshold (black
// ink where a channel is at or below it). A file that cannot be read, or
// holds no pixels, gives nothing and the reason in *error.
std::optional<Bitmap> loadPictureMask(const QString& path, std::uint8_t threshold, QString* error);

} // namespace kalmor
