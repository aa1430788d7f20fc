/*
 * Draws the tool-bar pictures and the seal emblem in code with QPainter on a 20-unit grid, so each
 * picture is defined once and scaled to any pixmap size. drawPicture makes a transparent square
 * pixmap, turns on antialiasing, scales the painter by side / 20 and hands it to one draw function
 * per ToolPicture; toolIcon puts a 20 px and a 40 px rendering into one QIcon. drawSeal is shared
 * by the sheet, disk, magnifier and emblem, and leaves the painter with no pen and an ink brush,
 * so anything drawn after it must set its own pen and brush first.
 */
#include "app/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kalmor {

namespace {

// Every picture is drawn on a 20 x 20 grid and scaled to the pixmap.
constexpr qreal kGrid = 20.0;

// Ink blue is shared by the seal rings and star and by the printed lines on the printer's sheet.
const QColor kInk(40, 60, 170);
const QColor kOutline(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 180, 60);
const QColor kDisk(70, 100, 160);
const QColor kMetal(190, 190, 195);

// Builds a star of `points` tips from 2 * points vertices that alternate between the outer and
// inner radius, pi / points apart.
QPainterPath star(QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up at -pi/2 because y grows downward; with 5 points the vertices are 36°
        // apart and the tips fall at -90°, -18°, 54°, 126° and 198°.
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        const qreal r = (i % 2 == 0) ? outer : inner;
        const QPointF p(centre.x() + r * qCos(angle), centre.y() + r * qSin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // Closes back to the first tip so the path can be filled as one polygon.
    path.closeSubpath();
    return path;
}

// Draws two rings, at radius and 0.72 * radius, with a pen width in grid units, then fills a
// five-point star of 0.45 and 0.18 times the radius; for drawSheet's radius 4.5 that is rings of
// 4.5 and 3.24 and a star of 2.025 and 0.81.
void drawSeal(QPainter& p, QPointF centre, qreal radius, qreal pen)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, pen));
    p.drawEllipse(centre, radius, radius);
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(star(centre, radius * 0.45, radius * 0.18, 5));
}

void drawSheet(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(4, 1.5);
    sheet.lineTo(12.5, 1.5);
    sheet.lineTo(16.5, 5.5);
    sheet.lineTo(16.5, 18.5);
    sheet.lineTo(4, 18.5);
    sheet.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // The fold of the cut corner: down from (12.5, 1.5) to (12.5, 5.5), then across to the sheet's
    // edge at (16.5, 5.5).
    p.drawPolyline(QPolygonF{{12.5, 1.5}, {12.5, 5.5}, {16.5, 5.5}});
    drawSeal(p, {10.25, 12}, 4.5, 1);
}

void drawFolder(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    // The back of the folder is drawn first in a darker shade, so the front panel drawn next
    // covers its lower part.
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(QPolygonF{{1.5, 4.5}, {7, 4.5}, {8.5, 6.5}, {16.5, 6.5}, {16.5, 17.5}, {1.5, 17.5}});
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF{{4, 9.5}, {19, 9.5}, {16.5, 17.5}, {1.5, 17.5}});
}

void drawDisk(QPainter& p, bool withSeal)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kDisk);
    p.drawPolygon(QPolygonF{{2.5, 2.5}, {15.5, 2.5}, {17.5, 4.5}, {17.5, 17.5}, {2.5, 17.5}});
    p.setBrush(kMetal);
    p.drawRect(QRectF(6, 2.5, 8, 5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 10.5, 10, 7));
    // The seal variant stamps over the label's lower right corner, on top of everything already
    // drawn.
    if (withSeal)
        drawSeal(p, {13.5, 13.5}, 5.5, 1.2);
}

void drawPrinter(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    // The paper in the tray is drawn before the body so the body covers its bottom; the output
    // sheet is drawn after, so it lies over the body.
    p.drawRect(QRectF(5.5, 1.5, 9, 7));
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 12.5, 9, 6));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(7, 15), QPointF(13, 15));
    p.drawLine(QPointF(7, 17), QPointF(11, 17));
}

void drawMagnifier(QPainter& p)
{
    drawSeal(p, {8, 8}, 5.5, 1.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 1.5));
    // The rim at radius 7 is drawn after the seal of radius 5.5, so it rings the seal without
    // touching it; the handle starts at (13.5, 13.5), just outside where the rim crosses the
    // diagonal (about 12.95).
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.5, 13.5), QPointF(18, 18));
}

QPixmap drawPicture(ToolPicture picture, int side)
{
    QPixmap pixmap(side, side);
    // A new QPixmap holds undefined pixels, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 20-unit grid onto the pixmap: side 40 gives a factor of 2, and pen widths scale
    // with it.
    p.scale(side / kGrid, side / kGrid);
    // A value outside the listed cases draws nothing and returns the transparent pixmap.
    switch (picture) {
    case ToolPicture::NewSeal:        drawSheet(p); break;
    case ToolPicture::OpenParameters: drawFolder(p); break;
    case ToolPicture::SaveParameters: drawDisk(p, false); break;
    case ToolPicture::SaveSealImage:  drawDisk(p, true); break;
    case ToolPicture::Print:          drawPrinter(p); break;
    case ToolPicture::Preview:        drawMagnifier(p); break;
    }
    return pixmap;
}

} // namespace

QIcon toolIcon(ToolPicture picture)
{
    QIcon icon;
    // A double-size copy keeps the pictures sharp on high-density screens.
    for (int side : {20, 40})
        icon.addPixmap(drawPicture(picture, side));
    return icon;
}

// Same setup as drawPicture, with a seal of radius 9 about the centre that leaves a margin of 1
// unit, and a thin 0.6 pen.
QPixmap sealEmblem(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / kGrid, side / kGrid);
    drawSeal(p, {10, 10}, 9, 0.6);
    return pixmap;
}

} // namespace kalmor
