// SPDX-License-Identifier: MIT
#include "ledgerly/table/ReversibleWrites.h"

#include "ledgerly/table/TableFile.h"

namespace ledgerly {

ReversibleWrites::ReversibleWrites(TableFile &file, qint64 sizeBefore)
    : file_(file), sizeBefore_(sizeBefore)
{
}

bool ReversibleWrites::write(qint64 offset, QByteArrayView bytes, QString *error)
{
    Replaced replaced{offset, 0, QByteArray(bytes.size(), '\0')};
    const qint64 kept = file_.readSome(offset, replaced.old.data(), bytes.size(), error);
    if (kept < 0)
        return false;
    replaced.old.truncate(kept);
    replaced.written = file_.writeAt(offset, bytes, error);
    replaced_.append(replaced);
    return replaced.written == bytes.size();
}

bool ReversibleWrites::sync(QString *error)
{
    return file_.sync(error);
}

bool ReversibleWrites::undo(QString *error)
{
    bool whole = true;
    QString failure;
    for (auto it = replaced_.crbegin(); it != replaced_.crend(); ++it) {
        const QByteArrayView back =
            QByteArrayView(it->old).first(qsizetype(std::min<qint64>(it->old.size(), it->written)));
        if (!back.isEmpty() && file_.writeAt(it->offset, back, &failure) != back.size())
            whole = false;
    }
    QString sizeError;
    const qint64 size = file_.size(&sizeError);
    if (size < 0 || (size > sizeBefore_ && !file_.resize(sizeBefore_, &failure)))
        whole = false;
    if (whole && !replaced_.isEmpty() && !file_.sync(&failure))
        whole = false;
    replaced_.clear();
    if (!whole && error)
        *error = failure.isEmpty() ? sizeError : failure;
    return whole;
}

} // namespace ledgerly
