// SPDX-License-Identifier: MIT
#include "platform/core/Replaceable.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/QtDialogs.h"

// The accessor lives apart from the interface's unit, so the interface never
// includes the implementation that includes it.
namespace platform {

using DialogsService = Replaceable<Dialogs, QtDialogs>;

Dialogs &dialogs()
{
    return DialogsService::current();
}

void setDialogs(Dialogs *replacement)
{
    DialogsService::replace(replacement);
}

} // namespace platform
