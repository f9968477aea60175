// SPDX-License-Identifier: MIT
#include "ledgerly/table/MemoFile.h"

#include <QFile>

#include <cstdlib>
#include <unistd.h>

// Any bytes as a memo file of either layout, the first ten of them also as a
// memo field's block number (the first four as FoxPro's binary one): reading every small block and
// the field's block stays inside the file and within the longest memo.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/inkhold-fuzz-%1.dbt").arg(getpid());
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    // The first byte's lowest bit picks the layout: dBASE or FoxPro.
    const auto kind = size > 0 && (data[0] & 1) ? ledgerly::MemoFile::Kind::FoxPro
                                                : ledgerly::MemoFile::Kind::Dbase;
    const auto memo = ledgerly::MemoFile::open(path, kind);
    if (!memo)
        std::abort();
    const auto check = [&](const QByteArray &text) {
        if (text.size() > ledgerly::MemoFile::kLargestMemo || text.size() > bytes.size())
            std::abort();
    };
    check(memo->text(QByteArrayView(bytes).first(std::min<qsizetype>(10, bytes.size()))));
    check(memo->text(QByteArrayView(bytes).first(std::min<qsizetype>(4, bytes.size()))));
    for (qint64 block = -1; block < 64; ++block)
        check(memo->textAtBlock(block));
    return 0;
}
