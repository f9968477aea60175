// SPDX-License-Identifier: MIT
#include "platform/desktop/CommonDialog.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString CommonDialog::fileTitle() const
{
    return QFileInfo(fileName_).fileName();
}

QString CommonDialog::startFolder() const
{
    return initDir_.isEmpty() ? QDir::currentPath() : initDir_;
}

bool CommonDialog::showOpen(QWidget *parent)
{
    return show(Mode::Open, parent);
}

bool CommonDialog::showSave(QWidget *parent)
{
    return show(Mode::Save, parent);
}

bool CommonDialog::show(Mode mode, QWidget *parent)
{
    const QString chosen = ask(mode, parent);
    if (chosen.isEmpty())
        return false;
    fileName_ = chosen;
    // As the file dialog of the desktop these programs come from does: the
    // next dialog, relative names and the stored working folder follow the
    // folder the user chose in.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return true;
}

QStringList CommonDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return result;
}

} // namespace platform
