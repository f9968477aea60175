// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace inkhold::test;
using namespace ledgerly;

// Every item of the export window's menus, triggered, with what it did.
class ExportMenusTest : public QObject
{
    Q_OBJECT
private slots:
    // Checked after each row, so a dialog that an item leaves open fails the row of that item.
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("effect");
        // The effect is more than a label: items() compares it with this exact text, and any other
        // wording is checked as if the item closed the window.
        QTest::newRow("mnuSave") << "mnuSave"
                                 << "writes the export file";
        QTest::newRow("mnuClose") << "mnuClose"
                                  << "closes the window";
    }
    void items()
    {
        QFETCH(QString, item);
        QFETCH(QString, effect);
        TestSandbox sandbox;
        writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        const QString output = sandbox.path("export.txt");
        w.txtFileName->setText(output);
        w.show();

        // The table of rows is the whole menu: a new item fails here untried.
        QStringList items;
        // Each entry of the menu bar is taken to open a menu; its items are listed in the order
        // they are shown.
        for (const QAction *menu : w.menuBar()->actions()) {
            for (const QAction *action : menu->menu()->actions())
                items << action->objectName();
        }
        // The order counts as well, and a separator would appear here as an empty name.
        QCOMPARE(items, (QStringList{"mnuSave", "mnuClose"}));

        w.findChild<QAction *>(item)->trigger();
        if (effect == u"writes the export file") {
            QVERIFY(TestSandbox::readFile(output).startsWith("\"PRODUCTID\",\"DESCRIPT\""));
            // A row of the table as well as the header, so an export with captions only does not
            // pass.
            QVERIFY(TestSandbox::readFile(output).contains("\"A-3\",\"Chair\""));
            QVERIFY(sandbox.dialogs.boxes.isEmpty());
            QVERIFY(w.isVisible());
            w.close();
        } else {
            QVERIFY(!w.isVisible());
            // Closing must not save on the way out, although a file name has been filled in.
            QVERIFY(!QFile::exists(output));
        }
    }
};

QTEST_MAIN(ExportMenusTest)
#include "ExportMenusTest.moc"
