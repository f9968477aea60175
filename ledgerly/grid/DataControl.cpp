// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataControl.h"

#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/FileInFolder.h"
#include "ledgerly/table/TableRecordSet.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace ledgerly {

namespace {

// Keeps one dBASE table open and moves a current record through it, from the buttons or from calls
// by a bound grid. Refresh() replaces the table and its record set together, then announces the
// new table before the current row, so that a listener has its rows before it is told where to
// stand. The move methods change the record set and end in moved(), which reports the row. A
// button click goes through resync() first, while a direct call to a move method does not.
enum class Arrow { First, Previous, Next, Last };

// A small black triangle, with a bar for the first and last buttons.
QIcon arrowIcon(Arrow arrow)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const bool left = arrow == Arrow::First || arrow == Arrow::Previous;
    const bool bar = arrow == Arrow::First || arrow == Arrow::Last;
    // The tip is drawn one unit inward from tipX. For First that puts it at 2.5, clear of the bar
    // from 0.5 to 1.5; for Last it is at 5.5, with the bar from 6.5 to 7.5.
    const qreal tipX = left ? (bar ? 1.5 : 1.0) : (bar ? 6.5 : 7.0);
    const qreal baseX = left ? 7.0 : 1.0;
    const QPointF triangle[3] = {{baseX, 0.5}, {baseX, 7.5}, {tipX + (left ? 1.0 : -1.0), 4.0}};
    painter.drawPolygon(triangle, 3);
    if (bar)
        painter.drawRect(QRectF(left ? 0.5 : 6.5, 0.5, 1.0, 7.0));
    return QIcon(pixmap);
}

QToolButton *makeButton(QWidget *parent, const QString &name, Arrow arrow,
                        const QString &accessibleName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(arrowIcon(arrow));
    button->setIconSize(QSize(8, 8));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setAutoRaise(false);
    // A click leaves the keyboard focus where it was, for instance in the grid.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DataControl::DataControl(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);

    first_ =
        makeButton(this, QStringLiteral("moveFirst"), Arrow::First, QStringLiteral("First record"));
    previous_ = makeButton(this, QStringLiteral("movePrevious"), Arrow::Previous,
                           QStringLiteral("Previous record"));
    next_ =
        makeButton(this, QStringLiteral("moveNext"), Arrow::Next, QStringLiteral("Next record"));
    last_ =
        makeButton(this, QStringLiteral("moveLast"), Arrow::Last, QStringLiteral("Last record"));
    caption_ = new QLabel(this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    QPalette captionPalette = caption_->palette();
    captionPalette.setColor(QPalette::Window, Qt::white);
    captionPalette.setColor(QPalette::WindowText, Qt::black);
    caption_->setPalette(captionPalette);
    QFont font = caption_->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    caption_->setFont(font);

    // The inner lambda copies the method pointer, since it outlives this call. If resync() fails
    // to reopen the table, the move that follows finds no record set and does nothing.
    const auto resyncThen = [this](void (DataControl::*move)()) {
        return [this, move] {
            resync();
            (this->*move)();
        };
    };
    connect(first_, &QToolButton::clicked, this, resyncThen(&DataControl::moveFirst));
    connect(previous_, &QToolButton::clicked, this, resyncThen(&DataControl::movePrevious));
    connect(next_, &QToolButton::clicked, this, resyncThen(&DataControl::moveNext));
    connect(last_, &QToolButton::clicked, this, resyncThen(&DataControl::moveLast));
}

// Defined here, where DbfTable and TableRecordSet are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
DataControl::~DataControl() = default;

void DataControl::setCaption(const QString &caption)
{
    caption_->setText(caption);
    setAccessibleName(caption);
}

QString DataControl::caption() const
{
    return caption_->text();
}

void DataControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void DataControl::layoutParts()
{
    const int h = height();
    // The width / 7 limit leaves the caption at least three sevenths of the control. At 280 by 24
    // a button is min(18, 40) = 18 wide and the caption 208; at 70 by 24 they are 10 and 30.
    const int button = std::min(h * 3 / 4, width() / 7);
    first_->setGeometry(0, 0, button, h);
    previous_->setGeometry(button, 0, button, h);
    caption_->setGeometry(2 * button, 0, width() - 4 * button, h);
    next_->setGeometry(width() - 2 * button, 0, button, h);
    last_->setGeometry(width() - button, 0, button, h);
}

QString DataControl::findTableFile(const QString &folder, const QString &recordSource)
{
    return fileInFolder(QDir(folder), recordSource + QStringLiteral(".dbf"));
}

DataControl::OpenResult DataControl::Refresh()
{
    OpenResult result;
    // The record set is built on the table object, so it has to go first.
    records_.reset();
    table_.reset();
    if (DatabaseName.isEmpty() || !QFileInfo(DatabaseName).isDir()) {
        result.error = QStringLiteral("The folder does not exist.");
    } else if (const QString path = findTableFile(DatabaseName, RecordSource); path.isEmpty()) {
        result.error = QStringLiteral("There is no file %1.dbf in it.").arg(RecordSource);
    } else {
        DbfTable::Opened opened = DbfTable::open(path, ReadOnly);
        result.error = opened.error;
        result.warning = opened.warning;
        result.notice = opened.notice;
        table_ = std::move(opened.table);
    }
    if (table_)
        records_ = std::make_unique<TableRecordSet>(*table_, RecordSource);
    // Sent after a failed open too, so that bound grids take up the null table instead of keeping
    // the old one.
    emit tableChanged();
    moved();
    return result;
}

void DataControl::resync()
{
    if (!table_ || (!table_->isOutdated() && !table_->fileChangedSinceRead()))
        return;
    // Read before Refresh(), which discards the record set holding the position.
    const qint64 row = currentRow();
    const OpenResult reopened = Refresh();
    if (!records_) {
        emit reopenFailed(reopened.error);
        return;
    }
    // Rows count from 0. If row 9 was current and 4 records remain, row 3 becomes current.
    if (row > 0)
        setCurrentRow(std::min(row, records_->recordCount() - 1));
}

RecordSet *DataControl::Recordset()
{
    return records_.get();
}

qint64 DataControl::currentRow() const
{
    if (!records_ || records_->bof() || records_->eof())
        return -1;
    return records_->absolutePosition();
}

void DataControl::setCurrentRow(qint64 row)
{
    // The test for an unchanged row also ends the round trip with a bound grid, which answers
    // currentRowChanged by selecting the row and calling back here.
    if (!records_ || row == currentRow() || !table_->hasRow(row))
        return;
    records_->setAbsolutePosition(row);
    moved();
}

void DataControl::moveFirst()
{
    if (!records_)
        return;
    records_->moveFirst();
    moved();
}

// Like the control it stands for, moving past either end stays on the
// first or last record.
void DataControl::movePrevious()
{
    if (!records_)
        return;
    records_->movePrevious();
    if (records_->bof())
        records_->moveFirst();
    moved();
}

void DataControl::moveNext()
{
    if (!records_)
        return;
    records_->moveNext();
    if (records_->eof())
        records_->moveLast();
    moved();
}

void DataControl::moveLast()
{
    if (!records_)
        return;
    records_->moveLast();
    moved();
}

void DataControl::moved()
{
    // Emitted even when a move ends on the same row, so a grid scrolled elsewhere brings the
    // current record back into view.
    emit currentRowChanged(currentRow());
}

} // namespace ledgerly
