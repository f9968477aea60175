// SPDX-License-Identifier: MIT
#include "frame/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <initializer_list>

namespace frame {

namespace {

// Paints the launcher's picture in code. launcherPicture makes the pixmap and drawLauncher fills
// it through a Sketch, a thin layer over QPainter that turns corner coordinates into filled
// shapes. Nothing is erased, so the order of calls is the stacking order: background, weave,
// discs, browser window, thread, needle. browserWindow returns the divider's x, and the thread's
// two curves are built to meet there. Coordinates are logical pixels of a 242 by 245 area; the
// pixmap's device pixel ratio does the scaling.
const QColor kNavy(0x1f, 0x3a, 0x5f);
const QColor kTeal(0x2f, 0x8f, 0x9d);
const QColor kPaleTeal(0xd5, 0xee, 0xf0);
const QColor kPaper(0xfd, 0xfc, 0xf8);
const QColor kInk(0x9a, 0xa7, 0xb5);
const QColor kThread(0xd9, 0x57, 0x2b);
const QColor kGold(0xe9, 0xb4, 0x4c);

QColor withAlpha(QColor color, qreal alpha)
{
    // The colour is a by-value copy, so the shared constants keep their own alpha.
    color.setAlphaF(float(alpha));
    return color;
}

// Shapes in the picture's own pixels, corners given as left, top, right, bottom.
class Sketch
{
public:
    explicit Sketch(QPainter &painter) : p_(painter)
    {
        // Both settings last as long as the painter: shapes are filled without an outline, and
        // only stroke() brings in a pen.
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setPen(Qt::NoPen);
    }

    void background(qreal width, qreal height, const QColor &top, const QColor &bottom)
    {
        // The gradient runs between the centres of the first and last pixel rows, 0.5 to 244.5 for
        // a height of 245, so those rows get the two end colours.
        QLinearGradient gradient(0, 0.5, 0, height - 0.5);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        p_.fillRect(QRectF(0, 0, width, height), gradient);
    }
    void rect(qreal x0, qreal y0, qreal x1, qreal y1, const QColor &color, qreal alpha = 1,
              qreal radius = 0)
    {
        p_.setBrush(withAlpha(color, alpha));
        p_.drawRoundedRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), radius, radius);
    }
    void circle(qreal cx, qreal cy, qreal r, const QColor &color, qreal alpha = 1)
    {
        p_.setBrush(withAlpha(color, alpha));
        p_.drawEllipse(QPointF(cx, cy), r, r);
    }
    void polygon(const QPolygonF &points, const QColor &color)
    {
        p_.setBrush(color);
        p_.drawPolygon(points);
    }
    // A line of the given width with round ends.
    void stroke(const QPolygonF &points, qreal width, const QColor &color)
    {
        // Restoring afterwards brings back the no-pen state; without it, later shapes would get
        // this line as their outline.
        p_.save();
        p_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(points);
        p_.restore();
    }

private:
    QPainter &p_;
};

// Samples a cubic Bézier curve at steps + 1 points, both ends included: t = 0 gives p0 and t = 1
// gives p3. Halfway, at k = 20 of 40, the weights are 1/8, 3/8, 3/8 and 1/8. steps must be above
// zero, as it is the divisor.
QPolygonF bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int steps = 40)
{
    QPolygonF points;
    for (int k = 0; k <= steps; ++k) {
        const qreal t = qreal(k) / steps;
        const qreal u = 1 - t;
        points << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    return points;
}

// A basket weave: warp and weft bands crossing over and under in turn.
void weave(Sketch &s, qreal width, int top, int bottom)
{
    constexpr int kPitch = 12;
    constexpr int kBand = 6;
    const QColor warp(0x8f, 0xb2, 0xd2);
    const QColor weft(0xd2, 0xb4, 0x8c);
    // The limit keeps a whole band above the bottom: for 150 to 204 the bands start at 153, 165,
    // 177 and 189, and the last ends at 195.
    for (int y = top + 3; y < bottom - kBand; y += kPitch)
        s.rect(0, y, width, y + kBand, weft, 0.45);
    for (int x = 3; x < width; x += kPitch)
        s.rect(x, top, x + kBand, bottom, warp, 0.45);
    // Where the weft passes over, it is drawn again across the warp.
    int row = 0;
    // Steps exactly as the first loop does, so the patches land on the weft bands already drawn.
    // An even row + column puts the weft on top, which makes a checkerboard of crossings.
    for (int y = top + 3; y < bottom - kBand; y += kPitch, ++row) {
        int column = 0;
        for (int x = 3; x < width; x += kPitch, ++column) {
            if ((row + column) % 2 == 0)
                s.rect(x - 0.5, y, x + kBand + 0.5, y + kBand, weft, 0.75);
        }
    }
}

// A browser window showing a frameset split at the given share; returns the
// divider's x.
qreal browserWindow(Sketch &s, qreal x0, qreal y0, qreal x1, qreal y1, qreal split)
{
    s.rect(x0 + 3, y0 + 4, x1 + 3, y1 + 4, kNavy, 0.18, 5); // shadow
    s.rect(x0, y0, x1, y1, kNavy, 1, 5);
    s.rect(x0 + 3, y0 + 16, x1 - 3, y1 - 3, kPaper, 1, 2);
    const QColor lights[] = {QColor(0xe0, 0x6c, 0x5a), QColor(0xe9, 0xb4, 0x4c),
                             QColor(0x6c, 0xbf, 0x84)};
    for (int k = 0; k < 3; ++k)
        s.circle(x0 + 10 + k * 10, y0 + 8, 3, lights[k]);
    s.rect(x0 + 44, y0 + 5, x1 - 10, y0 + 11, kPaper, 0.35, 3);

    // The share applies to the width inside the 3-pixel borders: from 28 to 214 at 0.36 the
    // divider is at 31 + 180 * 0.36 = 95.8.
    const qreal divider = x0 + 3 + (x1 - x0 - 6) * split;
    // The left frame: a list of links.
    s.rect(x0 + 3, y0 + 16, divider - 2, y1 - 3, kPaleTeal);
    // Link lengths repeat in threes, 0, 6 and 12 pixels short. A link that would come within 8
    // pixels of the window's bottom ends the list.
    for (int k = 0; k < 6; ++k) {
        const qreal y = y0 + 26 + k * 15;
        if (y + 5 > y1 - 8)
            break;
        s.circle(x0 + 11, y + 2.5, 2.2, kTeal);
        s.rect(x0 + 17, y, divider - 8 - (k % 3) * 6, y + 5, kTeal, 0.75, 2.5);
    }
    // The right frame: a heading, a picture and lines of text.
    const qreal left = divider + 8;
    s.rect(left, y0 + 24, x1 - 22, y0 + 32, kNavy, 0.85, 3);
    s.rect(left, y0 + 40, left + 34, y0 + 66, QColor(0xa8, 0xd5, 0xb8), 1, 2);
    s.polygon({QPointF(left + 2, y0 + 64), QPointF(left + 14, y0 + 50), QPointF(left + 22, y0 + 58),
               QPointF(left + 27, y0 + 53), QPointF(left + 33, y0 + 64)},
              QColor(0x4f, 0x9a, 0x6a));
    s.circle(left + 26, y0 + 46, 3, kGold);
    for (int k = 0; k < 3; ++k) {
        const qreal y = y0 + 42 + k * 9;
        // The comparison counts as 0 or 1, so only the third line is 16 pixels shorter.
        s.rect(left + 40, y, x1 - 12 - (k == 2) * 16, y + 4, kInk, 1, 2);
    }
    for (int k = 0; k < 4; ++k) {
        const qreal y = y0 + 74 + k * 9;
        if (y + 4 > y1 - 8)
            break;
        s.rect(left, y, x1 - 12 - (k % 2) * 20, y + 4, kInk, 1, 2);
    }
    // The divider the user drags, with its grip.
    const qreal middle = (y0 + y1) / 2;
    // Drawn after both frames so that the bar and its grip lie over their contents.
    s.rect(divider - 2, y0 + 16, divider + 2, y1 - 3, kNavy);
    s.rect(divider - 5, middle - 10, divider + 5, middle + 10, kGold, 1, 3);
    for (int k : {-5, 0, 5})
        s.rect(divider - 3, middle + k - 0.7, divider + 3, middle + k + 0.7, kNavy);
    return divider;
}

// A sewing needle from its eye to its tip.
void needle(Sketch &s, QPointF tip, QPointF eye)
{
    // A unit vector from eye to tip, so the two points must differ. For (220, 178) to (238, 160)
    // it is about (0.71, -0.71), and across is the same direction turned a quarter and made 2.2
    // long, half the needle's width.
    const QPointF along = (tip - eye) / std::hypot(tip.x() - eye.x(), tip.y() - eye.y());
    const QPointF across(-along.y() * 2.2, along.x() * 2.2);
    s.polygon({eye + across, tip, eye - across, eye - along * 3 - across, eye - along * 3 + across},
              QColor(0x8c, 0x96, 0xa3));
    // The pale slot of the eye, from 1 to 5 pixels towards the tip.
    s.stroke({eye + along, eye + along * 5}, 1.2, kPaper);
}

void drawLauncher(QPainter &painter)
{
    constexpr qreal kWidth = 242;
    Sketch s(painter);
    s.background(kWidth, 245, QColor(0xd7, 0xe7, 0xf5), QColor(0xf3, 0xee, 0xe2));
    weave(s, kWidth, 150, 204);
    s.circle(222, 14, 22, kGold, 0.30);
    s.circle(222, 14, 14, kGold, 0.55);
    // Comes after the weave because the window's shadow reaches y = 154, over the weave's top edge
    // at 150.
    const qreal divider = browserWindow(s, 28, 18, 214, 150, 0.36);
    // A thread stitched in and out of the frameset, ending at its needle.
    const QPolygonF thread = bezier({4, 184}, {40, 150}, {70, 200}, {divider, 172}) +
                             bezier({divider, 172}, {150, 146}, {176, 206}, {222, 176});
    s.stroke(thread, 2.6, kThread);
    // Each stitch mark takes its height from the sampled point nearest in x, which saves solving
    // the curve for x.
    for (qreal x : {26, 60, 136, 190}) {
        QPointF nearest = thread.first();
        for (const QPointF &point : thread) {
            if (std::abs(point.x() - x) < std::abs(nearest.x() - x))
                nearest = point;
        }
        s.circle(x, nearest.y(), 2.0, kPaper, 0.9);
    }
    // The thread's end at (222, 176) is about 2.8 pixels from the eye towards the tip, so it meets
    // the slot.
    needle(s, {238, 160}, {220, 178});
}

} // namespace

QPixmap launcherPicture(qreal devicePixelRatio)
{
    // The size is rounded to whole device pixels: a ratio of 1.5 gives 363 by 368.
    QPixmap picture(QSize(242, 245) * devicePixelRatio);
    // Must be set before the painter is opened, so that drawing uses the logical size at any
    // ratio.
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's pixels are undefined, and rounding can leave an edge slightly beyond the
    // background's rectangle.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawLauncher(painter);
    return picture;
}

} // namespace frame
