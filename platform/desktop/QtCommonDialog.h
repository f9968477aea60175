// SPDX-License-Identifier: MIT
#pragma once

#include "platform/desktop/CommonDialog.h"

namespace platform {

// Answers the common dialog's request for a path with a QFileDialog.
class QtCommonDialog : public CommonDialog
{
protected:
    QString ask(Mode mode, QWidget *parent) override;
};

} // namespace platform
