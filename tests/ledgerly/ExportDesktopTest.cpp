// SPDX-License-Identifier: MIT
#include "ledgerly/SampleTable.h"
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataGrid.h"
#include "tests/support/FormFit.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/TextContrast.h"

#include <QHeaderView>
#include <QStyle>
#include <QTest>

using namespace inkhold::test;

// Fails with the list of what was found, if anything.
#define expectNone(list)                                                                           \
    do {                                                                                           \
        const QStringList found = (list);                                                          \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u"; ")));                                  \
    } while (false)

namespace {

// Header captions and cell texts of the grid wider than their column, as a
// delegate and a header section leave them room.
QStringList gridTextThatDoesNotFit(const ledgerly::DataGrid &grid)
{
    // One entry for each text that is too wide, so a failure names all of them at once.
    QStringList clipped;
    const QAbstractItemModel *model = grid.model();
    const QHeaderView *header = grid.horizontalHeader();
    const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Qt's styles leave this margin plus one pixel on either side of an item's text.
    const int cellMargin =
        grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QFontMetrics headerMetrics(header->font());
    const QFontMetrics cellMetrics(grid.font());
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = grid.columnWidth(column);
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        // The margin counts on both sides: a caption of 90 pixels with a margin of 4 needs a
        // column of at least 98.
        if (headerMetrics.horizontalAdvance(caption) + 2 * headerMargin > width)
            clipped << u"header "_qs + caption;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            if (cellMetrics.horizontalAdvance(text) + 2 * cellMargin > width)
                clipped << caption + u": "_qs + text;
        }
    }
    return clipped;
}

} // namespace

// How the export window meets a desktop's font, scaling and colour scheme.
class ExportDesktopTest : public QObject
{
    Q_OBJECT
private slots:
    // The table is written anew before each data row and removed after it, because the sandbox is
    // shared by the whole class. The form must be created after this, inside the test.
    void init() { QVERIFY(ledgerly::writeSampleTable(sandbox_.dir.path()).written); }
    void cleanup() { QFile::remove(sandbox_.path("Ledgerly.dbf")); }

    void formKeepsItsLookUnderALargerDesktopFont()
    {
        ledgerly::frmSimpleExport form(sandbox_.dir.path());
        form.show();
        const auto *grid = form.findChild<ledgerly::DataGrid *>("DBGrid1");
        // With an empty grid the fit check would look at the captions alone and pass without
        // measuring a single cell.
        QVERIFY(grid->model()->rowCount() > 0);
        expectNone(captionsThatDoNotFit(form));
        expectNone(gridTextThatDoesNotFit(*grid));

        // Set after the first form has been built and measured, and before the second is created.
        // The first form stays open, and its geometry is read only after the change, so the
        // comparison also catches controls of an open window that move when the font grows.
        LargerDesktopFont larger(1.4);
        ledgerly::frmSimpleExport again(sandbox_.dir.path());
        again.show();
        QCOMPARE(controlGeometries(again), controlGeometries(form));
        expectNone(captionsThatDoNotFit(again));
        const auto *againGrid = again.findChild<ledgerly::DataGrid *>("DBGrid1");
        expectNone(gridTextThatDoesNotFit(*againGrid));
        // Rows must not grow with the font either, or fewer of them would fit in a grid of
        // unchanged size.
        QCOMPARE(againGrid->verticalHeader()->defaultSectionSize(),
                 grid->verticalHeader()->defaultSectionSize());
    }

    void formFitsWhenTheDesktopIsScaled()
    {
        // This same test also runs inside the scaled run. Without the skip, that run would ask for
        // a scaled run of its own.
        if (runningUnderScaling())
            QSKIP("this is the scaled run");
        const platform::Result scaled = passesUnderScaling(2.0);
        QVERIFY2(!scaled.failed(), qPrintable(scaled.text()));
    }

    void textReadsOnLightAndDarkSchemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void textReadsOnLightAndDarkSchemes()
    {
        QFETCH(bool, dark);
        // The scheme is in place before the form is created, so the form picks its colours under
        // it from the start.
        DesktopScheme scheme(dark ? darkScheme() : lightScheme());
        ledgerly::frmSimpleExport form(sandbox_.dir.path());
        expectNone(captionsHardToRead(form));
        // The grid's cells are white with black text whatever the scheme.
        const auto *grid = form.findChild<ledgerly::DataGrid *>("DBGrid1");
        QCOMPARE(grid->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(grid->palette().color(QPalette::Text), QColor(Qt::black));
    }

private:
    // One directory for all tests of the class; only the table in it is renewed.
    TestSandbox sandbox_;
};

QTEST_MAIN(ExportDesktopTest)
#include "ExportDesktopTest.moc"
