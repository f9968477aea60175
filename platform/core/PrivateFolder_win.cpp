// SPDX-License-Identifier: MIT
// The Windows side of PrivateFolder.h. Windows has no openat: each folder is
// opened by its full name, and every handle of the chain stays open without
// FILE_SHARE_DELETE, so no folder of it can be renamed or swapped once it is
// checked.
#include "platform/core/PrivateFolder.h"
#include "platform/core/WindowsFiles.h"

#include <QDir>

namespace platform {

namespace {

HANDLE openFolder(const QString &path, DWORD flags)
{
    // Write access lets sync() flush the folder.
    return CreateFileW(windows::nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

} // namespace

PrivateFolder::PrivateFolder(const QString &root, const QStringList &below, Missing missing)
{
    const bool create = missing == Missing::Create;
    if (root.isEmpty() || (create && !QDir().mkpath(root)))
        return;
    // The root is the user's own folder, which may itself be a link.
    HANDLE handle = openFolder(root, 0);
    QString path = QDir::cleanPath(root);
    for (const QString &name : below) {
        if (handle == INVALID_HANDLE_VALUE)
            break;
        handles_.push_back(handle);
        path += u'/' + name;
        // A new folder takes the user's profile's permissions.
        if (create && !CreateDirectoryW(windows::nativePath(path).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            handle = INVALID_HANDLE_VALUE;
            break;
        }
        handle = openFolder(path, FILE_FLAG_OPEN_REPARSE_POINT);
        windows::FileIdentity identity;
        if (handle != INVALID_HANDLE_VALUE &&
            (!windows::identityOf(handle, identity) ||
             !(identity.attributes & FILE_ATTRIBUTE_DIRECTORY) ||
             (identity.attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        for (void *held : handles_)
            CloseHandle(held);
        handles_.clear();
        return;
    }
    handles_.push_back(handle);
    path_ = path;
}

PrivateFolder::~PrivateFolder()
{
    for (void *held : handles_)
        CloseHandle(held);
}

bool PrivateFolder::sync() const
{
    return !handles_.empty() && FlushFileBuffers(handles_.back());
}

} // namespace platform
