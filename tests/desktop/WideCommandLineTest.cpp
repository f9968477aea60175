// SPDX-License-Identifier: MIT
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// File names from outside the ANSI code page, as Windows users have them, on
// the programs' command lines. Windows passes the command line as UTF-16
// text; in the code page a Greek or Japanese letter becomes '?', and a
// full-width hyphen (U+FF0D) becomes '-', so "－x.htm" would read as options.

namespace {

const QString kGreekAndJapanese = QStringLiteral("Ωμέγα 東京.htm");
const QString kFullWidthHyphen = QStringLiteral("\uFF0Dx.htm");

// Where markbench keeps its recent list: the registry on Windows, an INI file
// under XDG_CONFIG_HOME elsewhere.
std::unique_ptr<QSettings> recentList(const QString &configFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(configFolder);
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Inkhold"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(configFolder + "/Inkhold.conf", QSettings::IniFormat);
#endif
}

} // namespace

class WideCommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    // Given by its name in the folder markbench starts in.
    void markbenchOpensTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Greek and Japanese") << kGreekAndJapanese;
        QTest::newRow("a full-width hyphen first") << kFullWidthHyphen;
    }
    void markbenchOpensTheFile()
    {
        QFETCH(QString, name);
        QTemporaryDir sandbox;
        const QDir root(sandbox.path());
        QVERIFY(root.mkpath("config"));
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<P>page</P>") > 0);
        file.close();

        std::unique_ptr<QSettings> stored = recentList(root.filePath("config"));
        // The user's own list comes back afterwards.
        const QString before = stored->value("RecentFiles/Recent0").toString();
        stored->remove("RecentFiles/Recent0");
        stored->sync();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No journal of an unfinished save from elsewhere to offer back first.
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
        environment.insert("HOME", sandbox.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(sandbox.path());
        process.start(QStringLiteral(INKHOLD_MARKBENCH), {name});
        QVERIFY(process.waitForStarted());
        // Each opened file goes to the recent list, which the store writes out.
        QElapsedTimer clock;
        clock.start();
        QString recent;
        while (clock.elapsed() < 30000 && process.state() == QProcess::Running &&
               recent.isEmpty()) {
            QTest::qWait(200);
            stored->sync();
            recent = stored->value("RecentFiles/Recent0").toString();
        }
        const QByteArray error = process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        if (before.isEmpty())
            stored->remove("RecentFiles/Recent0");
        else
            stored->setValue("RecentFiles/Recent0", before);
        QVERIFY2(!recent.isEmpty(), error.constData());
        QCOMPARE(QFileInfo(recent), QFileInfo(file));
    }

    // frame takes no file and ledgerly one folder: the name after those is
    // refused as an argument, not read as options.
    void anArgumentIsNoOption_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("frame") << QStringLiteral(INKHOLD_FRAME) << QStringList{kFullWidthHyphen};
        QTest::newRow("ledgerly") << QStringLiteral(INKHOLD_LEDGERLY)
                                  << QStringList{"tables", kFullWidthHyphen};
    }
    void anArgumentIsNoOption()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QProcess process;
        process.start(program, arguments);
        QVERIFY2(process.waitForFinished(20000), "still running");
        QCOMPARE(process.exitCode(), 2);
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(error.contains("Unexpected argument '"), qPrintable(error));
    }
};

QTEST_MAIN(WideCommandLineTest)
#include "WideCommandLineTest.moc"
