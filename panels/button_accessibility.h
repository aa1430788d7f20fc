#pragma once

namespace kalmor {

// What a screen reader does with a button is what a click does: its "Press"
// and, on a checkable button or check box, its "Toggle" click the button at
// once, so that the handlers connected to clicked run as they do for the
// mouse. Qt's own "Toggle" only flips the check mark and its "Press" clicks
// later, after an animation. A button whose menu pops up under the mouse
// shows it on "Press" too; every button with a menu also offers "Show menu".
//
// Call once the QApplication exists and before the windows are built:
// interfaces already handed out stay as they are. Calling again does nothing.
void installButtonAccessibility();

} // namespace kalmor
