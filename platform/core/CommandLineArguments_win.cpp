// SPDX-License-Identifier: MIT
// Windows passes the command line as UTF-16 text; the argv of main() is that
// text in the ANSI code page, where a character outside it becomes '?' or a
// look-alike ("－x" becomes the option "-x").
#include "platform/core/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

QStringList rawArguments(int, char **)
{
    QStringList arguments;
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return arguments;
}

QList<UndecodableArgument> undecodableArguments(int, char **)
{
    return {};
}

} // namespace platform
