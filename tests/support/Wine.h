// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace inkhold::test {

// Whether this Windows program runs under Wine, which the Windows tests run
// under and which differs from Windows where a few of them look.
inline bool underWine()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// The command that starts the Windows build of a test (its path inside that
// build, without ".exe") under Wine, as the Windows test run gives Wine and
// the build; empty when they are not given.
inline QStringList wineLauncher(const QString &testInBuild)
{
    const QString wine = qEnvironmentVariable("WINELOADER");
    const QString build = qEnvironmentVariable("INKHOLD_WINDOWS_BUILD");
    if (wine.isEmpty() || build.isEmpty())
        return {};
    return {wine, build + '/' + testInBuild + ".exe"};
}

// Why a test shared with the Windows build under Wine cannot run here; empty
// when the launcher can start it. The Windows build itself only serves as
// the other side.
inline QString wineAbsence(const QStringList &launcher)
{
#ifdef _WIN32
    Q_UNUSED(launcher);
    return QStringLiteral(
        "the Windows side of a test that this test's Linux build drives under Wine");
#endif
    if (launcher.isEmpty())
        return QStringLiteral("no Wine and Windows build given (make windows-test gives them)");
    if (!QFile::exists(launcher[0]) || !QFile::exists(launcher[1]))
        return QStringLiteral("Wine or the Windows build of this test is absent");
    return {};
}

// A host path as a program under Wine names it: the host's files are drive Z:.
inline QString winePath(const QString &path)
{
    return QStringLiteral("Z:") + path;
}

} // namespace inkhold::test
