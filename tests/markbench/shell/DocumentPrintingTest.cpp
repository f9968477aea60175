// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentPrinting.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Watchdog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace markbench;

using namespace platform;

namespace {

// A poppler tool's output on a PDF file.
QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, its lines trimmed and blank lines left out.
QList<QStringList> pagesOf(const QString &pdf)
{
    const QString text = poppler("pdftotext", {"-layout", pdf, "-"});
    QList<QStringList> pages;
    const QStringList sheets = text.split(u'\f');
    for (const QString &sheet : sheets) {
        QStringList lines;
        for (const QString &line : sheet.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

struct PrintedWord
{
    QRectF box; // in points, from the page's top left
    QString text;
};

// The words of the first page where pdftotext -bbox finds them, and the page's size.
QList<PrintedWord> firstPageWords(const QString &pdf, QSizeF *page)
{
    const QString html = poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression size(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    if (const QRegularExpressionMatch match = size.match(html); match.hasMatch())
        *page = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PrintedWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5)});
    }
    return words;
}

// A text that needs two pages: numbered lines and one line too long for a page's width.
QStringList twoPageLines()
{
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QString("Line %1 of the page <P>").arg(i, 2, 10, QChar(u'0'));
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QString("word%1").arg(i);
    lines.insert(30, words.join(u' '));
    lines.insert(10, "Tab\tstop");
    return lines;
}

} // namespace

class DocumentPrintingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext (Debian poppler-utils) reads the printed files back");
    }
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // Every line in order, the long one wrapped within the page, each page
    // numbered, in the font asked for.
    void printsEveryLineWrappedWithPageNumbers()
    {
        inkhold::test::TestSandbox sandbox;
        const QString pdf = sandbox.path("out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(10);
        const QStringList lines = twoPageLines();
        const platform::Result result = printDocumentText(lines.join(u'\n'), font, printer);
        QVERIFY2(!result.failed(), qPrintable(result.text()));

        const QList<QStringList> pages = pagesOf(pdf);
        QCOMPARE(pages.size(), 2);
        QStringList printed;
        for (int page = 0; page < pages.size(); ++page) {
            QCOMPARE(pages[page].last(), QString::number(page + 1));
            printed += pages[page].mid(0, pages[page].size() - 1);
        }
        // The long line comes out as several lines holding its words in order.
        const qsizetype longAt = printed.indexOf(QRegularExpression("word1 .*"));
        QVERIFY(longAt >= 0);
        qsizetype wrapped = 0;
        while (longAt + wrapped < printed.size() &&
               printed[longAt + wrapped].startsWith(QString("word")))
            ++wrapped;
        QVERIFY2(wrapped >= 2, "the long line was not wrapped");
        const QStringList joined = printed.mid(longAt, wrapped);
        printed.remove(longAt, wrapped);
        printed.insert(longAt, joined.join(u' '));
        // A tab keeps its width on paper: the two columns stay apart.
        const qsizetype tabAt = lines.indexOf("Tab\tstop");
        QVERIFY2(QRegularExpression("^Tab {3,}stop$").match(printed[tabAt]).hasMatch(),
                 qPrintable(printed[tabAt]));
        printed[tabAt] = lines[tabAt];
        QCOMPARE(printed, lines);

        const QString fonts = poppler("pdffonts", {pdf});
        const QString family = QFontInfo(font).family().remove(u' ');
        QVERIFY2(fonts.contains(family, Qt::CaseInsensitive), qPrintable(fonts));
    }

    // Print asks the print dialog; OK prints the window's text, Cancel prints nothing.
    void printAsksTheDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void printAsksTheDialog()
    {
        QFETCH(bool, accept);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path =
            f.sandbox.writeFile("page.html", "<HTML>\r\n<BODY>Printed words</BODY>\r\n</HTML>\r\n");
        frmDoc *doc = f.open(path);
        const QString pdf = f.sandbox.path("printed.pdf");
        QString docName;
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto &print = static_cast<QPrintDialog &>(dialog);
            docName = print.printer()->docName();
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            print.done(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        WorkbenchFixture::item(doc, "mnuPrint")->trigger();
        QCOMPARE(f.sandbox.dialogs.modalDialogs, QStringList({"printDialog"}));
        // The job is named after the file as it is spelt, not the upper-case caption.
        QCOMPARE(docName, QString("page.html"));
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        if (accept)
            QCOMPARE(pagesOf(pdf), QList<QStringList>(
                                       {{"<HTML>", "<BODY>Printed words</BODY>", "</HTML>", "1"}}));
        else
            QVERIFY(!QFile::exists(pdf));
        QVERIFY(!doc->documentSlot().changed);
        main.close();
    }

    // A PDF that cannot be written: the system's words in a box, and no
    // file, whole or part, where it was to go; an old file stays as it was.
    void aFailedPrintLeavesNothingHalfWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "gone/out.pdf" << false << systemError(ENOENT);
        QTest::newRow("disk full") << "out.pdf" << true << systemError(EFBIG);
        QTest::newRow("disk full, old file") << "old.pdf" << true << systemError(EFBIG);
    }
    void aFailedPrintLeavesNothingHalfWritten()
    {
        QFETCH(QString, name);
        QFETCH(bool, diskFull);
        QFETCH(QString, message);
        if (diskFull && !inkhold::test::DiskFull::available())
            QSKIP("no full disk can be made for one process on this system");
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        doc->setText("<P>Some text</P>");
        const QString pdf = f.sandbox.path(name);
        if (name == "old.pdf")
            f.sandbox.writeFile(name, "old bytes");
        const QStringList before = QDir(f.sandbox.dir.path()).entryList(QDir::Files);
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto &print = static_cast<QPrintDialog &>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            print.done(QDialog::Accepted);
        });
        {
            std::unique_ptr<inkhold::test::DiskFull> full;
            if (diskFull)
                full = std::make_unique<inkhold::test::DiskFull>(64);
            WorkbenchFixture::item(doc, "mnuPrint")->trigger();
        }
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, message);
        QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        QCOMPARE(QDir(f.sandbox.dir.path()).entryList(QDir::Files), before);
        if (name == "old.pdf")
            QCOMPARE(f.sandbox.readFile(pdf), QByteArray("old bytes"));
        doc->document().markChanged(false);
        main.close();
    }

    // Text and page number sit inside margins of the usual width, not the
    // few millimetres of the page layout's default; the dialog offers them.
    void pagesHaveTheUsualMargins()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QString("Line%1 of a long page").arg(i);
        doc->setText(lines.join("\r\n"));
        const QString pdf = f.sandbox.path("margins.pdf");
        QMarginsF offered;
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto &print = static_cast<QPrintDialog &>(dialog);
            offered = print.printer()->pageLayout().margins(QPageLayout::Millimeter);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            print.done(QDialog::Accepted);
        });
        WorkbenchFixture::item(doc, "mnuPrint")->trigger();
        QCOMPARE(offered, QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin));

        QSizeF page;
        const QList<PrintedWord> words = firstPageWords(pdf, &page);
        QVERIFY(!words.isEmpty());
        const qreal margin = kPrintMargin / 25.4 * 72; // in points
        const QRectF inside(margin - 1, margin - 1, page.width() - 2 * margin + 2,
                            page.height() - 2 * margin + 2);
        for (const PrintedWord &word : words)
            QVERIFY2(inside.contains(word.box), qPrintable(word.text));
        // The first line starts at the top-left corner of the margins, the
        // page's number stands at their foot.
        QCOMPARE(words.first().text, QString("Line1"));
        QVERIFY(words.first().box.left() < margin + 3 && words.first().box.top() < margin + 8);
        QCOMPARE(words.last().text, QString("1"));
        QVERIFY(words.last().box.bottom() > page.height() - margin - 8);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        doc->document().markChanged(false);
        main.close();
    }

    void marginsKeepClearOfWhatThePrinterCannotReach()
    {
        const QPageLayout roomy(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                QPageLayout::Millimeter, QMarginsF(3, 25, 4, 30));
        QCOMPARE(usualPrintMargins(roomy), QMarginsF(kPrintMargin, 25, kPrintMargin, 30));
        // In any unit the layout keeps.
        const QPageLayout points(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(),
                                 QPageLayout::Point, QMarginsF(72, 0, 0, 0));
        QCOMPARE(usualPrintMargins(points).left(), 25.4);
    }

    // Print with a FIFO as the file refuses it at once; the dialog stays
    // open and prints once a sound name is given. Opening the FIFO to check
    // it would wait for a reader for good: the watchdog ends a hang.
    void aFifoAsThePrintFileIsRefused()
    {
        inkhold::test::Watchdog watchdog(60);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.html", "<P>Printed</P>\r\n");
        frmDoc *doc = f.open(path);
        const QString fifo = f.sandbox.path("pipe.pdf");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString pdf = f.sandbox.path("printed.pdf");
        bool stayedOpen = false;
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>("printers");
            auto *fileName = dialog.findChild<QLineEdit *>("filename");
            auto *buttons =
                dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(printers && fileName && buttons);
            printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
            QVERIFY(fileName->isEnabled());
            fileName->setText(fifo);
            buttons->button(QDialogButtonBox::Ok)->click();
            stayedOpen = dialog.isVisible();
            fileName->setText(pdf);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        WorkbenchFixture::item(doc, "mnuPrint")->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't print to file: " + fifo);
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        QCOMPARE(pagesOf(pdf), QList<QStringList>({{"<P>Printed</P>", "1"}}));
        main.close();
    }
};

QTEST_MAIN(DocumentPrintingTest)
#include "DocumentPrintingTest.moc"
