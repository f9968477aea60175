// SPDX-License-Identifier: MIT
#include "tests/support/TestSandbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace inkhold::test {

TestSandbox::TestSandbox() : startFolder(QDir::currentPath()) {}

TestSandbox::~TestSandbox()
{
    QDir::setCurrent(startFolder);
}

QString TestSandbox::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString target = path(name);
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return target;
}

QByteArray TestSandbox::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestSandbox::fixture(const QString &name)
{
    return QStringLiteral(INKHOLD_FIXTURES_DIR "/") + name;
}

QStringList visibleTopLevelWindows()
{
    QStringList titles;
    const auto widgets = QApplication::topLevelWidgets();
    for (const QWidget *w : widgets) {
        if (w->isVisible())
            titles << (w->objectName() + u':' + w->windowTitle());
    }
    return titles;
}

} // namespace inkhold::test
