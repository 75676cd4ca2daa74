#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ByteSource;
class WordStore;

namespace WordListLoader {

// The word list is looked up by this bare name in the working directory, and nowhere else.
inline constexpr std::string_view fileName = "mantswe.tlo";

// Reads every line into the store: the first line as it stands (and as the heading), every further
// line unscrambled, each split into its two terms. Throws IoError when opening or reading fails, or
// when the list does not fit in memory ("I/O error 12"); the rows read before the failure stay.
void load(WordStore& store, ByteSource& source);
void load(WordStore& store, const std::filesystem::path& path = std::filesystem::path(fileName));

// "<heading> - <2 × lines read> entries.": every line counts once per language, the heading too.
// A heading longer than `longestHeading` bytes is cut there, for a caption that can show only its start.
[[nodiscard]] std::string summaryCaption(const WordStore& store, std::size_t longestHeading = std::string::npos);

// The caption's end, " - <2 × lines read> entries.", which a caption that cuts its heading still shows.
[[nodiscard]] std::string entryCountText(const WordStore& store);

}
