// SPDX-License-Identifier: MIT
// The C runtime's rename() on Windows replaces no file; the wide API does.
#include "platform/core/FileMove.h"
#include "platform/core/WindowsFiles.h"

namespace platform {

FileError moveOver(const QString &from, const QString &to)
{
    if (!MoveFileExW(windows::nativePath(from).c_str(), windows::nativePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {FileErrorKind::System, windows::errorText(GetLastError())};
    return {};
}

} // namespace platform
