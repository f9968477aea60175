// SPDX-License-Identifier: MIT
#pragma once

#include "platform/desktop/Dialogs.h"

namespace platform {

// Implements the Dialogs interface with real Qt dialogs; it adds no state of its own, and each
// call blocks until its box is closed.
class QtDialogs : public Dialogs
{
public:
    MsgAnswer messageBox(QWidget *parent, const QString &text, const QString &title,
                         MsgButtons buttons, MsgIcon icon) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title) override;
    QColor chooseColor(QWidget *parent, const QColor &start) override;
    int runModal(QDialog &dialog) override;
};

} // namespace platform
