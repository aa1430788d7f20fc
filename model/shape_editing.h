#pragma once

#include "model/design_document.h"

#include <QLocale>
#include <QPoint>
#include <QString>

namespace kalmor {

// What the shape editor does to the design: choosing the outline kind,
// placing a shape with the pointer on the 150 x 150 canvas and drawing a
// polyline click by click. The canvas centre is pixel (75, 75); formSizeMm
// millimetres span the canvas.

// Pointer buttons as the canvas reports them.
enum class PointerButton { Left, Middle, Right };

// One of the five kind buttons. The previous outline stays in the segment
// table until the new shape is placed; until then renders refuse.
bool chooseShapeKind(DesignDocument& doc, ShapeKind kind, QString* error);

// Adapts the outline edits to the kind (also after start-up and a read):
// releases the rubber band; a polyline shows "0" in its four edits and
// selects segment 0, a polygon gets 3 corners, unless a design is being read.
bool adaptToShapeKind(DesignDocument& doc, QString* error);

// How the shape editor's controls look for the current kind.
struct ShapeEditorLayout {
    QString startLabel;        // "Радиус", "Радиус X" or "X1"
    QString secondLabel;       // "Радиус Y" or "Y1"
    bool secondShown = true;   // the second edit and its arrows
    bool endsShown = false;    // "X2" and "Y2" with their arrows (polyline)
    bool spinShown = false;    // the corner / segment spin box
    QString spinLabel;         // "Кол-во углов" or "Номер линии"
    int spinMinimum = 0;
    int spinMaximum = 0;
    bool polygonalChecksShown = false;  // "Равномерность", "На каждую сторону"
};
ShapeEditorLayout shapeEditorLayout(const SealDesign& design);

// The status text for the pointer at canvas pixel (x, y):
// "Координаты  X = <x> мм, " padded to 26 characters, then "Y = <y> mm",
// both in millimetres to one decimal.
QString pointerStatusText(int x, int y, int formSizeMm, const QLocale& locale = QLocale());

// The pointer moved to canvas pixel (x, y): the rubber shape's sizes follow
// it. Returns whether the canvas follows the pointer (nothing is placed).
bool pointerMoved(SealDesign& design, int x, int y);

// A button released at canvas pixel (x, y): places a circle, ellipse,
// rectangle or polygon, or adds, ends and resumes a polyline. A polyline
// never grows past the segment table, and a click on the point where the
// last segment starts adds nothing: a double click would make a segment of
// no length. Returns whether anything changed; false with *error set only
// when an edit's rule failed.
bool pointerReleased(DesignDocument& doc, PointerButton button, int x, int y, QString* error);

// The pointer moved from canvas pixel from by (dx, dy) pixels, as the
// arrow keys move it: held on the canvas.
QPoint steppedEditorPointer(QPoint from, int dx, int dy);

// Whether a polyline is being drawn, its last segment following the
// pointer: then a right click ends it.
bool polylineBeingDrawn(const SealDesign& design);

// What drawing the editor writes back before it draws: a placed outline's
// pixel sizes come from its radii, and the end of a segment that follows
// the pointer lies at the pointer.
void followEditorPointer(SealDesign& design);

} // namespace kalmor
