/*
 * Builds the document a render starts from. It begins with the start-up document, then adds either
 * the start-up picture for the current directory or the design file read into it, then the --ink
 * colour and each --set line in the order given. The first failure stops with a one-line message
 * in *error.
 */
#include "app/cli/design_setup.h"

#include "app/cli/render_options.h"
#include "files/design_file.h"
#include "files/startup_picture.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "workshop/ink_colour.h"

#include <QCoreApplication>
#include <QDir>

namespace kalmor {

bool setUpDesign(const QString& path, const RenderOptions& options, DesignDocument& document, QString* error)
{
    document = startupDocument();
    if (path.isEmpty()) {
        applyStartupPicture(document.design, QDir::currentPath());
    } else {
        QString why;
        if (!readDesignFile(path, document, &why)) {
            *error = QCoreApplication::translate("kalmor::RenderCli", "cannot read design file %1: %2").arg(path, why);
            return false;
        }
    }
    // The ink is the design's, as the sliders set it: the render draws in it.
    if (options.ink) {
        // Each channel goes in through its slider setting rather than straight into the colour, so
        // the design carries the ink as its sliders would.
        setTrackBar(document, kInkRedSlider, redOf(*options.ink));
        setTrackBar(document, kInkGreenSlider, greenOf(*options.ink));
        setTrackBar(document, kInkBlueSlider, blueOf(*options.ink));
    }
    // A failing --set stops the setup, but the --set lines before it have already changed the
    // document.
    for (const LineSetting& set : options.sets) {
        QString why;
        if (!setTemplateLine(document, set.line, set.text, &why)) {
            *error = QStringLiteral("--set %1").arg(why);
            return false;
        }
    }
    return true;
}

} // namespace kalmor
