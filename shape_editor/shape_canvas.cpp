#include "shape_editor/shape_canvas.h"

#include "model/shape_editing.h"
#include "render/shape_editor_canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace kalmor {

ShapeCanvas::ShapeCanvas(QWidget* parent)
    : QWidget(parent), picture_(kShapeCanvasSide, kShapeCanvasSide, PixelDepth::Rgb32)
{
    setObjectName(QStringLiteral("sform"));
    setFixedSize(kShapeCanvasSide, kShapeCanvasSide);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Макет формы"));
    setAccessibleDescription(
        QStringLiteral("Щелчок ставит выбранную форму; у ломаной каждый щелчок добавляет вершину, "
                       "правая кнопка заканчивает линию"));
}

void ShapeCanvas::setPlacing(bool placing)
{
    setCursor(placing ? Qt::CrossCursor : Qt::ArrowCursor);
}

void ShapeCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kShapeCanvasSide, kShapeCanvasSide), picture_.image());
}

void ShapeCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    lastPointer_ = p;
    emit pointerMoved(p.x(), p.y());
}

void ShapeCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A vertex goes where the button was released, even when no move event
    // reached that point first (a tablet tap, a click right after the tool
    // was chosen).
    if (p != lastPointer_) {
        lastPointer_ = p;
        emit pointerMoved(p.x(), p.y());
    }
    PointerButton button = PointerButton::Left;
    if (event->button() == Qt::RightButton)
        button = PointerButton::Right;
    else if (event->button() == Qt::MiddleButton)
        button = PointerButton::Middle;
    emit pointerReleased(button, p.x(), p.y());
}

} // namespace kalmor
