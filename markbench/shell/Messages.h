// SPDX-License-Identifier: MIT
#pragma once

#include "platform/desktop/Dialogs.h"

#include <QString>

class QWidget;

namespace markbench {

// A box with an OK button and the workbench's title.
void showMessage(QWidget *parent, const QString &text,
                 platform::MsgIcon icon = platform::MsgIcon::None);
// "Can't open file: " followed by the path, and a box with it.
QString cantOpenText(const QString &path);
void showCantOpen(QWidget *parent, const QString &path);
// Asks whether to write over a file another program changed since it was read
// or saved (Yes/No, No the default); true for Yes.
bool askOverwriteChanged(QWidget *parent, const QString &path);
// Asks whether to put back the old text of a file whose last save did not
// finish, naming where the copy of it is; true for Yes.
bool askRestoreUnfinished(QWidget *parent, const QString &path, const QString &copy);

} // namespace markbench
