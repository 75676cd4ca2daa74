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
    const std::size_t length = storage.starts[row + 1] - start;
    return length == 0 ? std::string_view() : std::string_view(storage.bytes.data() + start, length);
}

WordStore::ColumnBytes WordStore::columnBytes(Column column) const
{
    const auto& storage = m_columns[static_cast<int>(column)];
    return { { storage.bytes.data(), storage.bytes.size() }, storage.starts.view() };
}

void WordStore::appendRow(std::string_view english, std::string_view sesotho)
{
    const std::string_view terms[2] = { english, sesotho };
    std::size_t written = 0;
    try {
        for (; written < 2; ++written) {
            auto& column = m_columns[written];
            column.bytes.append(terms[written].data(), terms[written].size());
            try {
                column.starts.push_back(column.bytes.size());
            } catch (...) {
                column.bytes.truncate(column.starts.back());
                throw;
            }
        }
    } catch (...) {
        // Out of memory halfway: take the row back, so both columns keep the same number of rows.
        for (std::size_t i = 0; i < written; ++i) {
            m_columns[i].starts.truncate(m_columns[i].starts.size() - 1);
            m_columns[i].bytes.truncate(m_columns[i].starts.back());
        }
        throw;
    }
}

void WordStore::reserveTermBytes(std::size_t perColumn)
{
    // Either column may take most of the bytes, so both get the bound; pages that are never written
    // are never touched, so the unused part costs address space only.
    for (auto& column : m_columns)
        column.bytes.reserve(perColumn);
}
