#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace platform {

namespace {
Dialogs *installed = nullptr;
}

Dialogs &dialogs()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

void setDialogs(Dialogs *replacement)
{
    installed = replacement;
}

} // namespace platform
