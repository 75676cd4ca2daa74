#include "WordStoreModel.h"

#include "CodePage.h"

#include "wordlist/WordStore.h"

#include <algorithm>
#include <limits>

WordStoreModel::WordStoreModel(const WordStore& store, QObject* parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{
}

int WordStoreModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const auto stored = std::min<std::size_t>(m_store.rowCount(), std::numeric_limits<int>::max());
    return std::max(static_cast<int>(stored), nominalRowCount);
}

int WordStoreModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant WordStoreModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto column = index.column() == 0 ? Column::English : Column::Sesotho;
    return CodePage::toShownQString(m_store.cell(column, static_cast<std::size_t>(index.row())));
}

void WordStoreModel::storeChanged()
{
    beginResetModel();
    endResetModel();
}
