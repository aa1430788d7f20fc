/*
 * Starts from the member initialisers, then sets ring 1's top indent and enables centre picture 1.
 * Each built-in picture is made once and assigned into every slot that starts with it.
 */
#include "model/startup_design.h"

#include "model/builtin_pictures.h"

namespace kalmor {

SealDesign startupDesign()
{
    SealDesign design;
    design.lineStyles[1].topIndent = 0.2;
    design.centrePictureEnabled[1] = 1;

    const Bitmap triangle = triangleUnderlinePicture();
    const Bitmap emblem = centreEmblemPicture();
    design.framePicture = triangle;
    for (int ring = 1; ring <= kRingCount; ++ring)
        design.pictures.underlinePicture(ring) = triangle;
    for (int n = 1; n <= kCentrePictureCount; ++n)
        design.pictures.centrePicture(n) = emblem;
    return design;
}

} // namespace kalmor
