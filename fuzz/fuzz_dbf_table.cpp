// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/TableRecordSet.h"

#include <QFile>

#include <cstdlib>
#include <unistd.h>

// Any bytes as a table file: it opens or is refused, and every record of what
// opens can be read through the record set, forwards and backwards, without
// the file being changed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/inkhold-fuzz-%1.dbf").arg(getpid());
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    {
        ledgerly::DbfTable::Opened opened = ledgerly::DbfTable::open(path, true);
        if (opened.table) {
            ledgerly::TableRecordSet records(*opened.table, QStringLiteral("Ledgerly"));
            const int fields = int(records.fields().size());
            qint64 seen = 0;
            for (records.moveFirst(); !records.eof() && seen < 10000; records.moveNext(), ++seen) {
                for (int f = 0; f < fields; ++f)
                    records.value(f);
                records.rawRecord();
            }
            for (records.moveLast(); !records.bof() && seen > 0; records.movePrevious(), --seen)
                records.value(0);
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
        std::abort();
    return 0;
}
