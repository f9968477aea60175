#pragma once

#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestSandbox.h"

#include <QAction>

#include <memory>

// A shown main window over a fresh settings file, with the user's answers
// scripted: what the page tool tests start from.
struct TagStripWorkbench
{
    TagStripWorkbench()
        : settings(platform::SettingsStore::atFile(sandbox.path("Inkhold.conf"))),
          main(std::make_unique<frmMain>(*settings))
    {
        main->show();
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

    inkhold::test::TestSandbox sandbox;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
};
