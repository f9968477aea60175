/*
 * Passes dialogs() and setDialogs() on to one Replaceable service, with QtDialogs as the
 * implementation named for it.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"
#include "platform/Replaceable.h"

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
