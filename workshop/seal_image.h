#pragma once

#include <QString>

namespace kalmor {

class Bitmap;
class RenderProgress;
class UndoStack;
struct DesignDocument;
struct ViewWindow;

// Side of the seal image before the first creation, as the resolution starts.
inline constexpr int kStartImageSide = 1000;

// A fresh seal image: square, 16 bits per pixel, white, not yet a seal.
Bitmap startSealImage();

// "Создать": renders the design into the seal image at the resolution of
// the up-down beside "Разрешение в пикселях".
//
// The undo stack is emptied first, also when the command then refuses:
// the history belongs to the image being replaced. Without an outline the
// image keeps its content and message gets "Установите форму!". Otherwise
// the resolution's text is written back, the zoom window is re-centred for
// the new side, the image becomes R × R and the final render draws into it
// (setting design.imageCreated and reporting to progress). design.undoDepth
// follows the stack. Gives true when the image was rendered.
bool createSealImage(DesignDocument& doc, UndoStack& undo, Bitmap& image, ViewWindow& window,
                     RenderProgress* progress, QString* message);

} // namespace kalmor
