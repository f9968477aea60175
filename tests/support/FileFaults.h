#pragma once

#include <QString>

#include <sys/resource.h>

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
    bool setImmutable(bool on) const;
    QString path_;
    bool active_ = false;
    bool immutable_ = false;
};

// Every file write beyond a few bytes fails, as on a full disk, for the
// object's lifetime.
class DiskFull
{
public:
    explicit DiskFull(rlim_t bytes = 8);
    ~DiskFull();
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace inkhold::test
