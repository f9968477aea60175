// SPDX-License-Identifier: MIT
// Windows passes the command line as UTF-16 text; the argv of main() is that
// text in the ANSI code page, where a character outside it becomes '?' or a
// look-alike ("－x" becomes the option "-x").
#include "platform/core/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <cstring>

namespace platform {

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    // Other arguments than the program's own (a test's) are taken as they are.
    // The C runtime hands main() a copy of its own argv.
    bool own = argc == __argc;
    for (int i = 0; own && i < argc; ++i)
        own = std::strcmp(argv[i], __argv[i]) == 0;
    if (!own) {
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return arguments;
    }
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
