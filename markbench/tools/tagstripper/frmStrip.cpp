// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/frmStrip.h"

#include "markbench/shell/CenterForm.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/Workbench.h"
#include "markbench/tools/tagstripper/TagStripper.h"
#include "platform/core/TextFile.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/WaitCursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Stands outside the namespace because Q_INIT_RESOURCE declares the resource's init function where
// it is expanded; inside markbench the name would not resolve when linking.
static void initStripResources()
{
    Q_INIT_RESOURCE(strip);
}

namespace markbench {

// CustomizeWindowHint drops the default title bar hints, so the bar asks for a title alone, with
// no close button; Cancel or Escape ends the dialog.
frmStrip::frmStrip(Workbench &workbench)
    : QDialog(&workbench.dialogParent(), Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint |
                                             Qt::MSWindowsFixedSizeDialogHint),
      workbench_(workbench)
{
    // Has to come before the pixmap is loaded: the :/strip path resolves once the resource is
    // registered, which one linked from a static library does not do by itself.
    initStripResources();
    setObjectName(QStringLiteral("frmStrip"));
    setWindowTitle(QStringLiteral("Tag Stripper"));
    // Sizes and places are in twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so 5190 by
    // 2190 comes to 346 by 146 pixels.
    setFixedSize(platform::twipsSize(5190, 2190));
    setFont(platform::formFont());

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/strip/strip_picture.png")));
    platform::placeControl(picture, 120, 120, 480, 480);

    Label1 =
        new QLabel(QStringLiteral("Tag Stripper will remove all HTML tags from a document."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    platform::placeControl(Label1, 720, 120, 4350, 480);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setAccessibleName(QStringLiteral("Input file"));
    platform::placeControl(txtInput, 120, 780, 3750, 315);

    cmdBrowse = new QPushButton(QStringLiteral("Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // Starts 15 twips above the field and is 30 taller, so both share a middle line: 765 + 345/2 =
    // 780 + 315/2 = 937.5.
    platform::placeControl(cmdBrowse, 3960, 765, 1110, 345);

    Check1 = new QCheckBox(QStringLiteral("Include blank lines in output file"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    platform::placeControl(Check1, 120, 1230, 3750, 315);

    cmdStrip = new QPushButton(QStringLiteral("&Strip"), this);
    cmdStrip->setObjectName(QStringLiteral("cmdStrip"));
    platform::placeControl(cmdStrip, 2640, 1710, 1110, 345);
    // Enter in the file name field presses this button, and does nothing while it is disabled.
    cmdStrip->setDefault(true);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    platform::placeControl(cmdCancel, 3960, 1710, 1110, 345);

    platform::setTabOrder({txtInput, cmdBrowse, Check1, cmdStrip, cmdCancel});

    // Fires for typed text and for the setText() in browse() alike. A name of blanks alone counts
    // as empty, though strip() passes the text on untrimmed.
    connect(txtInput, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdStrip->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmStrip::browse);
    connect(cmdStrip, &QPushButton::clicked, this, &frmStrip::strip);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load
    cmdStrip->setEnabled(false);
    txtInput->setFocus();
    CenterForm(*this);
}

// Cancelling the file dialog leaves the field as it was.
void frmStrip::browse()
{
    platform::CommonDialog &cdlg = workbench_.cdlg();
    cdlg.setFilter(QStringLiteral("HTML Files|*.html|HTM Files|*.htm|All Files|*.*"));
    if (cdlg.showOpen(this))
        txtInput->setText(cdlg.fileName());
}

// The file is read and stripped before the dialog goes away, so a name that
// cannot be read leaves the dialog up with its fields for another try and
// opens no window.
void frmStrip::strip()
{
    const QString path = txtInput->text();
    std::optional<QString> text;
    {
        // The block ends the wait cursor before an error message can come up.
        platform::WaitCursor wait;
        // No value means the file could not be read; an empty string is a valid result and still
        // gets its window.
        text = stripTagsFromFile(path, Check1->isChecked());
    }
    if (!text) {
        showCantOpen(this, path);
        return;
    }
    // accept() hides the dialog and sets its result but does not end this method, so the members
    // stay usable below.
    accept();
    platform::WaitCursor wait;
    const int slot = workbench_.NewDocumentWindow();
    // Like appending no line at all, an empty result leaves the new document unchanged.
    if (!text->isEmpty())
        workbench_.setDocumentText(slot, *text);
    // The dialog had the focus last; the user goes on in the result.
    workbench_.showDocument(slot);
}

} // namespace markbench
