// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/TitleBarIconStyle.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WorkbenchTools.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

// The main window as the program builds it (with the Tools menu the test
// links, see WorkbenchTools.h), over a fresh settings file, with the user's
// answers scripted.
struct WorkbenchFixture
{
    WorkbenchFixture() : settings(platform::SettingsStore::atFile(sandbox.path("Inkhold.conf"))) {}

    markbench::frmMain &start()
    {
        markbench::TitleBarIconStyle::install();
        main = std::make_unique<markbench::frmMain>(*settings, inkhold::test::workbenchTools());
        main->show();
        // Window shortcuts only reach the active window.
        QApplication::setActiveWindow(main.get());
        if (!QTest::qWaitForWindowActive(main.get()))
            qWarning("main window did not become active");
        return *main;
    }

    QAction *mainItem(const char *name) const
    {
        return main->findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    static QAction *item(markbench::frmDoc *doc, const char *name)
    {
        return doc->findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    markbench::frmDoc *doc(int slot) const { return main->documentWindow(slot); }

    // Opens a file through File > Open with the scripted dialog choosing it.
    markbench::frmDoc *open(const QString &path)
    {
        sandbox.fileDialog.queuePath(path);
        mainItem("mnuOpen")->trigger();
        markbench::frmDoc *active = main->activeDocument();
        return active;
    }

    inkhold::test::TestSandbox sandbox;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<markbench::frmMain> main;
};
