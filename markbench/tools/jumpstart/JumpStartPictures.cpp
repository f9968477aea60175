// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace markbench {

namespace {

// Draws the dialog's pictures with QPainter onto transparent pixmaps of the requested size. The
// icon is laid out on a grid of 32 units and the folder on one of 22, and the painter scales that
// grid to the pixmap. The bevel of the browse look is drawn before any scaling, in whole pixels,
// so it keeps its two-pixel width at every size.
QPixmap blank(QSize size)
{
    QPixmap pixmap(size);
    // A new QPixmap has undefined contents, which would show wherever nothing is painted.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap paintJumpStartIcon(QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At 48 by 48 pixels the factor is 1.5, so the page's left edge at 7.5 lands on 11.25.
    p.scale(size.width() / 32.0, size.height() / 32.0);

    // A page with a folded corner and lines of text...
    QPainterPath page;
    page.moveTo(7.5, 2.5);
    page.lineTo(21.5, 2.5);
    page.lineTo(27.5, 8.5);
    page.lineTo(27.5, 29.5);
    page.lineTo(7.5, 29.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(208, 208, 208));
    p.drawPolygon(QPolygonF({{21.5, 2.5}, {21.5, 8.5}, {27.5, 8.5}}));
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    for (double y : {13.0, 17.0, 21.0, 25.0})
        p.drawLine(QPointF(11, y), QPointF(y == 25.0 ? 18 : 24, y));

    // ...and an arrow springing onto it: a page started in one jump.
    QPainterPath arc;
    arc.moveTo(2, 28);
    arc.cubicTo(2, 14, 10, 8, 17, 12);
    p.setPen(QPen(QColor(224, 112, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(224, 112, 0));
    p.drawPolygon(QPolygonF({{20.5, 14.5}, {13, 15.5}, {17.5, 8.5}}));
    return pixmap;
}

QPixmap paintBrowseLook(QSize size, bool pressed)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    const int w = size.width();
    const int h = size.height();
    const QColor face(192, 192, 192), light(255, 255, 255), shade(128, 128, 128), dark(0, 0, 0);

    p.fillRect(0, 0, w, h, face);
    // Two-pixel bevel: light above and left when raised, swapped when pressed.
    const QColor outerTopLeft = pressed ? dark : light;
    const QColor innerTopLeft = pressed ? shade : face;
    const QColor outerBottomRight = pressed ? light : dark;
    const QColor innerBottomRight = pressed ? face : shade;
    p.setPen(outerTopLeft);
    // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
    // corners to the bottom and right lines.
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(innerTopLeft);
    p.drawLine(1, 1, w - 3, 1);
    p.drawLine(1, 1, 1, h - 3);
    p.setPen(outerBottomRight);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(innerBottomRight);
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);

    // An open folder, pushed one pixel down and right while pressed.
    const int shift = pressed ? 1 : 0;
    // The shift comes before the scaling; the other way round it would be scaled too and no longer
    // be one pixel.
    p.translate(shift, shift);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(w / 22.0, h / 22.0);
    p.setPen(QPen(QColor(96, 64, 0), 0.8));
    p.setBrush(QColor(232, 184, 48));
    p.drawPolygon(QPolygonF({{4.5, 7}, {8, 7}, {9.5, 8.5}, {15.5, 8.5}, {15.5, 16}, {4.5, 16}}));
    p.setBrush(QColor(255, 224, 112));
    p.drawPolygon(QPolygonF({{6.5, 10.5}, {18, 10.5}, {15.5, 16}, {4.5, 16}}));
    return pixmap;
}

} // namespace markbench
