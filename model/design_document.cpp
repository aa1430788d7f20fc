#include "model/design_document.h"

#include "model/startup_design.h"

namespace kalmor {

DesignDocument startupDocument()
{
    DesignDocument doc;
    doc.design = startupDesign();
    doc.controls = startupPanelControls();
    // The editors start empty, typing in what the font boxes show at start:
    // Arial 15 in the Cyrillic charset. Files of empty editors store it too.
    CharFormat typing;
    typing.faceName = QStringLiteral("Arial");
    typing.charset = 204;
    typing.sizePt = 15;
    for (RichText* editor : {&doc.upperLines, &doc.lowerLines, &doc.centreText})
        editor->setTypingFormat(typing);
    return doc;
}

} // namespace kalmor
