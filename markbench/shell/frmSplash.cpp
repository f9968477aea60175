// SPDX-License-Identifier: MIT
#include "markbench/shell/frmSplash.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/CenterForm.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/ReadableColor.h"
#include "platform/desktop/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace markbench {

using platform::twipsRect;

// Transparent, in the window's light grey text colour.
static QLabel *greyLabel(QWidget *parent, const QString &text, const QRect &place)
{
    // Qt's parent widget owns the label, so callers may drop the returned pointer.
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

// The timer starts here and not in showEvent, so time between construction and showing counts
// towards the three seconds.
frmSplash::frmSplash(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(platform::twipsSize(4500, 2235));
    setAccessibleName(QStringLiteral("About Markwright Studio"));
    setFont(platform::formFont());
    // The picture is the background whatever the colour scheme; the captions
    // on it are light grey.
    platform::forceBackground(*this, splashPictureLightest(), QColor(0xC0, 0xC0, 0xC0));

    // Off the window's lower edge: it takes the first focus so no visible
    // control shows a focus mark.
    ftrap = new QRadioButton(QStringLiteral("Option1"), this);
    ftrap->setObjectName(QStringLiteral("ftrap"));
    // The top edge, at 2430 twips, is below the window's height of 2235, so the button is wholly
    // clipped yet can still hold the focus.
    platform::placeControl(ftrap, 1890, 2430, 1185, 555);

    lblVersion = greyLabel(this, QStringLiteral("Version 1.0"), twipsRect(180, 990, 1725, 285));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    greyLabel(this, QStringLiteral("By the Inkhold team"), twipsRect(1980, 1740, 2445, 285))
        ->setObjectName(QStringLiteral("lblAuthor"));
    greyLabel(this, QStringLiteral("inkhold.example"), twipsRect(1980, 1980, 2445, 285))
        ->setObjectName(QStringLiteral("lblContact"));

    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    platform::placeControl(Command1, 450, 1800, 1185, 330);
    // Ok and the timer both end in accept(), so the dialog result does not tell which of them
    // closed the window.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);

    setTabOrder(ftrap, Command1);

    // Load
    lblVersion->setText(QStringLiteral("Version ") + QStringLiteral("1.0  ß1"));
    Timer1->start();
    CenterForm(*this);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Stretches the picture over the whole window without keeping its proportions. Qt paints child
    // widgets after their parent, so the captions and the button stay on top.
    p.drawPixmap(rect(), splashPicture());
}

void frmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done at each showing, after the base handler, so the focus starts on the off-window button
    // whichever control had it before.
    ftrap->setFocus();
}

void showAbout(QWidget *parent)
{
    // On the stack, so the window, its controls and its timer are destroyed together when the
    // modal run returns.
    frmSplash splash(parent);
    platform::dialogs().runModal(splash);
}

} // namespace markbench
