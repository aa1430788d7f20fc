#include "app/live_preview.h"

#include "app/preview_window.h"
#include "model/design_document.h"
#include "render/seal_renderer.h"

namespace kalmor {

LivePreview::LivePreview(DesignDocument& document, QWidget* mainWindow)
    : QObject(mainWindow)
    , document_(document)
    , window_(std::make_unique<PreviewWindow>(document, mainWindow))
{
    connect(&debounce_, &PreviewDebounce::due, this, &LivePreview::redrawIfShown);
    connect(window_.get(), &PreviewWindow::closedByUser, this, &LivePreview::released);
}

LivePreview::~LivePreview() = default;

bool LivePreview::setButtonDown(bool down, QString* refusal)
{
    // Only showing needs an outline; a user must always be able to put the
    // window away, even while a new shape waits to be placed.
    if (down && !hasOutline(document_.design)) {
        if (refusal)
            *refusal = refusalMessage(RenderOutcome::NoOutline);
        return false;
    }
    document_.design.previewVisible = down;
    if (down) {
        window_->show();
        window_->redraw();
    } else {
        window_->hide();
    }
    return true;
}

void LivePreview::redrawIfShown()
{
    if (document_.design.previewVisible)
        window_->redraw();
}

} // namespace kalmor
