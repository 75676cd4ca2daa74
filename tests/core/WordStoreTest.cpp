#include "wordlist/WordStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string termFor(std::size_t row) { return std::string(row % 23, char('a' + row % 26)) + std::to_string(row); }

}

// Every term reads back as written while the columns grow from small blocks into mapped memory of
// many megabytes, reserved up front or not; a copy of the store is whole and independent.
TEST(WordStore, TermsSurviveGrowthAndCopies)
{
    constexpr std::size_t rows = 300'000; // over 4 MB of terms and 2 MB of offsets per column
    for (const bool reserved : { false, true }) {
        WordStore store;
        if (reserved)
            store.reserveTermBytes(1'000'000);
        for (std::size_t row = 0; row < rows; ++row)
            store.appendRow(termFor(row), row % 5 ? termFor(rows - row) : std::string());
        ASSERT_EQ(store.rowCount(), rows);
        WordStore copy = store;
        store.appendRow("later", "morao");
        for (std::size_t row = 0; row < rows; row += 997) {
            EXPECT_EQ(copy.cell(Column::English, row), termFor(row));
            EXPECT_EQ(store.cell(Column::Sesotho, row), row % 5 ? termFor(rows - row) : std::string());
        }
        EXPECT_EQ(store.cell(Column::English, rows - 1), termFor(rows - 1));
        EXPECT_EQ(store.cell(Column::Sesotho, rows), "morao");
        EXPECT_EQ(copy.rowCount(), rows);
        EXPECT_EQ(copy.cell(Column::Sesotho, rows), "");
        const auto column = copy.columnBytes(Column::English);
        ASSERT_EQ(column.starts.size(), rows + 1);
        EXPECT_EQ(column.bytes.size(), column.starts.back());
    }
}
