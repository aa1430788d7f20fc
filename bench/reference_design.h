#pragma once

#include "model/design_document.h"
#include "raster/raster_surface.h"

namespace kalmor::bench {

// The seal the speed targets are stated for: a circle of 19 mm with a frame
// of lines and three rings of Cyrillic text in two faces, one ring
// inverted and one with an underline of pictures, three lines of centre
// text and the start-up centre picture. With hexagonSplit the
// same text is laid on a regular hexagon split by sides.
DesignDocument referenceDesign(bool hexagonSplit = false);

// The round seal of an everyday order: blue ink, a frame of one 1.2 mm line
// and a 0.5 mm outline line, one ring with the organisation in bold Arial
// 22 pt above and a 13-digit number in regular Arial below, and the star
// emblem in the centre.
DesignDocument roundSeal();

// The reference design on a hexagon split by sides, inside a frame of pictures.
DesignDocument hexagonWithFrameOfPictures();

// A square stamp with a frame of pictures and text split by its sides.
DesignDocument squareWithFrameOfPictures();

// A circle with two tinted centre pictures at their own sizes and offsets.
DesignDocument tintedCentrePictures();

// The reference design on a circle rendered once as a final seal image of
// side pixels (16 bits), for the tools that work on a created image; null
// when it does not render. Every size is rendered once per run.
const Bitmap* referenceSealImage(int side);

} // namespace kalmor::bench
