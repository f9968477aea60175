// SPDX-License-Identifier: MIT
#include "platform/desktop/QtDialogs.h"

#include "platform/desktop/MessageBoxWidth.h"

#include <QColorDialog>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {

// Puts up the program's standard boxes with Qt's own dialogs, each call blocking until the user
// has answered. Qt's results are turned into the program's own terms: a message box button becomes
// a MsgAnswer, a cancelled input box an empty string and a cancelled colour dialog an invalid
// colour.
MsgAnswer QtDialogs::messageBox(QWidget *parent, const QString &text, const QString &title,
                                MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == MsgIcon::Exclamation   ? QMessageBox::Warning
                : icon == MsgIcon::Information ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
    if (buttons == MsgButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // With no Cancel button, Escape counts as No, and Enter declines too unless the user moves
        // to Yes.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    makeRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // Ok boxes end here, as does any result but the three buttons above; the answer then depends
    // on the button set.
    default:
        return buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel
               : buttons == MsgButtons::YesNo     ? MsgAnswer::No
                                                  : MsgAnswer::Ok;
    }
}

QString QtDialogs::inputBox(QWidget *parent, const QString &prompt, const QString &title)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    makeRoomForTitle(box);
    // An empty text that was accepted and a cancel both satisfy isEmpty().
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QColor QtDialogs::chooseColor(QWidget *parent, const QColor &start)
{
    return QColorDialog::getColor(start, parent);
}

int QtDialogs::runModal(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace platform
