#include "markbench/shell/Messages.h"

#include "markbench/shell/OpenableFile.h"
#include "markbench/shell/WorkbenchText.h"

namespace markbench {

void showMessage(QWidget *parent, const QString &text, platform::MsgIcon icon)
{
    platform::dialogs().messageBox(parent, text, kAppTitle, platform::MsgButtons::Ok, icon);
}

void showCantOpen(QWidget *parent, const QString &path)
{
    showMessage(parent, refusalMessage(OpenRefusal::CantOpen, path));
}

} // namespace markbench
