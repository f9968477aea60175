// SPDX-License-Identifier: MIT
#include "markbench/tools/progress/frmStatus.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/CenterForm.h"
#include "markbench/shell/WorkbenchText.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"

#include <QLabel>
#include <QProgressBar>

namespace markbench {

// Sets up a small fixed-size window whose label and bar are its children, so they go when it goes;
// the other methods act on those two or on the window itself. The flags ask for a title bar but no
// close button.
frmStatus::frmStatus(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(kAppTitle);
    setWindowIcon(workbenchIcon());
    setFixedSize(platform::twipsSize(5520, 1125));
    setFont(platform::formFont());

    Label1 = new QLabel(QStringLiteral("Processing"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    platform::placeControl(Label1, 180, 180, 5145, 285);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    platform::placeControl(progress, 180, 540, 5175, 375);
    progress->setRange(0, 100);
    progress->setTextVisible(false);
    progress->setAccessibleName(QStringLiteral("Progress"));

    // Load
    CenterForm(*this);
    // A new QProgressBar stands at -1, one below its minimum, so without this value() would return
    // -1 until the first setValue().
    progress->setValue(0);
}

void frmStatus::showModeless()
{
    // Qt applies a modality change only when the window is next shown, so this comes before
    // show().
    setWindowModality(Qt::NonModal);
    show();
}

void frmStatus::setCaption(const QString &caption)
{
    Label1->setText(caption);
}

void frmStatus::setValue(int percent)
{
    // Not clamped: at 40, a call with 120 leaves 40, not 100.
    if (percent < 0 || percent > 100)
        return;
    progress->setValue(percent);
}

int frmStatus::value() const
{
    return progress->value();
}

void frmStatus::bringToFront()
{
    raise();
    activateWindow();
}

void frmStatus::unload()
{
    hide();
    // Deletion is deferred, so hide() takes the window away first; the pointer must not be used
    // after this call.
    deleteLater();
}

} // namespace markbench
