#include "model/design_document.h"

#include "model/startup_design.h"

namespace kalmor {

DesignDocument startupDocument()
{
    DesignDocument doc;
    doc.design = startupDesign();
    doc.controls = startupPanelControls();
    return doc;
}

} // namespace kalmor
