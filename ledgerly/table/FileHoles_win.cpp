// SPDX-License-Identifier: MIT
// The Windows side of FileHoles.h: the file system's list of allocated ranges
// of a sparse file.
#include "ledgerly/table/FileHoles.h"

#include <algorithm>
#include <io.h>
#include <windows.h>
#include <winioctl.h>

namespace ledgerly {

qint64 nextStoredByte(int fd, qint64 from, qint64 size)
{
    if (fd < 0 || from >= size)
        return from;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION info{};
    // Only a sparse file has holes; the query costs a call into the file system.
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_SPARSE_FILE))
        return from;
    FILE_ALLOCATED_RANGE_BUFFER query{};
    query.FileOffset.QuadPart = from;
    query.Length.QuadPart = size - from;
    FILE_ALLOCATED_RANGE_BUFFER first{};
    DWORD got = 0;
    // One range is enough: the first one stored at or after from.
    if (!DeviceIoControl(handle, FSCTL_QUERY_ALLOCATED_RANGES, &query, sizeof query, &first,
                         sizeof first, &got, nullptr) &&
        GetLastError() != ERROR_MORE_DATA)
        return from;
    if (got < sizeof first)
        return size;
    return std::max(from, qint64(first.FileOffset.QuadPart));
}

} // namespace ledgerly
