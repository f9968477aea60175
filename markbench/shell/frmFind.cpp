// SPDX-License-Identifier: MIT
#include "markbench/shell/frmFind.h"

#include "markbench/shell/CenterForm.h"
#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/FindNext.h"
#include "markbench/shell/frmDoc.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace markbench {

// Builds and runs the Find dialog over a search state that belongs to the host, so the last search
// outlives the dialog. showFor reuses the dialog that of() finds or makes a new one, then fills it
// from the selection or, failing that, the last search text. Case and direction changes go into
// the state at once, while the text is copied in only on Find or on unloading. FindNext receives
// just the host, so find() must store the text first.
frmFind::frmFind(DocumentHost &host)
    : QDialog(&host.dialogParent(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    // A twip is 1/1440 inch, so at 96 dpi this is 355 by 89 pixels.
    setFixedSize(platform::twipsSize(5325, 1335));
    setFont(platform::formFont());

    Label1 = new QLabel(QStringLiteral("Fi&nd what:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    platform::placeControl(Label1, 120, 180, 885, 255);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    platform::placeControl(Text1, 1080, 120, 2805, 330);
    Label1->setBuddy(Text1);

    chkCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    platform::placeControl(chkCase, 120, 900, 1335, 330);

    Frame1 = new QGroupBox(QStringLiteral("Direction"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeControl(Frame1, 2160, 630, 1725, 615);
    optDirection[0] = new QRadioButton(QStringLiteral("&Up"), Frame1);
    optDirection[0]->setObjectName(QStringLiteral("optDirection(0)"));
    platform::placeControl(optDirection[0], 135, 270, 612, 252);
    optDirection[1] = new QRadioButton(QStringLiteral("&Down"), Frame1);
    optDirection[1]->setObjectName(QStringLiteral("optDirection(1)"));
    platform::placeControl(optDirection[1], 810, 270, 852, 252);
    // Checked before the toggled handlers are connected, so this default does not overwrite a
    // stored upward direction.
    optDirection[1]->setChecked(true);

    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    platform::placeControl(cmdFind, 4050, 120, 1185, 330);
    cmdFind->setDefault(true);

    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    platform::placeControl(cmdcancel, 4050, 540, 1185, 330);

    platform::setTabOrder({Text1, chkCase, optDirection[0], optDirection[1], cmdFind, cmdcancel});

    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdFind->setEnabled(!text.isEmpty()); });
    connect(chkCase, &QCheckBox::toggled, this,
            [this](bool checked) { state().matchCase = checked ? 1 : 0; });
    // The buttons share a parent and exclude each other, so one click reports twice. Going from Up
    // to Down, button 0 reports false and is ignored, then or before that button 1 reports true
    // and stores 1.
    for (int i = 0; i < 2; ++i) {
        connect(optDirection[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                state().findDirection = i;
        });
    }
    connect(cmdFind, &QPushButton::clicked, this, &frmFind::find);
    connect(cmdcancel, &QPushButton::clicked, this, &frmFind::reject);

    // Load
    CenterForm(*this);
    // Text1 starts empty and textChanged fires only on a change, so the handler alone would leave
    // the button enabled over an empty box.
    cmdFind->setEnabled(false);
    // Any direction other than up searches downward.
    optDirection[state().findDirection == 0 ? 0 : 1]->setChecked(true);
}

frmFind *frmFind::of(const QWidget &main)
{
    const auto dialogs = main.findChildren<frmFind *>(QString(), Qt::FindDirectChildrenOnly);
    for (frmFind *dialog : dialogs) {
        // A rejected dialog stays a child of the main window until its deferred deletion runs, so
        // it must be passed over here.
        if (!dialog->unloaded_)
            return dialog;
    }
    return nullptr;
}

void frmFind::showFor(DocumentHost &host)
{
    frmFind *dialog = of(host.dialogParent());
    if (!dialog)
        dialog = new frmFind(host);
    FindState &state = host.findState();
    QString selected;
    if (const frmDoc *doc = host.activeDocument())
        selected = doc->Text1->selectedRealText();
    dialog->Text1->setText(selected.isEmpty() ? state.findText : selected);
    state.freshSearch = true;
    // Zero needs no step: a new box starts unchecked, and an open one has already written its
    // toggles to the state.
    if (state.matchCase != 0)
        dialog->chkCase->setChecked(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

FindState &frmFind::state() const
{
    return host_.findState();
}

void frmFind::find()
{
    state().findText = Text1->text();
    FindNext(host_);
}

// Cancel, Esc and closing the window all unload the dialog; the find state
// keeps the last search for Find Next and the next opening.
void frmFind::reject()
{
    if (unloaded_)
        return;
    state().findText = Text1->text();
    state().matchCase = chkCase->isChecked() ? 1 : 0;
    // Set before the base call so that anything run by its signals no longer gets this dialog from
    // of(), and a repeated reject returns early.
    unloaded_ = true;
    QDialog::reject();
    // Deferred because the call can come from cmdcancel's clicked signal, and deleting at once
    // would destroy the button while it is still emitting.
    deleteLater();
}

} // namespace markbench
