// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace markbench;

namespace {

// The list as the settings file holds it, read from its bytes: a second
// QSettings in this process would share, and so refresh, the window's copy.
QStringList storedRecent(const QString &settingsFile)
{
    QStringList paths;
    const QList<QByteArray> lines = inkhold::test::TestSandbox::readFile(settingsFile).split('\n');
    for (const QByteArray &line : lines) {
        static const QRegularExpression entry(QStringLiteral("^Recent([0-3])=(.*)$"));
        const QRegularExpressionMatch match = entry.match(QString::fromUtf8(line).trimmed());
        if (match.hasMatch() && match.captured(1).toInt() == paths.size())
            paths << match.captured(2);
    }
    return paths;
}

QStringList shownRecent(const frmMain &main)
{
    QStringList shown;
    for (const QAction *item : main.mnurecent) {
        if (item->isVisible())
            shown << item->text();
    }
    return shown;
}

// Another running workbench opens the files over the same settings file.
void openInSecondWorkbench(const QString &settingsFile, const QStringList &files)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(INKHOLD_RECENT_FILE_PEER), QStringList{settingsFile} + files);
    QVERIFY(peer.waitForFinished(30000));
    QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(peer.exitCode(), 0);
}

} // namespace

// Two workbenches share one recent-file list: each change starts from what
// is stored, so neither loses the other's files.
class SharedRecentFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void eachWorkbenchKeepsTheOthersFiles()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString settingsFile = f.sandbox.path("Inkhold.conf");
        const QString x = f.sandbox.writeFile("x.htm", "x");
        const QString y = f.sandbox.writeFile("y.htm", "y");
        const QString z = f.sandbox.writeFile("z.htm", "z");
        const QString w = f.sandbox.writeFile("w.htm", "w");
        f.open(x);
        openInSecondWorkbench(settingsFile, {y});
        QCOMPARE(storedRecent(settingsFile), (QStringList{y, x}));
        f.open(z);
        QCOMPARE(storedRecent(settingsFile), (QStringList{z, y, x}));
        QCOMPARE(shownRecent(main), (QStringList{z, y, x}));

        // A file the other workbench added is already in the list: opening
        // it here leaves the order alone.
        openInSecondWorkbench(settingsFile, {w});
        f.open(w);
        QCOMPARE(storedRecent(settingsFile), (QStringList{w, z, y, x}));

        // The next refresh, here a new window, shows what the other one stored.
        const QString v = f.sandbox.writeFile("v.htm", "v");
        openInSecondWorkbench(settingsFile, {v});
        main.NewDocumentWindow();
        QCOMPARE(shownRecent(main), (QStringList{v, w, z, y}));
        main.close();
    }
};

QTEST_MAIN(SharedRecentFilesTest)
#include "SharedRecentFilesTest.moc"
