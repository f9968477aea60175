/*
 * Reads and writes whole files as bytes and converts text between line end styles. The file
 * functions report failure by nullopt or false; those that take an error pointer put the reason
 * there unless it is null. For a round trip, detectLineEnd has to see the text before
 * normalizeLineEnds removes its CRs, and applyLineEnd then puts the detected style back.
 */
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

std::optional<QByteArray> readFileBytes(const QString &path, QString *error)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("Is a directory");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading broke off, so just error() tells a cut-off
    // file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// An empty file gives 0, a missing one or a folder gives nullopt.
std::optional<qint64> fileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    return info.size();
}

// QSaveFile collects the bytes in a temporary file, so the old file stays as it was until
// commit().
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("Is a directory"));
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk) shows in write()'s result;
    // a buffered flush can lose it and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            // Taken first because cancelWriting() sets an error of its own.
            const QString why = file.errorString();
            file.cancelWriting();
            return fail(why);
        }
        written += n;
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// CR, LF and CRLF each end one line, and a line end at the very end adds no empty line:
// "a\r\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

// The last line gets its CRLF too; the 2 added per line reserves room for it.
QString joinLinesCrLf(const QStringList &lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString &line : lines) {
        out += line;
        out += kCrLf;
    }
    return out;
}

// Text with no line end, or with any CR in it, counts as CrLf.
LineEnd detectLineEnd(QStringView text)
{
    return text.contains(u'\n') && !text.contains(u'\r') ? LineEnd::Lf : LineEnd::CrLf;
}

// "a\r\nb\rc" becomes "a\nb\nc".
QString normalizeLineEnds(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Expects bare LFs: a CRLF already in the text would come out as CR CR LF.
QString applyLineEnd(const QString &lfText, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::Lf)
        return lfText;
    QString out = lfText;
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

} // namespace platform
