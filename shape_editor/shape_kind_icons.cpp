/*
 * Draws each outline kind's icon in code: the shape is painted with 20 × 20 coordinates, scaled by
 * 2, onto a transparent 40 × 40 pixmap whose device pixel ratio of 2 gives it a 20 × 20 logical
 * size, matching the buttons' icon size. ShapeKind::None yields a blank icon.
 */
#include "shape_editor/shape_kind_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace kalmor {

QIcon shapeKindIcon(ShapeKind kind)
{
    // Drawn on a 20 x 20 grid at twice the size, so it stays sharp on HiDPI.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2.0, 2.0);
    p.setPen(QPen(QColor(30, 30, 30), 1.4));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case ShapeKind::Polyline:
        p.drawPolyline(QPolygonF{{2, 15}, {7, 4}, {11, 13}, {18, 5}});
        break;
    case ShapeKind::RegularPolygon: {
        QPolygonF hexagon;
        for (int k = 0; k < 6; ++k) {
            // Starts at -π/2, straight above the centre in y-down coordinates, so the first vertex
            // is (10, 2); each following vertex is 60° further on.
            const qreal a = M_PI / 3 * k - M_PI / 2;
            hexagon << QPointF(10 + 8 * qCos(a), 10 + 8 * qSin(a));
        }
        p.drawPolygon(hexagon);
        break;
    }
    case ShapeKind::Ellipse:
        p.drawEllipse(QRectF(1.5, 5, 17, 10));
        break;
    case ShapeKind::Circle:
        p.drawEllipse(QRectF(2, 2, 16, 16));
        break;
    case ShapeKind::Rectangle:
        p.drawRect(QRectF(2, 5, 16, 10));
        break;
    case ShapeKind::None:
        break;
    }
    // The painter must finish before the pixmap is given to QIcon.
    p.end();
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

} // namespace kalmor
