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
    std::size_t written = 0;
    try {
        for (; written < 2; ++written) {
            auto& column = m_columns[written];
            column.bytes.append(terms[written]);
            try {
                column.starts.push_back(column.bytes.size());
            } catch (...) {
                column.bytes.resize(column.starts.back());
                throw;
            }
        }
    } catch (...) {
        // Out of memory halfway: take the row back, so both columns keep the same number of rows.
        for (std::size_t i = 0; i < written; ++i) {
            m_columns[i].starts.pop_back();
            m_columns[i].bytes.resize(m_columns[i].starts.back());
        }
        throw;
    }
}

void WordStore::reserveTermBytes(std::size_t perColumn)
{
    // Either column may take nearly all the bytes, so both get the whole bound; pages that are never
    // written are never touched, so the unused part costs address space only.
    for (auto& column : m_columns)
        column.bytes.reserve(perColumn);
}
