#include "WordStore.h"

WordStore::WordStore()
{
    for (auto& column : m_columns)
        column.starts.push_back(0);
}

std::string_view WordStore::cell(Column column, std::size_t row) const
{
    const auto& storage = m_columns[static_cast<int>(column)];
    if (row >= rowCount())
        return {};
    const std::size_t start = storage.starts[row];
    return std::string_view(storage.bytes).substr(start, storage.starts[row + 1] - start);
}

WordStore::ColumnBytes WordStore::columnBytes(Column column) const
{
    const auto& storage = m_columns[static_cast<int>(column)];
    return { storage.bytes, storage.starts };
}

void WordStore::appendRow(std::string_view english, std::string_view sesotho)
{
    const std::string_view terms[2] = { english, sesotho };
    for (int i = 0; i < 2; ++i) {
        m_columns[i].bytes.append(terms[i]);
        m_columns[i].starts.push_back(m_columns[i].bytes.size());
    }
}

void WordStore::reserveTermBytes(std::size_t perColumn)
{
    // Either column may take nearly all the bytes, so both get the whole bound; pages that are never
    // written are never touched, so the unused part costs address space only.
    for (auto& column : m_columns)
        column.bytes.reserve(perColumn);
}
