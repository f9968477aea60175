// SPDX-License-Identifier: MIT
#include "markbench/shell/Messages.h"

#include "markbench/shell/WorkbenchText.h"

namespace markbench {

// Words the workbench's message boxes and shows them, all through platform::dialogs() with the
// same title. showMessage gives the plain OK box, and askYesNo turns a Yes/No box into a bool for
// the two questions about saved files.
void showMessage(QWidget *parent, const QString &text, platform::MsgIcon icon)
{
    platform::dialogs().messageBox(parent, text, kAppTitle, platform::MsgButtons::Ok, icon);
}

// Kept apart from showCantOpen because refusalMessage needs the text without a box, also for a
// line in a list of refusals.
QString cantOpenText(const QString &path)
{
    return QStringLiteral("Can't open file: ") + path;
}

void showCantOpen(QWidget *parent, const QString &path)
{
    showMessage(parent, cantOpenText(path));
}

// Any answer other than Yes counts as false, so a caller overwrites or restores only on an
// explicit Yes.
static bool askYesNo(QWidget *parent, const QString &text)
{
    return platform::dialogs().messageBox(parent, text, kAppTitle, platform::MsgButtons::YesNo,
                                          platform::MsgIcon::Exclamation) ==
           platform::MsgAnswer::Yes;
}

bool askOverwriteChanged(QWidget *parent, const QString &path)
{
    return askYesNo(parent, QStringLiteral("The file ") + path +
                                QStringLiteral(" was changed by another program.") + CrLf +
                                QStringLiteral("Do you want to overwrite it?"));
}

bool askRestoreUnfinished(QWidget *parent, const QString &path, const QString &copy)
{
    return askYesNo(parent, QStringLiteral("The last save of ") + path +
                                QStringLiteral(" did not finish. Its old text is kept in ") + copy +
                                QStringLiteral(".") + CrLf +
                                QStringLiteral("Do you want to put the old text back? No keeps "
                                               "the file as it is."));
}

} // namespace markbench
