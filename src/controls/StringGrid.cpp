#include "StringGrid.h"

#include "StringGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The fixed row: cells in the button face colour with their text 2 pixels in, as in the body, so a
// heading as wide as its column still fits (the style's header padding would cut it off).
class FixedRowHeader : public QHeaderView {
public:
    explicit FixedRowHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(palette().color(QPalette::ButtonText));
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        painter->drawText(rect.adjusted(2, 0, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }
};

}

StringGrid::StringGrid(int columnCount, Selection selection, QWidget* parent)
    : QTableView(parent)
    , m_model(new StringGridModel(columnCount, this))
    , m_selection(selection)
{
    setHorizontalHeader(new FixedRowHeader(this));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(
        selection == Selection::WholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    setRowHeight(16);

    restoreCurrentRow();
}

std::string_view StringGrid::cell(int column, int row) const { return m_model->cell(column, row); }

void StringGrid::setCell(int column, int row, std::string_view text) { m_model->setCell(column, row, text); }

void StringGrid::clearColumn(int column)
{
    beginUpdate();
    m_model->clearColumn(column);
    endUpdate();
}

int StringGrid::rowCount() const { return m_model->gridRowCount(); }

void StringGrid::setRowCount(int rows)
{
    beginUpdate();
    m_model->setGridRowCount(rows);
    m_currentRow = std::min(m_currentRow, m_model->gridRowCount() - 1);
    endUpdate();
}

void StringGrid::setFixedRows(int rows)
{
    beginUpdate();
    m_model->setFixedRows(rows);
    m_currentRow = std::max(m_currentRow, m_model->fixedRows());
    endUpdate();
    horizontalHeader()->setVisible(m_model->fixedRows() > 0);
}

int StringGrid::currentRow() const
{
    if (m_model->isUpdating())
        return m_currentRow;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + m_model->fixedRows() : m_currentRow;
}

int StringGrid::currentColumn() const
{
    if (m_selection == Selection::WholeRow)
        return 0;
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : 0;
}

void StringGrid::setCurrentRow(int row)
{
    m_currentRow = std::clamp(row, m_model->fixedRows(), std::max(m_model->gridRowCount() - 1, 0));
    if (!m_model->isUpdating())
        restoreCurrentRow();
}

void StringGrid::setColumnWidths(std::initializer_list<int> widths)
{
    int column = 0;
    for (const int width : widths)
        horizontalHeader()->resizeSection(column++, width);
}

void StringGrid::setRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void StringGrid::beginUpdate()
{
    if (!m_model->isUpdating())
        m_currentRow = currentRow();
    m_model->beginUpdate();
}

void StringGrid::endUpdate()
{
    m_model->endUpdate();
    if (!m_model->isUpdating())
        restoreCurrentRow();
}

void StringGrid::restoreCurrentRow()
{
    const int modelRow = m_currentRow - m_model->fixedRows();
    const QModelIndex current = m_model->index(modelRow, currentColumn());
    if (!current.isValid())
        return;
    const auto flags = m_selection == Selection::WholeRow
        ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
        : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(current, flags);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    // The grid moves through its rows and nothing more: typed characters, Enter and the rest go on to
    // the window, where they may be accelerators.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(event->modifiers() & Qt::AltModifier)) {
            QTableView::keyPressEvent(event);
            return;
        }
        break;
    default:
        break;
    }
    event->ignore();
}
