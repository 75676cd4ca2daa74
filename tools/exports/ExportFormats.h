#pragma once

#include "ExportFile.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WordStore;

// What "export" writes for each format. The dictionaries go into a folder each, lerutapho-en-st
// (English to Sesotho) and lerutapho-st-en, made in full beside their place and swapped in only when
// both are complete; the table is lerutapho.tsv, the spreadsheet lerutapho.ods. Exports into one folder
// run one after the other (FolderLocks).
namespace ExportFormats {

enum class Format { StarDict, Dictd, Tsv, Ods };

// The names of what an export writes in its folder: the dictionaries' folders (also their files' stem),
// English to Sesotho first, and the table.
inline constexpr std::array<std::string_view, 2> dictionaryFolders { "lerutapho-en-st", "lerutapho-st-en" };
inline constexpr std::string_view tableFile = "lerutapho.tsv";
inline constexpr std::string_view spreadsheetFile = "lerutapho.ods";

[[nodiscard]] std::optional<Format> formatNamed(std::string_view name);

// What the dictionaries say about themselves beyond the list's heading.
struct Details {
    std::string licence; // the word list's licence; empty leaves it unsaid
    // Told the folder before the export waits for another export into it to end.
    std::function<void(const std::filesystem::path&)> waiting = [](const std::filesystem::path&) {};
};

struct Export {
    std::vector<std::filesystem::path> written; // every file, as it is named now
    std::vector<std::size_t> leftOutLines; // entries no look-up could reach (an empty term)
};

// Writes the export of `store` into `folder`, which must exist. Throws RefusedLine for a term the format
// cannot hold, std::length_error for a list too large for the format, and IoError (RefusedFile) for an
// output that cannot or may not be written; `concerned` names the file the failure concerns (the word
// list for a refused term). Nothing is replaced unless everything could be written.
Export write(Format format, const WordStore& store, const std::filesystem::path& folder, const Details& details,
    std::filesystem::path& concerned);

// The day exports are dated with: SOURCE_DATE_EPOCH where it is set (a reproducible build), else today,
// in UTC, as "2026-12-15".
[[nodiscard]] std::string exportDate();

}
