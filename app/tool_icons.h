#pragma once

#include <QIcon>
#include <QPixmap>

namespace kalmor {

// The pictures of the tool-bar buttons, drawn in code so the program ships
// no image files.
enum class ToolPicture {
    NewSeal,
    OpenParameters,
    SaveParameters,
    SaveSealImage,
    Print,
    Preview,
};

QIcon toolIcon(ToolPicture picture);

// A round seal impression (double ring, star in the centre) in ink blue on a
// transparent square of the given side; the about window shows it.
QPixmap sealEmblem(int side);

} // namespace kalmor
