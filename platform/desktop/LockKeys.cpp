// SPDX-License-Identifier: MIT
#include "platform/desktop/LockKeys.h"

#include <QGuiApplication>

#ifdef INKHOLD_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace platform {

namespace {

std::optional<unsigned> indicatorState()
{
#ifdef INKHOLD_HAVE_XKB
    // qGuiApp is null before the application object exists, and the interface is null when Qt runs
    // on a platform other than X11.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return std::nullopt;
    unsigned state = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state;
#else
    return std::nullopt;
#endif
}

} // namespace

// Bit 0 of the core keyboard's indicators is Caps Lock, bit 1 Num Lock.
std::optional<bool> capsLockOn()
{
    const auto state = indicatorState();
    // An unknown state stays nullopt, so it can't be mistaken for off. A state of 2 gives false
    // here and true in numLockOn().
    return state ? std::optional<bool>((*state & 1u) != 0) : std::nullopt;
}

std::optional<bool> numLockOn()
{
    const auto state = indicatorState();
    return state ? std::optional<bool>((*state & 2u) != 0) : std::nullopt;
}

} // namespace platform
