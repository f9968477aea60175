// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGrid.h"

#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGridSelectionModel.h"
#include "ledgerly/grid/GridChildIndex.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/GridMessages.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace ledgerly {

namespace {

// A scroll bar counts in int; beyond this many positions it stands for the
// table's rows proportionally.
constexpr qint64 kBarPositions = qint64(1) << 30;

// a * b / c rounded, for a, b >= 0 and c > 0 with a result that fits, where
// a * b may not: the product held in two 64-bit halves, as 32-bit targets
// have no 128-bit type.
qint64 mulDivRounded(qint64 a, qint64 b, qint64 c)
{
    const quint64 x = quint64(a), y = quint64(b), d = quint64(c);
    const quint64 low32 = 0xFFFFFFFFu;
    const quint64 ll = (x & low32) * (y & low32), lh = (x & low32) * (y >> 32);
    const quint64 hl = (x >> 32) * (y & low32), hh = (x >> 32) * (y >> 32);
    const quint64 middle = (ll >> 32) + (lh & low32) + (hl & low32);
    quint64 lo = (middle << 32) | (ll & low32);
    quint64 hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    lo += d / 2;
    if (lo < d / 2)
        ++hi;
    quint64 quotient = 0, remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const quint64 next = bit >= 64 ? hi >> (bit - 64) : lo >> bit;
        remainder = (remainder << 1) | (next & 1);
        quotient <<= 1;
        if (remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return qint64(quotient);
}

} // namespace

DataGrid::DataGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent), model_(new TableModel(columns, this)),
      selection_(new DataGridSelectionModel(model_, this))
{
    // Assistive tools see every grid through its own table of the whole table.
    static const bool accessible = [] {
        installDataGridAccessibility();
        return true;
    }();
    Q_UNUSED(accessible);
    setModel(model_);
    QItemSelectionModel *viewsOwn = selectionModel();
    setSelectionModel(selection_);
    delete viewsOwn;
    setGridStyle(Qt::SolidLine);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #808080; }"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);

    QHeaderView *top = horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsMovable(false);
    top->setHighlightSections(false);
    top->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i)
        top->resizeSection(i, platform::twipsToPixelsX(columns[i].widthTwips));
    // The record selector column: a narrow header that marks the current row.
    QHeaderView *side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultSectionSize(fontMetrics().height() + 4);
    side->setMinimumWidth(platform::twipsToPixelsX(270));
    side->setMaximumWidth(platform::twipsToPixelsX(270));
    side->setHighlightSections(false);
    // The view's own record-selector handling keeps its anchor by model row,
    // which is another record once the window has moved.
    disconnect(side, &QHeaderView::sectionPressed, nullptr, nullptr);
    disconnect(side, &QHeaderView::sectionEntered, nullptr, nullptr);
    connect(side, &QHeaderView::sectionPressed, this, &DataGrid::selectorPressed);
    connect(side, &QHeaderView::sectionEntered, this, &DataGrid::selectorEntered);
    // A value set on the bar from outside (by an assistive tool, say) moves
    // the rows too; the view's own settings of it do not.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!moving_ && !settingBar_ && value != barValueFor(model_->top()))
            setTopRow(topForBarValue(value));
    });
    fitWindow();
}

void DataGrid::bind(DataControl *source)
{
    source_ = source;
    const auto reload = [this] {
        currentGridRow_ = -1;
        model_->setTable(source_->table());
        fitWindow();
        follow(source_->currentRow());
        syncScrollBar();
    };
    connect(source, &DataControl::tableChanged, this, reload);
    connect(source, &DataControl::currentRowChanged, this, &DataGrid::follow);
    // Queued: the model finds out in the middle of an edit, while the editor
    // is still open.
    connect(model_, &TableModel::tableOutdated, source, &DataControl::resync, Qt::QueuedConnection);
    reload();
}

int DataGrid::fullRows() const
{
    // A grid not yet shown has no laid-out viewport; its own size tells.
    int height = viewport()->height();
    if (!isVisible()) {
        height = this->height() - 2 * frameWidth() - horizontalHeader()->sizeHint().height();
    }
    return std::max(1, height / std::max(1, verticalHeader()->defaultSectionSize()));
}

qint64 DataGrid::topRow() const
{
    return model_->top();
}

qint64 DataGrid::maxTop() const
{
    return std::max<qint64>(0, model_->gridRows() - fullRows());
}

int DataGrid::barValueFor(qint64 top) const
{
    const qint64 last = maxTop();
    if (last <= kBarPositions)
        return int(top);
    return int(mulDivRounded(top, kBarPositions, last));
}

qint64 DataGrid::topForBarValue(int value) const
{
    const qint64 last = maxTop();
    if (last <= kBarPositions)
        return value;
    return mulDivRounded(value, last, kBarPositions);
}

void DataGrid::syncScrollBar()
{
    const QScopedValueRollback own(settingBar_, true);
    QScrollBar *bar = verticalScrollBar();
    const qint64 last = maxTop();
    const int positions = int(std::min(last, kBarPositions));
    bar->setRange(0, positions);
    bar->setSingleStep(1);
    bar->setPageStep(last <= kBarPositions
                         ? fullRows()
                         : int(std::max<qint64>(1, fullRows() * kBarPositions / last)));
    bar->setValue(barValueFor(model_->top()));
}

void DataGrid::fitWindow()
{
    // One row more than fit wholly: the partly shown row at the bottom.
    setTopRow(model_->top());
}

void DataGrid::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    // The editor is the viewport's only child widget; it is written as when
    // the user leaves the cell, before its row scrolls away.
    const QList<QWidget *> children =
        viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : children) {
        if (editor->isHidden())
            continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::setTopRow(qint64 row)
{
    // The last screen needs the exact row count; any other only its own rows.
    if (row >= maxTop())
        model_->countGridRows();
    const qint64 top = std::clamp<qint64>(row, 0, maxTop());
    const int capacity = fullRows() + 1;
    if (top == model_->top() && capacity == model_->capacity()) {
        syncScrollBar();
        return;
    }
    if (!selectionModel()) { // still inside setModel()
        model_->setWindow(top, capacity);
        return;
    }
    commitOpenEditor();
    const int column = std::max(currentIndex().column(), 0);
    moving_ = true;
    model_->setWindow(top, capacity);
    // Counting the window's rows may have found the table's end nearer.
    if (model_->top() > maxTop())
        model_->setWindow(maxTop(), capacity);
    const qint64 current = currentGridRow_ - model_->top();
    if (currentGridRow_ >= 0 && current >= 0 && current < model_->rowCount())
        selectionModel()->setCurrentIndex(model_->index(int(current), column),
                                          QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // The selection is kept by grid row, so it stays on its records.
    selection_->showWindow();
    moving_ = false;
    syncScrollBar();
}

void DataGrid::follow(qint64 row)
{
    model_->setCurrentRow(row);
    if (row < 0 || row >= model_->gridRows())
        return;
    currentGridRow_ = row;
    const qint64 top = model_->top();
    if (row < top)
        setTopRow(row);
    else if (row >= top + fullRows())
        setTopRow(row - fullRows() + 1);
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = model_->index(int(row - model_->top()), column);
    if (currentIndex() != target)
        setCurrentIndex(target);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!moving_ && current.isValid())
        currentGridRow_ = model_->gridRow(current.row());
    // The table view would tell assistive tools of a cell by its model row.
    QAbstractItemView::currentChanged(current, previous);
    if (!moving_ && current.isValid() && hasFocus())
        tellAccessibility(QAccessible::Focus, current);
    if (moving_ || !source_ || !current.isValid() || model_->isNewRow(current.row()))
        return;
    source_->setCurrentRow(model_->gridRow(current.row()));
}

void DataGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (moving_)
        return;
    tellAccessibility(QAccessible::SelectionAdd, selected.indexes().value(0));
    tellAccessibility(QAccessible::SelectionRemove, deselected.indexes().value(0));
}

void DataGrid::tellAccessibility(QAccessible::Event event, const QModelIndex &index)
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    const int child =
        gridChildIndex(model_->gridRow(index.row()), index.column(), model_->columnCount());
    if (child < 0)
        return;
    QAccessibleEvent told(this, event);
    told.setChild(child);
    QAccessible::updateAccessibility(&told);
}

void DataGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    // The view gives the cell reached as the far corner; the near one is the
    // anchor, kept by grid row since the window may have moved since.
    const QModelIndex reached = indexAt(rect.bottomRight());
    if (!reached.isValid()) {
        if (command & QItemSelectionModel::Clear)
            selection_->selectGrid({}, command);
        return;
    }
    const qint64 row = model_->gridRow(reached.row());
    const DataGridSelection &cells = selection_->cells();
    if (!(command & QItemSelectionModel::Current)) {
        selection_->selectGrid({{row, row, reached.column(), reached.column()}}, command);
    } else if (cells.anchorSelectsRows()) {
        // Extending from a record selector selects whole records.
        selection_->selectGrid({cells.rowsFromAnchor(row)}, command | QItemSelectionModel::Rows);
    } else {
        selection_->selectGrid({cells.fromAnchor(row, reached.column())}, command);
    }
}

void DataGrid::selectAll()
{
    const qint64 rows = model_->countGridRows();
    if (rows > 0)
        selection_->selectGrid({{0, rows - 1, 0, model_->columnCount() - 1}},
                               QItemSelectionModel::ClearAndSelect);
}

void DataGrid::selectorPressed(int section)
{
    if (section < 0 || section >= model_->rowCount())
        return;
    const qint64 row = model_->gridRow(section);
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    selectionModel()->setCurrentIndex(model_->index(section, std::max(currentIndex().column(), 0)),
                                      QItemSelectionModel::NoUpdate);
    if (keys & Qt::ShiftModifier) {
        selection_->selectGrid({selection_->cells().rowsFromAnchor(row)},
                               QItemSelectionModel::SelectCurrent);
    } else {
        selection_->selectGrid({{row, row, 0, model_->columnCount() - 1}},
                               keys & Qt::ControlModifier ? QItemSelectionModel::Toggle
                                                          : QItemSelectionModel::ClearAndSelect);
    }
}

void DataGrid::selectorEntered(int section)
{
    if (section < 0 || section >= model_->rowCount() ||
        !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const qint64 row = model_->gridRow(section);
    selectionModel()->setCurrentIndex(model_->index(section, std::max(currentIndex().column(), 0)),
                                      QItemSelectionModel::NoUpdate);
    const bool keep =
        QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    selection_->selectGrid({selection_->cells().rowsFromAnchor(row)},
                           keep ? QItemSelectionModel::SelectCurrent
                                : QItemSelectionModel::Clear | QItemSelectionModel::SelectCurrent);
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The window moves where it was asked to; the current cell keeps its
    // row, even the partly shown one at the bottom, and brings no row back.
    if (moving_)
        return;
    if (!index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const qint64 row = model_->gridRow(index.row());
    const int column = index.column();
    const qint64 top = model_->top();
    const int rows = fullRows();
    switch (hint) {
    case PositionAtTop:
        setTopRow(row);
        break;
    case PositionAtBottom:
        setTopRow(row - rows + 1);
        break;
    case PositionAtCenter:
        setTopRow(row - rows / 2);
        break;
    case EnsureVisible:
        if (row < top)
            setTopRow(row);
        else if (row >= top + rows)
            setTopRow(row - rows + 1);
        break;
    }
    // The row is now wholly on screen; the base class only scrolls sideways.
    {
        const QScopedValueRollback own(settingBar_, true);
        QTableView::scrollTo(model_->index(int(row - model_->top()), column), EnsureVisible);
    }
    syncScrollBar();
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dy); // rows move through the window, never by pixels
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
}

void DataGrid::updateGeometries()
{
    {
        const QScopedValueRollback own(settingBar_, true);
        QTableView::updateGeometries();
    }
    if (!moving_ && model_->capacity() != fullRows() + 1)
        fitWindow();
    syncScrollBar();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitWindow();
}

void DataGrid::verticalScrollbarAction(int action)
{
    QScrollBar *bar = verticalScrollBar();
    const qint64 top = model_->top();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        setTopRow(top + 1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        setTopRow(top - 1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        setTopRow(top + fullRows());
        break;
    case QAbstractSlider::SliderPageStepSub:
        setTopRow(top - fullRows());
        break;
    case QAbstractSlider::SliderToMinimum:
        setTopRow(0);
        break;
    case QAbstractSlider::SliderToMaximum:
        setTopRow(maxTop());
        break;
    case QAbstractSlider::SliderMove:
        if (bar->sliderPosition() != barValueFor(top))
            setTopRow(topForBarValue(bar->sliderPosition()));
        return;
    default:
        return;
    }
    // The slider goes where the rows are, not where one step of it would.
    bar->setSliderPosition(barValueFor(model_->top()));
}

void DataGrid::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    setTopRow(model_->top() - qint64(notches) * QApplication::wheelScrollLines());
    event->accept();
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const qint64 rows = model_->gridRows();
    if (!current.isValid() || rows == 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    const qint64 row = model_->gridRow(current.row());
    int column = current.column();
    const int page = fullRows();
    qint64 target = row;
    qint64 top = model_->top();
    switch (cursorAction) {
    case MoveUp:
        target = row - 1;
        break;
    case MoveDown:
        target = row + 1;
        break;
    case MovePageUp:
        target = row - page;
        top -= page;
        break;
    case MovePageDown:
        target = row + page;
        top += page;
        break;
    case MoveHome:
    case MoveEnd:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(cursorAction, modifiers);
        target = cursorAction == MoveHome ? 0 : model_->countGridRows() - 1;
        column = cursorAction == MoveHome ? 0 : model_->columnCount() - 1;
        break;
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
    target = std::clamp<qint64>(target, 0, rows - 1);
    top = std::clamp<qint64>(top, target - page + 1, target);
    setTopRow(top);
    return model_->index(int(target - model_->top()), column);
}

qint64 DataGrid::selectedRecords() const
{
    qint64 records = 0;
    for (const auto &[first, last] : selection_->cells().wholeRows())
        records += model_->recordsIn(first, last);
    return records;
}

bool DataGrid::deleteSelectedRows()
{
    const auto spans = selection_->cells().wholeRows();
    // Bottom up, so the rows of the spans above keep their numbers.
    bool deleted = true;
    for (auto span = spans.crbegin(); deleted && span != spans.crend(); ++span)
        deleted = model_->removeGridRows(span->first, span->second);
    // The rows below moved up; what was selected is gone.
    selection_->clearSelection();
    if (source_ && !spans.isEmpty())
        follow(source_->currentRow());
    return deleted;
}

void DataGrid::confirmDelete()
{
    const qint64 records = selectedRecords();
    if (records == 0)
        return;
    const platform::MsgAnswer answer =
        platform::dialogs().messageBox(this, deleteRecordsQuestion(records), messageTitle_,
                                       platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation);
    if (answer == platform::MsgAnswer::Yes)
        deleteSelectedRows();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && state() != EditingState &&
        !selection_->cells().wholeRows().isEmpty()) {
        confirmDelete();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ledgerly
