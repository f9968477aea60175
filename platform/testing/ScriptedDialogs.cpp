// SPDX-License-Identifier: MIT
#include "platform/testing/ScriptedDialogs.h"

#include <QDialog>

namespace platform {

// Answers boxes from queues instead of showing them, recording each request first; only a modal
// dialog with a queued handler is really shown. The constructor makes this object the current
// Dialogs and the destructor passes null, so one installed earlier is not put back here.
ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(nullptr);
}

MsgAnswer ScriptedDialogs::messageBox(QWidget *, const QString &text, const QString &title,
                                      MsgButtons buttons, MsgIcon icon)
{
    boxes.append({text, title, buttons, icon});
    if (!answers_.isEmpty())
        return answers_.dequeue();
    return buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel
           : buttons == MsgButtons::YesNo     ? MsgAnswer::No
                                              : MsgAnswer::Ok;
}

QString ScriptedDialogs::inputBox(QWidget *, const QString &prompt, const QString &title)
{
    inputs.append({prompt, title});
    return inputTexts_.isEmpty() ? QString() : inputTexts_.dequeue();
}

QColor ScriptedDialogs::chooseColor(QWidget *, const QColor &start)
{
    colorStarts.append(start);
    return colors_.isEmpty() ? QColor() : colors_.dequeue();
}

int ScriptedDialogs::runModal(QDialog &dialog)
{
    modalDialogs.append(dialog.objectName());
    // Clears a result left from earlier use, so a dialog the handler merely hides reports
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    if (handlers_.isEmpty())
        return QDialog::Rejected;
    // Taken off the queue before it runs, so a modal dialog opened from within the handler gets
    // the next one.
    const ModalHandler handler = handlers_.dequeue();
    dialog.show();
    handler(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace platform
