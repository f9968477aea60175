#include "markbench/shell/Document.h"

#include "markbench/shell/WorkbenchText.h"
#include "platform/FileSave.h"

namespace markbench {

DocumentFile decodeDocumentFile(const QByteArray &bytes)
{
    platform::DecodedText decoded = platform::decodeText(bytes);
    DocumentFile file;
    file.lineEnd = platform::detectLineEnd(decoded.text);
    file.format = decoded.format;
    file.text = std::move(decoded.text);
    return file;
}

void Document::adoptFormat(const DocumentFile &file)
{
    textFormat_ = file.format;
    lineEnd_ = file.lineEnd;
}

void Document::setFile(const QString &path)
{
    slot_.changed = false;
    slot_.fileName = path.toUpper();
    slot_.path = path;
}

bool Document::save(const QString &path, const QString &text, QString *error)
{
    const QByteArray bytes = platform::encodeText(text + CrLf, textFormat_);
    platform::FileStamp written;
    const platform::FileError failure = platform::saveFile(path, bytes, &written);
    if (failure.failed()) {
        if (error)
            *error = failure.text;
        return false;
    }
    setFile(path);
    stamp_ = written;
    return true;
}

bool Document::changedOnDisk() const
{
    if (!stamp_ || slot_.path.isEmpty())
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(slot_.path);
    return now && *now != *stamp_;
}

} // namespace markbench
