#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// An open folder that only this user can reach: each folder below root is
// created 0700 where missing and refused when it is a symlink, not a folder,
// or owned by someone else, so nobody can plant it or look into it. Used
// through its descriptor (openat), so it cannot be swapped once checked.
class PrivateFolder
{
public:
    // Looking for what is there creates nothing.
    enum class Missing { Create, Skip };
    PrivateFolder(const QString &root, const QStringList &below, Missing missing = Missing::Create);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString &path() const { return path_; }
    // Flushes the folder's entries, so a file made or removed in it stays so
    // after a crash.
    bool sync() const;

private:
    int fd_ = -1;
    QString path_;
};

} // namespace platform
