// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentPrinting.h"

#include "markbench/shell/Messages.h"
#include "platform/core/FileSave.h"
#include "platform/core/TextFile.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/WaitCursor.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace markbench {

using platform::Result;

namespace {

struct PageChoice
{
    int from = 0; // 0: from the first page
    int to = 0;   // 0: to the last page
    int copies = 1;
};

// Draws the lines that start on the page whose top is given, each on one page
// only: a line the layout moved past a page's foot is not drawn above it too.
void drawLines(QPainter &painter, const QTextDocument &document, qreal top, qreal height)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    const int at = layout.hitTest(QPointF(0, top), Qt::FuzzyHit);
    QTextBlock block = document.findBlock(std::max(0, at));
    if (block.previous().isValid())
        block = block.previous();
    for (; block.isValid(); block = block.next()) {
        const QPointF origin = layout.blockBoundingRect(block).topLeft();
        if (origin.y() >= top + height)
            break;
        const QTextLayout &lines = *block.layout();
        for (int i = 0; i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            const qreal y = origin.y() + line.y();
            if (y >= top && y < top + height)
                line.draw(&painter, origin - QPointF(0, top));
        }
    }
}

Result paintPages(const QString &text, const QFont &font, QPagedPaintDevice &device,
                  const PageChoice &choice)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Result::failure(QStringLiteral("The printer could not be started."));
    const QSizeF page(device.width(), device.height());
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    // The foot of each page holds its number, two lines below the text.
    const QFontMetricsF metrics(font, &device);
    const qreal foot = 2 * metrics.lineSpacing();
    const QSizeF body(page.width(), std::max(metrics.lineSpacing(), page.height() - foot));
    document.setPageSize(body);
    const int pages = std::max(1, document.pageCount());
    const int first = std::max(1, choice.from);
    const int last = choice.to > 0 ? std::min(pages, choice.to) : pages;

    painter.setPen(Qt::black);
    bool fresh = true;
    for (int copy = 0; copy < choice.copies; ++copy) {
        for (int number = first; number <= last; ++number) {
            if (!fresh && !device.newPage())
                return Result::failure(QStringLiteral("The printer could not start a new page."));
            fresh = false;
            drawLines(painter, document, (number - 1) * body.height(), body.height());
            painter.setFont(QFont(font, &device));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, page.height() - metrics.lineSpacing(), page.width(),
                                    metrics.lineSpacing()),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(number));
        }
    }
    // QPainter tells no reason when it cannot finish the job.
    if (!painter.end())
        return Result::failure(QString());
    return {};
}

// A print-to-file target the dialog may open: a regular file or a name not
// yet taken. Anything else (a FIFO, a device, a folder) could block it.
bool isPrintableFileTarget(const QString &path)
{
    const QFileInfo target(path);
    return !target.exists() || target.isFile();
}

void refuseUnprintableTargets(QPrintDialog &dialog)
{
    // Print runs the dialog's own check of the fields, which opens the file
    // to see that it can be written: that open waits for good on a FIFO. The
    // target is looked at first, and the check runs only when it is sound.
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!buttons || !fileName || dialog.metaObject()->indexOfSlot("_q_checkFields()") < 0)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        // The line is enabled while printing to a file. The check opens a
        // relative name in the current folder, the printer in the home folder.
        const QString name = fileName->text();
        if (fileName->isEnabled() &&
            (!isPrintableFileTarget(name) ||
             !isPrintableFileTarget(QDir::home().absoluteFilePath(name)))) {
            showMessage(&dialog, QStringLiteral("Can't print to file: ") + name,
                        platform::MsgIcon::Exclamation);
            return;
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

} // namespace

Result printDocumentText(const QString &text, const QFont &font, QPrinter &printer)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange) {
        choice.from = printer.fromPage();
        choice.to = printer.toPage();
    }
    choice.copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paintPages(text, font, printer, choice);

    // Built whole in memory, then saved as documents are, so a failed write
    // leaves no part of a file and the old one, if any, as it was.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (const Result painted = paintPages(text, font, writer, choice); painted.failed())
            return painted;
    }
    const platform::FileError failure = platform::saveFile(printer.outputFileName(), pdf);
    if (failure.failed())
        return Result::failure(failure.text);
    return {};
}

QMarginsF usualPrintMargins(const QPageLayout &layout)
{
    QPageLayout millimetres = layout;
    millimetres.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = millimetres.minimumMargins();
    return {std::max(kPrintMargin, least.left()), std::max(kPrintMargin, least.top()),
            std::max(kPrintMargin, least.right()), std::max(kPrintMargin, least.bottom())};
}

void printDocument(QWidget &window, const QString &text, const QFont &font, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout's default margins are a few millimetres; the dialog shows
    // the usual ones, and the user may still change them there.
    printer.setPageMargins(usualPrintMargins(printer.pageLayout()), QPageLayout::Millimeter);
    // The job's name, and the dialog's suggested PDF name, come from the file's
    // own name: the caption is the whole path in upper case.
    printer.setDocName(path.isEmpty() ? window.windowTitle() : QFileInfo(path).fileName());
    QPrintDialog dialog(&printer, &window);
    dialog.setObjectName(QStringLiteral("printDialog"));
    refuseUnprintableTargets(dialog);
    if (platform::dialogs().runModal(dialog) != QDialog::Accepted)
        return;
    Result printed;
    {
        platform::WaitCursor wait;
        printed = printDocumentText(platform::normalizeLineEnds(text), font, printer);
    }
    if (printed.failed())
        showMessage(window.window(), printed.text(), platform::MsgIcon::Exclamation);
}

} // namespace markbench
