// SPDX-License-Identifier: MIT
#include "platform/desktop/FormFontFallback.h"
#include "platform/desktop/FormControls.h"
#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace inkhold::test;

namespace {

// Loads the fonts of the folder at arguments[0] as a program does at its
// start, and tells the parent whether it loaded none ('n'), or some that the
// forms then draw in ('u'), or some the forms still do without ('x').
INKHOLD_CHILD_JOB(loadTheStandIn)
{
    const QStringList added = platform::loadFormFontFallback(arguments[0]);
    const QFontInfo drawn(platform::formFont());
    std::fprintf(stderr, "added [%s]; the forms get %s %d\n", qPrintable(added.join(", ")),
                 qPrintable(drawn.family()), drawn.style());
    return toParent(added.isEmpty() ? 'n' : added.contains(drawn.family()) ? 'u' : 'x') ? 0 : 1;
}

} // namespace

class FormFontFallbackTest : public QObject
{
    Q_OBJECT
private slots:
    void theStandInIsLoadedWhereTheSystemHasNoFace_data()
    {
        QTest::addColumn<bool>("systemHasAFace");
        QTest::addColumn<char>("loaded");
        QTest::newRow("the system has a face") << true << 'n';
        QTest::newRow("the system has neither") << false << 'u';
    }
    void theStandInIsLoadedWhereTheSystemHasNoFace()
    {
        QFETCH(bool, systemHasAFace);
        QFETCH(char, loaded);
#ifdef Q_OS_WIN
        if (!systemHasAFace && QGuiApplication::platformName() != "offscreen")
            QSKIP("only the offscreen plugin's fonts can be narrowed for one process here");
#endif
        QTemporaryDir sandbox;
        const QDir root(sandbox.path());
        QVERIFY(root.mkpath("stand-in") && root.mkpath("system"));
        const QString dejavu = QStringLiteral(INKHOLD_DEJAVU_DIR);
        for (const char *name : {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"})
            QVERIFY(QFile::copy(dejavu + '/' + name, root.filePath("stand-in/") + name));
        // A system with one face only, neither the forms' nor the stand-in.
        QVERIFY(QFile::copy(dejavu + "/DejaVuSerif.ttf", root.filePath("system/DejaVuSerif.ttf")));
        QFile config(root.filePath("fonts.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<fontconfig><dir>" + QFile::encodeName(root.filePath("system")) +
                     "</dir><cachedir>" + QFile::encodeName(root.filePath("cache")) +
                     "</cachedir></fontconfig>\n");
        config.close();
        if (!systemHasAFace) {
            // fontconfig's fonts on Linux, the offscreen plugin's folder on Windows.
            qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
            qputenv("QT_QPA_FONTDIR", QFile::encodeName(root.filePath("system")));
        }
        ChildProcess program("loadTheStandIn", {root.filePath("stand-in")});
        qunsetenv("FONTCONFIG_FILE");
        qunsetenv("QT_QPA_FONTDIR");
        QCOMPARE(program.receive(), loaded);
        QCOMPARE(program.wait(), 0);
    }
};

QTEST_MAIN(FormFontFallbackTest)
#include "FormFontFallbackTest.moc"
