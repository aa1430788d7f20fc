#pragma once

#include "model/picture_source.h"
#include "raster/raster_surface.h"

#include <QString>

#include <array>

namespace kalmor {

inline constexpr int kRingCount = 50;
inline constexpr int kCentrePictureCount = 5;

// The pictures a design owns, with the two texts that travel beside them.
// Bitmaps are indexed by slot number: 1..50 the underline picture of ring
// 1..50, 51..55 centre picture 1..5 (monochrome); element 0 is unused.
struct PictureSlots {
    // The user's temporary directory, ending with a separator because
    // file names are appended to it directly. Set by the application.
    QString tempDir;
    std::array<Bitmap, 56> bitmaps;
    // What a design file held each picture as, by slot (see PictureSource).
    std::array<PictureSource, 56> sources;
    // The font whose glyph metrics were measured last; every render resets it.
    QString fontMetricsKey;
    // Put before the percentage in the status bar while a layer renders.
    QString statusPrefix;

    Bitmap& underlinePicture(int ring) { return bitmaps[ring]; }
    const Bitmap& underlinePicture(int ring) const { return bitmaps[ring]; }
    Bitmap& centrePicture(int n) { return bitmaps[kRingCount + n]; }
    const Bitmap& centrePicture(int n) const { return bitmaps[kRingCount + n]; }

    bool operator==(const PictureSlots&) const = default;
};

} // namespace kalmor
