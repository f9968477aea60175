#include "ledgerly/data/MemoFile.h"

#include <QFile>

#include <cstdlib>
#include <unistd.h>

// Any bytes as a memo file, the first ten of them also as a memo field's block
// number: reading every small block and the field's block stays inside the
// file and within the longest memo.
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
    const auto memo = ledgerly::MemoFile::open(path);
    if (!memo)
        std::abort();
    const auto check = [&](const QByteArray &text) {
        if (text.size() > ledgerly::MemoFile::kLargestMemo || text.size() > bytes.size())
            std::abort();
    };
    check(memo->text(QByteArrayView(bytes).first(std::min<qsizetype>(10, bytes.size()))));
    for (qint64 block = -1; block < 64; ++block)
        check(memo->textAtBlock(block));
    return 0;
}
