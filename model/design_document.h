#pragma once

#include "model/panel_controls.h"
#include "model/rich_text.h"
#include "model/seal_design.h"

#include <cstdint>

namespace kalmor {

// Values a design file carries that no part of the design keeps: the render
// working state at the moment of saving and the reserved items. They travel
// through a file unchanged so that reading and writing it again gives the
// same bytes.
struct StoredWorkingState {
    std::uint8_t currentRing = 0;
    bool finalRender = false;
    bool placingLowerRing = false;  // set while a lower-text ring is laid out
    bool reservedFlag = false;
    std::int32_t reservedInt1 = 0;
    std::int32_t reservedInt2 = 40;
    double measuredOutlineLength = 0.0;  // last measured by the ring layout
    double reservedDouble = 1.5;

    bool operator==(const StoredWorkingState&) const = default;
};

// Everything a design file holds: the design, the three rich-text editors
// and the stored panel controls.
struct DesignDocument {
    SealDesign design;
    RichText upperLines;  // Editor1
    RichText lowerLines;  // Editor2
    RichText centreText;  // editorc
    PanelControls controls;
    StoredWorkingState working;

    bool operator==(const DesignDocument&) const = default;
};

// The design and panels as the main window shows them after start-up, with
// the three editors empty. Also kept in memory as the "new seal" template.
DesignDocument startupDocument();

} // namespace kalmor
