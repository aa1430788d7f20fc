#pragma once

#include <QPoint>
#include <QString>

#include <random>

namespace kalmor {

class Bitmap;
class RenderProgress;
class SealViewer;
struct DesignDocument;

// What the panels of the tab "Создание и редактирование" share: the one
// seal image, its undo snapshots, the viewer and the status line. A tool's
// handler runs checkImage(), then saveUndo(), then its core function on
// sealImage(), then imageChanged().
class WorkshopContext
{
public:
    virtual ~WorkshopContext() = default;

    virtual DesignDocument& document() = 0;

    // The seal image: square, 16 bits per pixel.
    virtual Bitmap& sealImage() = 0;

    // Before the first creation: tells the user "Создайте печать!" and
    // gives false.
    virtual bool checkImage() = 0;

    // Pushes an undo snapshot. When it cannot be written the user is told
    // why and false comes back: the tool must then leave the image alone.
    virtual bool saveUndo() = 0;

    // The image changed: the viewer shows it again.
    virtual void imageChanged() = 0;

    // The one generator of the wear tools, seeded from the time of day.
    virtual std::mt19937& random() = 0;

    // The viewer: the mouse tools take its presses, moves and releases as
    // image points and mark recorded points on it.
    virtual SealViewer* viewer() = 0;

    // The status line: progress of long work (prefix + percent) and texts.
    virtual RenderProgress* progress() = 0;
    virtual void setStatusText(const QString& text) = 0;
};

} // namespace kalmor
