// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace inkhold::test {

// Makes a file read-only for this process for the object's lifetime. As root,
// permission bits do not stop writes, so the file is made immutable instead.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;
    // False when the file system offers no way to do it here.
    bool active() const { return active_; }

private:
    QString path_;
    bool active_ = false;
#ifndef _WIN32
    bool setImmutable(bool on) const;
    bool immutable_ = false;
#endif
};

// Every file write beyond a few bytes fails, as on a full disk, for the
// object's lifetime.
class DiskFull
{
public:
    // Windows has no limit on one process's file sizes to make a full disk
    // of: there a test asks first and skips.
    static bool available();
    explicit DiskFull(qint64 bytes = 8);
    ~DiskFull();
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

private:
#ifndef _WIN32
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
#endif
};

} // namespace inkhold::test
