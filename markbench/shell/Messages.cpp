#include "markbench/shell/Messages.h"

#include "markbench/shell/WorkbenchText.h"

namespace markbench {

void showMessage(QWidget *parent, const QString &text, platform::MsgIcon icon)
{
    platform::dialogs().messageBox(parent, text, kAppTitle, platform::MsgButtons::Ok, icon);
}

QString cantOpenText(const QString &path)
{
    return QStringLiteral("Can't open file: ") + path;
}

void showCantOpen(QWidget *parent, const QString &path)
{
    showMessage(parent, cantOpenText(path));
}

} // namespace markbench
