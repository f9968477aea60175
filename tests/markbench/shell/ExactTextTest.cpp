#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/TextMarks.h"
#include "tests/support/TestRegistry.h"

using namespace markbench;

using inkhold::test::TestSandbox;

namespace {

QString fromUcs4(std::initializer_list<char32_t> points)
{
    QString text;
    for (const char32_t c : points)
        text += QString::fromUcs4(&c, 1);
    return text;
}

} // namespace

// Characters the text box keeps as its own marks still load and save as they
// were.
class ExactTextTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void marksHideAndComeBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no marks") << QString("plain <P>text</P>\n");
        QTest::newRow("paragraph mark") << fromUcs4({'a', 0x2029, 'b'});
        QTest::newRow("frame marks") << fromUcs4({0xFDD0, 'x', 0xFDD1});
        QTest::newRow("marks beside the first stand-ins")
            << fromUcs4({0xF0000, 0x2029, 0xF0001, 0xFDD0, 0xF0002, 0xFDD1, 0xF0004});
        QTest::newRow("non-characters of plane 15 are skipped")
            << fromUcs4({0xF0000, 0xF0001, 0xF0002, 0xFFFFE, 0x2029});
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + fromUcs4({0x2029});
    }
    void marksHideAndComeBack()
    {
        QFETCH(QString, text);
        const TextMarkStandIns standIns = chooseStandIns(text);
        for (const char32_t c : {standIns.paragraph, standIns.frameStart, standIns.frameEnd}) {
            QVERIFY(c >= 0xF0000);
            QVERIFY((c & 0xFFFE) != 0xFFFE);
            QVERIFY(!text.contains(QString::fromUcs4(&c, 1)));
        }
        const QString shown = hideTextMarks(text, standIns);
        for (const char16_t mark : {u'\x2029', u'\xFDD0', u'\xFDD1'})
            QVERIFY(!shown.contains(QChar(mark)));
        QCOMPARE(restoreTextMarks(shown, standIns), text);
    }

    // Open and Save As, unedited: the exact bytes plus the one CR LF.
    void loadAndSaveKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                           "b\r\nc");
        QTest::newRow("frame marks") << QByteArray("\xEF\xB7\x90x\xEF\xB7\x91\n");
        QTest::newRow("a mark at the end") << QByteArray("<P>\xE2\x80\xA9");
        QTest::newRow("marks and a first stand-in")
            << QByteArray("\xF3\xB0\x80\x80\xE2\x80\xA9\xEF\xB7\x90\xF3\xB0\x80\x81");
    }
    void loadAndSaveKeepEveryByte()
    {
        QFETCH(QByteArray, bytes);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        const QString saved = f.sandbox.path("saved.htm");
        f.sandbox.fileDialog.queuePath(saved);
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(TestSandbox::readFile(saved), bytes + "\r\n");
        main.close();
    }
};

INKHOLD_TEST(ExactTextTest)
#include "ExactTextTest.moc"
