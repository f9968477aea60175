// SPDX-License-Identifier: MIT
#include "markbench/shell/Document.h"
#include "platform/core/FileAccess.h"
#include "tests/support/TestSandbox.h"

#include <QTest>

using namespace markbench;

using inkhold::test::TestSandbox;

// A document with no window: the bytes of a file, read into a Document and
// saved again, come back as they were with the one line end a save adds.
class DocumentRoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void bytesComeBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        // Even an empty file gains the CR LF, so zero bytes are saved as two.
        QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
        QTest::newRow("CR LF") << QByteArray("<p>\r\n</p>") << QByteArray("<p>\r\n</p>\r\n");
        // The added end is CR LF even where the file uses LF, and it comes on top of an end
        // already there, so the last bytes become LF CR LF.
        QTest::newRow("LF alone, ended")
            << QByteArray("<p>\n</p>\n") << QByteArray("<p>\n</p>\n\r\n");
        QTest::newRow("mixed ends")
            << QByteArray("a\rb\nc\r\nd\n\re") << QByteArray("a\rb\nc\r\nd\n\re\r\n");
        // The literals are split after \xBF because a hex escape takes in every hex digit that
        // follows, and the c of "caf" is one.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                      "caf\xC3\xA9\r\n")
                                        << QByteArray("\xEF\xBB\xBF"
                                                      "caf\xC3\xA9\r\n\r\n");
        QTest::newRow("UTF-8 paragraph and noncharacter") << QByteArray("a\xE2\x80\xA9"
                                                                        "b\xEF\xB7\x90")
                                                          << QByteArray("a\xE2\x80\xA9"
                                                                        "b\xEF\xB7\x90\r\n");
        // The byte E9 followed by a blank is not valid UTF-8, so this row needs a single-byte
        // reading, and the save must write E9 again, not C3 A9.
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xE9 \x93q\x94\r\n") << QByteArray("caf\xE9 \x93q\x94\r\n\r\n");
        // The lengths are given because a QByteArray made from a plain char pointer ends at the
        // first NUL: a, NUL, b is 3 bytes, and CR LF makes it 5.
        QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << QByteArray("a\0b\r\n", 5);
    }

    void bytesComeBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile(QStringLiteral("page.html"), bytes);

        Document document(0);
        const DocumentFile file = decodeDocumentFile(TestSandbox::readFile(path));
        // fileBytes gets nothing but the text, so the encoding has to come from the file adopted
        // here first.
        document.adoptFile(file);
        QCOMPARE(document.fileBytes(file.text), saved);

        const platform::FileError failure = document.save(path, file.text);
        QVERIFY2(!failure.failed(), qPrintable(failure.text));
        document.markSaved(path);
        QCOMPARE(TestSandbox::readFile(path), saved);
        QCOMPARE(document.slot().path, path);
        // fileName holds the whole path in upper case, not the bare name of the file.
        QCOMPARE(document.slot().fileName, path.toUpper());
        QVERIFY(!document.slot().changed);

        // The save remembers what it wrote; another program's write shows.
        QVERIFY(!document.changedOnDisk());
        // This write may follow the save within one timestamp tick, but it differs in length and
        // content too.
        sandbox.writeFile(QStringLiteral("page.html"), saved + "more");
        QVERIFY(document.changedOnDisk());
    }

    // A write that fails says why and leaves the file's remembered state.
    void failedSaveChangesNothing()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile(QStringLiteral("page.html"), "old");
        Document document(0);
        DocumentFile file = decodeDocumentFile("old");
        document.adoptFile(file);
        QVERIFY(!document.save(path, QStringLiteral("new")).failed());
        document.markSaved(path);

        // No step creates the folder "gone", so the write has nowhere to go. markSaved is not
        // called after it, as it would be after a save that worked.
        const platform::FileError failure =
            document.save(sandbox.path(QStringLiteral("gone/page.html")), QStringLiteral("x"));
        QVERIFY(failure.failed());
        QVERIFY(!failure.text.isEmpty());
        QCOMPARE(TestSandbox::readFile(path), QByteArray("new\r\n"));
        // The remembered state must still be that of the first save: the file holds "new" with CR
        // LF, and the slot names its path.
        QVERIFY(!document.changedOnDisk());
        QCOMPARE(document.slot().path, path);
    }
};

QTEST_MAIN(DocumentRoundTripTest)
#include "DocumentRoundTripTest.moc"
