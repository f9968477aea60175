// SPDX-License-Identifier: MIT
#pragma once

#include "platform/testing/ScriptedCommonDialog.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace inkhold::test {

// A fresh temporary folder and scripted dialogs for one test function.
class TestSandbox
{
public:
    TestSandbox();
    // Puts back the current folder, which a file chosen in the dialog moves.
    ~TestSandbox();

    QString path(const QString &name) const { return dir.filePath(name); }
    // Writes bytes to a file in the sandbox and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    static QByteArray readFile(const QString &path);
    static QString fixture(const QString &name);

    const QString startFolder;
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedCommonDialog fileDialog;
};

// Titles of top-level windows still visible; a test's cleanup expects none.
QStringList visibleTopLevelWindows();

} // namespace inkhold::test
