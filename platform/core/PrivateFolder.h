// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// An open folder that only this user can reach: each folder below root is
// created 0700 where missing and refused when it is a symlink, not a folder,
// or owned by someone else, so nobody can plant it or look into it. Used
// through its descriptor (openat), so it cannot be swapped once checked.
// On Windows the folders below root (the user's own profile, private
// already) are refused when they are reparse points (symbolic links,
// junctions) or no folders, and are held open without delete sharing, so
// none of them can be renamed or replaced while the object lives.
class PrivateFolder
{
public:
    // Looking for what is there creates nothing.
    enum class Missing { Create, Skip };
    PrivateFolder(const QString &root, const QStringList &below, Missing missing = Missing::Create);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool isOpen() const { return !path_.isEmpty(); }
#ifdef _WIN32
    // The innermost folder's HANDLE.
    void *handle() const
    {
        return handles_.empty() ? nullptr : handles_.back();
    }
#else
    int fd() const
    {
        return fd_;
    }
#endif
    const QString &path() const
    {
        return path_;
    }
    // Flushes the folder's entries, so a file made or removed in it stays so
    // after a crash.
    bool sync() const;

private:
#ifdef _WIN32
    // Root first, each folder below it after.
    std::vector<void *> handles_;
#else
    int fd_ = -1;
#endif
    QString path_;
};

} // namespace platform
