#pragma once

#include <cstdint>

namespace kalmor {

// Working state of one render, shared by the pipeline and its layers. It
// is not part of the design: a render sets it up from the target image.
struct RenderState {
    bool finalRender = false;   // drawing the seal image, not the preview
    int imageCentreX = 0;       // half the target's width
    int imageCentreY = 0;       // half the target's height
    int imageSizePx = 0;        // the target's smaller side
    double currentInset = 0.0;  // mm from the outline inward taken so far
    double maxInset = 0.0;      // mm; layers past it are skipped
    std::uint8_t currentRing = 0;  // ring or centre-text line being laid out
    // Status bar progress while rendering the final image:
    // progressCount * 100 / progressTotal percent.
    int progressCount = 0;
    int progressTotal = 0;
};

} // namespace kalmor
