// SPDX-License-Identifier: MIT
#include "ledgerly/table/ReversibleWrites.h"

#include "ledgerly/table/TableFile.h"

namespace ledgerly {

using platform::Expected;
using platform::Result;

// Remembers, for each write that gets as far as the file, the bytes it covers and how many were
// written, so that undo() can restore them. Call write() as often as needed, sync() to put the
// bytes on the disk, and undo() if a step fails.
ReversibleWrites::ReversibleWrites(TableFile &file, qint64 sizeBefore)
    : file_(file), sizeBefore_(sizeBefore)
{
}

Result ReversibleWrites::write(qint64 offset, QByteArrayView bytes)
{
    Replaced replaced{offset, 0, QByteArray(bytes.size(), '\0')};
    const Expected<qint64> kept = file_.readSome(offset, replaced.old.data(), bytes.size());
    if (kept.failed())
        return kept.result();
    replaced.old.truncate(kept.value());
    const Result written = file_.writeAt(offset, bytes, &replaced.written);
    replaced_.append(replaced);
    return written;
}

Result ReversibleWrites::sync()
{
    return file_.sync();
}

Result ReversibleWrites::undo()
{
    bool whole = true;
    QString failure;
    const auto keep = [&](const Result &result) {
        if (!result.failed())
            return;
        whole = false;
        failure = result.text();
    };
    // Newest first: where writes overlap, the oldest bytes must be put back last.
    for (auto it = replaced_.crbegin(); it != replaced_.crend(); ++it) {
        // Ten bytes written at 95 of a 100-byte file replaced five: those five go back, and the
        // resize below cuts off the rest.
        const QByteArrayView back =
            QByteArrayView(it->old).first(qsizetype(std::min<qint64>(it->old.size(), it->written)));
        if (!back.isEmpty())
            keep(file_.writeAt(it->offset, back));
    }
    const Expected<qint64> size = file_.size();
    if (size.failed())
        whole = false;
    else if (size.value() > sizeBefore_)
        keep(file_.resize(sizeBefore_));
    if (whole && !replaced_.isEmpty())
        keep(file_.sync());
    replaced_.clear();
    if (!whole)
        return Result::failure(failure.isEmpty() ? size.text() : failure);
    return {};
}

} // namespace ledgerly
