// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"
#include "markbench/tools/jumpstart/frmJump.h"
#include "tests/support/WorkbenchFixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace markbench;

using inkhold::test::TestSandbox;

// A Jump Start value never holds a line break, so a settings file always has
// its nine lines and loads back the settings it was saved from.
class JumpStartLineBreaksTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void lineBreaksBecomeBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // A CR LF pair is one break and gives one blank; in LF CR each character stands alone and
        // gives its own, hence two.
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a b";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a b";
        QTest::newRow("lone LF") << "a\nb"
                                 << "a b";
        QTest::newRow("LF CR is two") << "a\n\rb"
                                      << "a  b";
        // Breaks at the ends become blanks too; singleLine does not trim them away.
        QTest::newRow("at both ends") << "\r\nx\n"
                                      << " x ";
        // Tab and vertical tab are not line breaks here and stay as they are.
        QTest::newRow("none") << "a\tb\x0B"
                              << "a\tb\x0B";
    }
    void lineBreaksBecomeBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(singleLine(text), line);
    }

    void savedValuesStayOnTheirLines()
    {
        JumpStartSettings settings;
        // Written as it stands, this title would add a second TITLE= line to the file.
        settings.title = "Mine\r\nTITLE=Hijacked";
        settings.image = "back.gif\nFOOTER=evil.htm";
        settings.header = "top\r.htm";
        settings.footer = "\n";
        const QByteArray bytes = formatJumpStartSettings(settings);
        // Nine pairs, and also nine of each character, mean that no CR or LF stands outside a
        // pair.
        QCOMPARE(bytes.count("\r\n"), 9);
        QCOMPARE(bytes.count('\n'), 9);
        QCOMPARE(bytes.count('\r'), 9);
        const JumpStartSettings loaded = parseJumpStartSettings(bytes, JumpStartSettings{});
        QCOMPARE(loaded.title, QString("Mine TITLE=Hijacked"));
        QCOMPARE(loaded.image, QString("back.gif FOOTER=evil.htm"));
        QCOMPARE(loaded.header, QString("top .htm"));
        // The lone break turns into a blank, and a value of nothing but that blank loads back
        // empty; the blank inside "top .htm" stays.
        QCOMPARE(loaded.footer, QString());
    }

    // Pasted into the window, saved and loaded again.
    void aPastedLineBreakIsABlank()
    {
        WorkbenchFixture f;
        f.start();
        const QString saved = f.sandbox.path("pasted.jps");
        // Queued twice because the path is asked for twice, once by Save and once by Load.
        f.sandbox.fileDialog.queuePath(saved);
        f.sandbox.fileDialog.queuePath(saved);
        // Has to be set up before mnuJump is triggered, since the dialog is modal and these steps
        // run while it is open.
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto *jump = qobject_cast<frmJump *>(&dialog);
            // A failing check in here returns from the lambda only, not from the test function.
            QVERIFY(jump);
            QTest::keyClicks(jump->txtTitle, "My");
            QGuiApplication::clipboard()->setText("Page\r\nTITLE=Hijacked");
            jump->txtTitle->paste();
            QTest::keyClicks(jump->txtTitle, "!");
            QCOMPARE(jump->txtTitle->text(), QString("MyPage TITLE=Hijacked!"));
            QGuiApplication::clipboard()->setText("foot\n.htm");
            jump->txtFooter->paste();
            QCOMPARE(jump->txtFooter->text(), QString("foot .htm"));
            jump->mnuSave->trigger();
            // The boxes are emptied so that the texts checked after loading can only have come
            // from the file.
            jump->txtTitle->clear();
            jump->txtFooter->clear();
            jump->mnuLoad->trigger();
            QCOMPARE(jump->txtTitle->text(), QString("MyPage TITLE=Hijacked!"));
            QCOMPARE(jump->txtFooter->text(), QString("foot .htm"));
            // Closes the dialog, which lets the trigger() below return.
            QTest::mouseClick(jump->cmdCancel, Qt::LeftButton);
        });
        f.mainItem("mnuJump")->trigger();
        QCOMPARE(TestSandbox::readFile(saved).count("\r\n"), 9);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        f.main->close();
    }
};

QTEST_MAIN(JumpStartLineBreaksTest)
#include "JumpStartLineBreaksTest.moc"
