#pragma once

#include "ExportFile.h"

#include <cstddef>
#include <vector>

struct Glossary;

// A StarDict dictionary: "<stem>.ifo" (the description), "<stem>.idx" (the headwords in StarDict's
// order, each with the offset and size of its article), "<stem>.dict" (the articles, one translation
// a line) and, when a headword has shorter forms, "<stem>.syn" (those forms, each pointing at its
// headword's place in the index; a form that is a headword itself is left to its own article).
namespace StarDictExport {

// StarDict keeps a headword shorter than 256 bytes.
inline constexpr std::size_t maxHeadwordBytes = 255;

// Throws std::length_error for a dictionary past the 4 GiB its 32-bit offsets can address.
[[nodiscard]] std::vector<ExportFile> write(const Glossary& glossary, const DictionaryInfo& info);

}
