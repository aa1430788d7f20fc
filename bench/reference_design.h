#pragma once

#include "model/design_document.h"

namespace kalmor::bench {

// The seal the speed targets are stated for: a circle of 19 mm with a frame
// of lines and three rings of Cyrillic text in two faces, one ring
// inverted and one with an underline of pictures, three lines of centre
// text and the start-up centre picture. With hexagonSplit the
// same text is laid on a regular hexagon split by sides.
DesignDocument referenceDesign(bool hexagonSplit = false);

} // namespace kalmor::bench
