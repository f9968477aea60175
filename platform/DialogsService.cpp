#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "platform/Replaceable.h"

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
