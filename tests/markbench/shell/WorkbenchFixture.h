#pragma once

#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestSandbox.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

// A main window over a fresh settings file, with the user's answers scripted.
struct WorkbenchFixture
{
    WorkbenchFixture()
        : settings(platform::SettingsStore::atFile(sandbox.path("Inkhold.conf")))
    {
    }

    frmMain &start()
    {
        main = std::make_unique<frmMain>(*settings);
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

    static QAction *item(frmDoc *doc, const char *name)
    {
        return doc->findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    frmDoc *doc(int slot) const { return main->documentWindow(slot); }

    // Opens a file through File > Open with the scripted dialog choosing it.
    frmDoc *open(const QString &path)
    {
        sandbox.fileDialog.queuePath(path);
        mainItem("mnuOpen")->trigger();
        frmDoc *active = main->activeDocument();
        return active;
    }

    inkhold::test::TestSandbox sandbox;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
};
