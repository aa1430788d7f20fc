/*
 * Turns mouse and keyboard input on a fixed-size picture into two signals carrying pixel
 * coordinates, pointerMoved and pointerReleased. Both input paths pass through movePointer, which
 * records lastPointer_, and releaseAt, which first moves the pointer when needed, so every release
 * is preceded by a move to the same point. keyboardPointer starts from lastPointer_, or from the
 * centre before any input. Painting shows the picture and, only while focused, a frame and a cross
 * at keyboardPointer. The owner draws into picture() and sets the placing and line-open flags.
 */
#include "shape_editor/shape_canvas.h"

#include "model/shape_editing.h"
#include "render/shape_editor_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kalmor {

namespace {

// The keyboard pointer's cross: arms from kCrossGap to kCrossArm pixels
// off the pointer, so the pixel Enter places on stays in sight.
constexpr int kCrossGap = 2;
constexpr int kCrossArm = 6;
// Pen width of the focus frame; paintEvent insets the frame by half of it so the whole stroke lies
// inside the widget.
constexpr int kFocusFrame = 2;

} // namespace

ShapeCanvas::ShapeCanvas(QWidget* parent)
    : QWidget(parent), picture_(kShapeCanvasSide, kShapeCanvasSide, PixelDepth::Rgb32)
{
    setObjectName(QStringLiteral("sform"));
    setFixedSize(kShapeCanvasSide, kShapeCanvasSide);
    // Without tracking, move events would arrive only while a button is held, and the status text
    // and cross would stop following a hovering mouse.
    setMouseTracking(true);
    // Tab and click both give the focus, which the arrow keys, Enter and Escape need.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Холст формы"));
    setAccessibleDescription(
        tr("Щелчок ставит выбранную форму; у ломаной каждый щелчок добавляет вершину, "
           "правая кнопка заканчивает линию. С клавиатуры: стрелки двигают указатель "
           "на точку, с Shift — на десять; Enter ставит форму или вершину, Escape "
           "заканчивает ломаную"));
}

void ShapeCanvas::setPlacing(bool placing)
{
    // Only the cursor changes; the canvas keeps no placing state of its own.
    setCursor(placing ? Qt::CrossCursor : Qt::ArrowCursor);
}

QPoint ShapeCanvas::keyboardPointer() const
{
    const QPoint centre(kShapeCanvasSide / 2, kShapeCanvasSide / 2);
    // Passed through steppedEditorPointer with no step, the call the arrow keys also use, so Enter
    // places where the cross is drawn.
    return steppedEditorPointer(lastPointer_.value_or(centre), 0, 0);
}

void ShapeCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kShapeCanvasSide, kShapeCanvasSide), picture_.image());
    if (!hasFocus())
        return;
    const QColor mark = palette().color(QPalette::Highlight);
    painter.setPen(QPen(mark, kFocusFrame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the path, so a 2-pixel frame drawn on the widget's edge would lose one
    // pixel outside; moving each side in by 1 keeps both pixels visible.
    painter.drawRect(QRectF(rect()).adjusted(kFocusFrame / 2.0, kFocusFrame / 2.0,
                                             -kFocusFrame / 2.0, -kFocusFrame / 2.0));
    const QPoint p = keyboardPointer();
    painter.setPen(QPen(mark, 1));
    // Arms run from 2 to 6 pixels off the pointer on each side; at (75, 75) the left arm spans x
    // 69..73, leaving 74..76 bare.
    for (const int side : {-1, 1}) {
        painter.drawLine(p.x() + side * kCrossGap, p.y(), p.x() + side * kCrossArm, p.y());
        painter.drawLine(p.x(), p.y() + side * kCrossGap, p.x(), p.y() + side * kCrossArm);
    }
}

void ShapeCanvas::mouseMoveEvent(QMouseEvent* event)
{
    movePointer(event->position().toPoint());
}

void ShapeCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button other than right or middle counts as left.
    PointerButton button = PointerButton::Left;
    if (event->button() == Qt::RightButton)
        button = PointerButton::Right;
    else if (event->button() == Qt::MiddleButton)
        button = PointerButton::Middle;
    releaseAt(button, event->position().toPoint());
}

void ShapeCanvas::keyPressEvent(QKeyEvent* event)
{
    // Without this, arrows and Enter on the numeric keypad would not count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // Shift steps 10, no modifier 1, any other combination 0; with 0 the arrows leave dx and dy at
    // zero and the key goes to the base class.
    const int step = modifiers == Qt::ShiftModifier ? 10 : plain ? 1 : 0;
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with a modifier breaks out and is passed on unhandled.
        if (!plain)
            break;
        releaseAt(PointerButton::Left, keyboardPointer());
        return;
    case Qt::Key_Escape:
        // Escape is taken only while a polyline is open; otherwise it reaches the window.
        if (!plain || !lineOpen_)
            break;
        releaseAt(PointerButton::Right, keyboardPointer());
        return;
    default:
        break;
    }
    if (dx == 0 && dy == 0) {
        // The base handler ignores the event, so the parent receives it.
        QWidget::keyPressEvent(event);
        return;
    }
    movePointer(steppedEditorPointer(keyboardPointer(), dx, dy));
}

void ShapeCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints to draw the frame and cross, which paintEvent shows only with the focus.
    update();
}

void ShapeCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ShapeCanvas::movePointer(QPoint p)
{
    lastPointer_ = p;
    emit pointerMoved(p.x(), p.y());
    // Only the focused canvas shows the cross, so without the focus nothing visible changes.
    if (hasFocus())
        update();
}

void ShapeCanvas::releaseAt(PointerButton button, QPoint p)
{
    // A vertex goes where the button was released, even when no move event
    // reached that point first (a tablet tap, a click right after the tool
    // was chosen, Enter before any arrow key).
    if (p != lastPointer_)
        movePointer(p);
    // Emitted after any pointerMoved for p, so listeners always see the move first.
    emit pointerReleased(button, p.x(), p.y());
}

} // namespace kalmor
