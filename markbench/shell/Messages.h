#pragma once

#include "platform/Dialogs.h"

#include <QString>

class QWidget;

namespace markbench {

// A box with an OK button and the workbench's title.
void showMessage(QWidget *parent, const QString &text,
                 platform::MsgIcon icon = platform::MsgIcon::None);
// "Can't open file: " followed by the path, and a box with it.
QString cantOpenText(const QString &path);
void showCantOpen(QWidget *parent, const QString &path);

} // namespace markbench
