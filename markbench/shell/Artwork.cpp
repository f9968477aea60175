// SPDX-License-Identifier: MIT
#include "markbench/shell/Artwork.h"

#include "markbench/shell/DesktopId.h"
#include "platform/desktop/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// The icons live in a static library, whose resource registration the linker
// would drop unless something calls it; it must be called outside a namespace.
static bool registerIconResources()
{
    Q_INIT_RESOURCE(markbench_icon);
    return true;
}

namespace markbench {

QColor splashPictureLightest()
{
    return QColor(0x1b, 0x50, 0x64);
}

QPixmap splashPicture()
{
    QPixmap picture(300, 150);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Dark enough at its light end for the splash's light grey captions.
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(0x12, 0x2b, 0x4a));
    sky.setColorAt(1, splashPictureLightest());
    p.fillRect(picture.rect(), sky);

    // A quill drawing an angle bracket: writing pages by hand.
    p.setPen(QPen(QColor(0xf2, 0xc1, 0x4e), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(46, 14), QPoint(24, 32), QPoint(46, 50)}));
    p.drawPolyline(QPolygon({QPoint(94, 14), QPoint(116, 32), QPoint(94, 50)}));
    QPainterPath quill;
    quill.moveTo(60, 56);
    quill.cubicTo(64, 32, 76, 14, 86, 6);
    quill.cubicTo(82, 24, 76, 42, 60, 56);
    p.setPen(QPen(QColor(0xe8, 0xee, 0xf2), 1.5));
    p.setBrush(QColor(0xe8, 0xee, 0xf2, 200));
    p.drawPath(quill);

    QFont title(QStringLiteral("Serif"), 17, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0xf7, 0xf7, 0xf7));
    p.drawText(QRect(132, 8, 164, 50), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Markwright Studio"));
    return picture;
}

static QPixmap page(const QColor &fold, const QColor &ink)
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygon({QPoint(6, 2), QPoint(21, 2), QPoint(27, 8), QPoint(27, 30), QPoint(6, 30)}));
    p.setBrush(fold);
    p.drawPolygon(QPolygon({QPoint(21, 2), QPoint(27, 8), QPoint(21, 8)}));
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(13, 13), QPoint(9, 17), QPoint(13, 21)}));
    p.drawPolyline(QPolygon({QPoint(20, 13), QPoint(24, 17), QPoint(20, 21)}));
    return icon;
}

QIcon workbenchIcon()
{
    // The same drawing as the icon installed into the desktop's icon theme.
    static const bool registered = registerIconResources();
    Q_UNUSED(registered);
    return platform::iconFromResourceFolder(QStringLiteral(":/icons/") + kDesktopId);
}

QIcon documentIcon()
{
    // Drawn once: every document window shares the one picture.
    static const QIcon icon(page(QColor(0xcc, 0xcc, 0xcc), QColor(0x55, 0x55, 0x55)));
    return icon;
}

} // namespace markbench
