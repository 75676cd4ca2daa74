#include "StringGridModel.h"

#include "CodePage.h"

#include <algorithm>

StringGridModel::StringGridModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(static_cast<std::size_t>(std::max(columnCount, 1)))
{
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(m_gridRowCount - m_fixedRows, 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return CodePage::toShownQString(cell(index.column(), index.row() + m_fixedRows));
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || m_fixedRows == 0 || section < 0
        || section >= columnCount())
        return {};
    return CodePage::toShownQString(cell(section, 0));
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

std::string_view StringGridModel::cell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= static_cast<int>(m_columns.size()))
        return {};
    const auto& cells = m_columns[static_cast<std::size_t>(column)];
    return static_cast<std::size_t>(row) < cells.size() ? std::string_view(cells[static_cast<std::size_t>(row)])
                                                        : std::string_view();
}

void StringGridModel::setCell(int column, int row, std::string_view text)
{
    if (column < 0 || row < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    auto& cells = m_columns[static_cast<std::size_t>(column)];
    if (static_cast<std::size_t>(row) >= cells.size()) {
        if (text.empty())
            return;
        cells.resize(static_cast<std::size_t>(row) + 1);
    }
    cells[static_cast<std::size_t>(row)] = text;

    if (isUpdating() || row >= m_gridRowCount)
        return;
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex changed = index(row - m_fixedRows, column);
        emit dataChanged(changed, changed, { Qt::DisplayRole });
    }
}

void StringGridModel::changeLayout(auto&& change)
{
    const bool own = !isUpdating();
    if (own)
        beginUpdate();
    change();
    if (own)
        endUpdate();
}

void StringGridModel::setGridRowCount(int rows)
{
    // A grid always has at least one row: asking for none leaves one empty row.
    changeLayout([&] { m_gridRowCount = std::max(rows, 1); });
}

void StringGridModel::setFixedRows(int rows)
{
    changeLayout([&] { m_fixedRows = std::clamp(rows, 0, m_gridRowCount); });
}

void StringGridModel::clearColumn(int column)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    changeLayout([&] {
        auto& cells = m_columns[static_cast<std::size_t>(column)];
        const auto end = std::min(cells.size(), static_cast<std::size_t>(m_gridRowCount));
        for (std::size_t row = 0; row < end; ++row)
            cells[row].clear();
    });
}

void StringGridModel::beginUpdate()
{
    if (m_updateDepth++ == 0)
        beginResetModel();
}

void StringGridModel::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        endResetModel();
}
