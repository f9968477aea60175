// SPDX-License-Identifier: MIT
#include "tests/support/TestSandbox.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace inkhold::test {

// Remembers the current folder at construction and returns to it at the end; a separate helper
// lists the windows still showing.
TestSandbox::TestSandbox() : startFolder(QDir::currentPath()) {}

TestSandbox::~TestSandbox()
{
    // Runs before the base class removes its temporary folder, so the process is no longer inside
    // it.
    QDir::setCurrent(startFolder);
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
