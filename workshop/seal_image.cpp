#include "workshop/seal_image.h"

#include "model/control_rules.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"
#include "workshop/undo_stack.h"
#include "workshop/viewer_mapping.h"

namespace kalmor {

Bitmap startSealImage()
{
    return Bitmap(kStartImageSide, kStartImageSide, PixelDepth::Rgb565);
}

bool createSealImage(DesignDocument& doc, UndoStack& undo, Bitmap& image, ViewWindow& window,
                     RenderProgress* progress, QString* message)
{
    const bool cleared = undo.clear(message);
    doc.design.undoDepth = undo.depth();
    if (!cleared)
        return false;
    if (!hasOutline(doc.design)) {
        if (message)
            *message = refusalMessage(RenderOutcome::NoOutline);
        return false;
    }

    const int resolution = doc.controls.upDowns[22];
    setControlText(doc, edit(13), QString::number(resolution), nullptr);
    resetViewWindow(window, resolution);

    // The render fills the whole image before drawing, so an image of
    // another size is replaced by unset pixels (the old one given back
    // first), and one of the same size is drawn into again, its pages
    // already the process's.
    if (image.isNull() || image.depth() != PixelDepth::Rgb565 || image.width() != resolution
        || image.height() != resolution) {
        image = Bitmap();
        image = Bitmap::forOverwrite(resolution, resolution, PixelDepth::Rgb565);
    }

    RenderState state;
    preview(doc, state, image, true, progress);
    return true;
}

} // namespace kalmor
