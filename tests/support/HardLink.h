// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace inkhold::test {

// A second name for the file, so a save rewrites it in place.
inline bool hardLink(const QString &path, const QString &twin)
{
#ifdef _WIN32
    return CreateHardLinkW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(twin).utf16()),
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), nullptr);
#else
    return ::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()) == 0;
#endif
}

} // namespace inkhold::test
