#include "wordlist/WordStore.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Terms of 0 to 400 bytes cut from varied text at varied places, so no two neighbours are alike.
std::string_view termFor(std::size_t row)
{
    static const std::string text = [] {
        std::string letters;
        for (std::size_t i = 0; i < 2000; ++i)
            letters += char('a' + (i * i + i / 7) % 26);
        return letters;
    }();
    return std::string_view(text).substr(row % 1499, row % 401);
}

}

// Every term reads back as written while the columns grow from small blocks into mapped memory of
// many megabytes, reserved up front or not; a copy of the store is whole and independent.
TEST(WordStore, TermsSurviveGrowthAndCopies)
{
    constexpr std::size_t rows = 20'000; // about 4 MB of terms per column
    for (const bool reserved : { false, true }) {
        WordStore store;
        if (reserved)
            store.reserveTermBytes(1'000'000);
        for (std::size_t row = 0; row < rows; ++row)
            store.appendRow(termFor(row), row % 5 ? termFor(rows - row) : std::string_view());
        ASSERT_EQ(store.rowCount(), rows);
        WordStore copy = store;
        store.appendRow("later", "morao");
        for (std::size_t row = 0; row < rows; row += 97) {
            EXPECT_EQ(copy.cell(Column::English, row), termFor(row));
            EXPECT_EQ(store.cell(Column::Sesotho, row), row % 5 ? termFor(rows - row) : std::string_view());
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
