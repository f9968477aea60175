// SPDX-License-Identifier: MIT
#include "platform/core/Replaceable.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/QtCommonDialog.h"

// The accessor lives apart from the interface's unit, so the interface never
// includes the implementation that includes it.
namespace platform {

using CommonDialogService = Replaceable<CommonDialog, QtCommonDialog>;

CommonDialog &commonDialog()
{
    return CommonDialogService::current();
}

void setCommonDialog(CommonDialog *replacement)
{
    CommonDialogService::replace(replacement);
}

} // namespace platform
