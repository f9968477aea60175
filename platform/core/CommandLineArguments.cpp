// SPDX-License-Identifier: MIT
// The arguments as the system passes them: bytes, which are text when they are UTF-8.
#include "platform/core/CommandLine.h"

namespace platform {

namespace {

// The bytes as text, each byte that is not part of a UTF-8 character written
// as \xFF.
QString showBytes(const QByteArray &bytes)
{
    QString shown;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The shortest piece from here that is one whole character, if any.
        qsizetype length = 0;
        for (qsizetype n = 1; n <= 4 && i + n <= bytes.size() && length == 0; ++n) {
            const QByteArray piece = bytes.mid(i, n);
            if (QString::fromUtf8(piece).toUtf8() == piece)
                length = n;
        }
        if (length > 0) {
            shown += QString::fromUtf8(bytes.mid(i, length));
            i += length;
        } else {
            shown += QStringLiteral("\\x") +
                     QString::number(uchar(bytes[i]), 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return shown;
}

} // namespace

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QList<UndecodableArgument> undecodableArguments(int argc, char **argv)
{
    QList<UndecodableArgument> undecodable;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString decoded = QString::fromLocal8Bit(bytes);
        if (decoded.toLocal8Bit() != bytes)
            undecodable.append({decoded, showBytes(bytes)});
    }
    return undecodable;
}

} // namespace platform
